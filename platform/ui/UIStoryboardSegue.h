// A transition from one screen to another, made by the interface description each time it
// runs. The base class's perform does nothing; subclasses show the destination.
#pragma once

#include <string>

#include "platform/ui/UIViewController.h"

class UIStoryboardSegue : public NSObject {
  NS_DECLARE_CLASS(UIStoryboardSegue)

 public:
  Strong<UIStoryboardSegue> initWithIdentifier(const std::string& identifier,
                                               const Strong<UIViewController>& source,
                                               const Strong<UIViewController>& destination);

  const std::string& identifier() const { return identifier_; }
  Strong<UIViewController> sourceViewController() const { return source_; }
  Strong<UIViewController> destinationViewController() const { return destination_; }
  virtual void perform() {}

 private:
  std::string identifier_;
  Strong<UIViewController> source_;
  Strong<UIViewController> destination_;
};
