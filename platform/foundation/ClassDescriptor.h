// A class as the runtime sees it: its name, superclass, allocator, one-time class
// initialisation, and the methods, outlets and key-value properties reachable by name.
// Descriptors live for the whole process. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

class NSObject;
struct ClassDescriptor;
using Class = const ClassDescriptor*;

struct ClassDescriptor {
  using Allocator = std::function<std::shared_ptr<NSObject>()>;
  using Method = std::function<void(NSObject& self, const std::shared_ptr<NSObject>& argument)>;
  // Answers false when the value is of the wrong class.
  using Setter = std::function<bool(NSObject& self, const std::shared_ptr<NSObject>& value)>;

  ClassDescriptor(std::string name, ClassDescriptor* superclass, Allocator alloc);

  std::string name;
  ClassDescriptor* superclass = nullptr;
  Allocator alloc;
  std::function<void()> initialize;
  std::map<std::string, Method> methods;
  std::map<std::string, Setter> outlets;
  std::map<std::string, const ClassDescriptor*> outletClasses;  // what each outlet can hold
  std::map<std::string, Setter> properties;
  std::map<std::string, const ClassDescriptor*> propertyClasses;  // what each property takes
  // Set by a class whose own setValueForKey decides which keys it takes.
  bool decidesItsOwnKeys = false;

  // Sends `initialize` once, superclasses first, before the class serves an operation.
  // The flag is set first so that the class's own messages inside it are served at once.
  void ensureInitialized() const;
  bool isSubclassOf(Class other) const;
  const Method* findMethod(const std::string& selector) const;
  const Setter* findOutlet(const std::string& name) const;
  // The class an outlet holds (null for an outlet registered without one).
  const ClassDescriptor* outletClass(const std::string& name) const;
  const Setter* findProperty(const std::string& key) const;
  // Whether a key-value write of that key can succeed without the undefined-key error.
  bool takesKey(const std::string& key) const;
  // The class of value a key-value write of that key takes (null values aside); null when the
  // class decides its own keys and so takes any value.
  const ClassDescriptor* propertyClass(const std::string& key) const;

  template <class Owner>
  void addMethod(const std::string& selector, void (Owner::*method)()) {
    methods[selector] = [method](NSObject& self, const std::shared_ptr<NSObject>&) {
      (static_cast<Owner&>(self).*method)();
    };
  }
  template <class Owner, class Arg>
  void addMethod(const std::string& selector, void (Owner::*method)(const std::shared_ptr<Arg>&)) {
    methods[selector] = [method](NSObject& self, const std::shared_ptr<NSObject>& argument) {
      (static_cast<Owner&>(self).*method)(std::dynamic_pointer_cast<Arg>(argument));
    };
  }
  template <class Owner, class Value>
  void addOutlet(const std::string& name, void (Owner::*setter)(const std::shared_ptr<Value>&)) {
    outlets[name] = typedSetter(setter);
    outletClasses[name] = &Value::descriptor();
  }
  template <class Owner, class Value>
  void addProperty(const std::string& key, void (Owner::*setter)(const std::shared_ptr<Value>&)) {
    addProperty(key, Value::descriptor(), typedSetter(setter));
  }
  // `setter` must answer false for a value that is not of `valueClass`.
  void addProperty(const std::string& key, const ClassDescriptor& valueClass, Setter setter) {
    properties[key] = std::move(setter);
    propertyClasses[key] = &valueClass;
  }

 private:
  template <class Owner, class Value>
  static Setter typedSetter(void (Owner::*setter)(const std::shared_ptr<Value>&)) {
    return [setter](NSObject& self, const std::shared_ptr<NSObject>& value) {
      auto typed = std::dynamic_pointer_cast<Value>(value);
      if (value && !typed) return false;
      (static_cast<Owner&>(self).*setter)(typed);
      return true;
    };
  }

  mutable bool initializeSent_ = false;
};
