// Root of the object model: reference-counted objects (std::shared_ptr owns, std::weak_ptr
// refers), each with a class descriptor that the runtime looks up by name. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/ClassDescriptor.h"

class NSObject;
using id = std::shared_ptr<NSObject>;
template <class T>
using Strong = std::shared_ptr<T>;
template <class T>
using Weak = std::weak_ptr<T>;

// Declares the class's descriptor; pair with NS_DEFINE_CLASS in the source file.
#define NS_DECLARE_CLASS(Name)          \
 public:                                \
  static ClassDescriptor& descriptor(); \
  static Class class_() {               \
    return &descriptor();               \
  }                                     \
  Class objectClass() const override {  \
    return &descriptor();               \
  }

// Defines the descriptor with the default alloc (a new, zeroed object). The trailing block may
// add methods, outlets and key-value properties to `cls`.
#define NS_DEFINE_CLASS(Name, Super, ...)                                             \
  ClassDescriptor& Name::descriptor() {                                               \
    static ClassDescriptor* d = [] {                                                  \
      auto* d = new ClassDescriptor(#Name, &Super::descriptor(),                      \
                                    []() -> id { return std::make_shared<Name>(); }); \
      [[maybe_unused]] auto& cls = *d;                                                \
      __VA_ARGS__;                                                                    \
      return d;                                                                       \
    }();                                                                              \
    return *d;                                                                        \
  }

class NSCoder;

class NSObject : public std::enable_shared_from_this<NSObject> {
 public:
  NSObject() = default;
  NSObject(const NSObject&) = delete;
  NSObject& operator=(const NSObject&) = delete;
  virtual ~NSObject() = default;

  static ClassDescriptor& descriptor();
  static Class class_() { return &descriptor(); }
  virtual Class objectClass() const { return &descriptor(); }

  // Plain initialisation: answers the receiver.
  virtual id init();
  // Initialisation from an interface description; the default is init().
  virtual id initWithCoder(NSCoder& coder);

  bool isKindOfClass(Class cls) const;
  bool respondsToSelector(const std::string& selector) const;
  // Sends a registered method (an action or a timer's message). Throws NSException
  // ("NSInvalidArgumentException") when the class has no such method.
  void performSelector(const std::string& selector, const id& argument = nullptr);

  // Key-value write. The default looks the key up among the class's registered properties and
  // raises "NSUnknownKeyException" when there is none.
  virtual void setValueForKey(const id& value, const std::string& key);

  virtual std::string description() const;

  template <class T>
  std::shared_ptr<T> selfAs() {
    return std::static_pointer_cast<T>(shared_from_this());
  }
  template <class T>
  std::weak_ptr<T> weakSelfAs() {
    return selfAs<T>();
  }
};

// Allocates through the class's own alloc (which a class may replace) and casts the result.
template <class T>
std::shared_ptr<T> alloc() {
  T::descriptor().ensureInitialized();
  return std::dynamic_pointer_cast<T>(T::descriptor().alloc());
}
