// Base of objects that take part in event handling: views, controllers, the application.
#pragma once

#include "platform/foundation/NSObject.h"
#include "platform/ui/UITouch.h"

class UIResponder : public NSObject {
  NS_DECLARE_CLASS(UIResponder)

 public:
  virtual void touchesBegan(const UITouch&) {}
  virtual void touchesMoved(const UITouch&) {}
  virtual void touchesEnded(const UITouch&) {}
  virtual void touchesCancelled(const UITouch&) {}
};
