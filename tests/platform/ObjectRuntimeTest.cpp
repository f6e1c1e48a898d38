/*
 * Checks the object runtime through a probe class whose initialize and alloc hooks count their
 * calls. The first test follows those counts through two allocations, and the others cover class
 * lookup by name, the exceptions for unknown selectors and keys, and how long an autorelease pool
 * holds an object. The counters are shared and never reset, so the allocation test has to run
 * before anything else in the process uses the probe class.
 */
#include <gtest/gtest.h>

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/NSAutoreleasePool.h"
#include "platform/foundation/NSException.h"
#include "platform/foundation/NSString.h"

namespace {

int initializeCount = 0;
int customAllocCount = 0;

class ProbeObject : public NSObject {
  NS_DECLARE_CLASS(ProbeObject)

 public:
  static Strong<ProbeObject> sharedProbe;
};
Strong<ProbeObject> ProbeObject::sharedProbe;

NS_DEFINE_CLASS(ProbeObject, NSObject, {
  cls.initialize = [] {
    // Counted before the nested alloc below, which must not start initialisation a second time.
    ++initializeCount;
    // Messages to the class inside its own initialisation are served at once.
    ProbeObject::sharedProbe = alloc<ProbeObject>();
  };
  cls.alloc = []() -> id {
    ++customAllocCount;
    return std::make_shared<ProbeObject>();
  };
})

TEST(ObjectRuntime, InitializeRunsOnceBeforeTheFirstOperationAndAllocCanBeReplaced) {
  EXPECT_EQ(initializeCount, 0);
  auto first = alloc<ProbeObject>();
  EXPECT_EQ(initializeCount, 1);
  EXPECT_TRUE(ProbeObject::sharedProbe);
  auto second = alloc<ProbeObject>();
  EXPECT_EQ(initializeCount, 1);
  // One allocation inside initialize for sharedProbe, then first and second: 1 + 1 + 1 = 3.
  EXPECT_EQ(customAllocCount, 3);
  EXPECT_NE(first, second);
}

TEST(ObjectRuntime, RegistryAndClassNames) {
  ClassRegistry::shared().add(ProbeObject::descriptor());
  EXPECT_EQ(NSClassFromString("ProbeObject"), ProbeObject::class_());
  EXPECT_EQ(NSClassFromString("NoSuchClass"), nullptr);
  EXPECT_EQ(NSStringFromClass(ProbeObject::class_())->string(), "ProbeObject");
  EXPECT_TRUE(ProbeObject::class_()->isSubclassOf(NSObject::class_()));
  EXPECT_FALSE(NSObject::class_()->isSubclassOf(ProbeObject::class_()));
}

TEST(ObjectRuntime, UnknownSelectorsAndKeysRaiseThePlatformsErrors) {
  auto object = alloc<ProbeObject>();
  try {
    object->performSelector("frobnicate:");
    // FAIL returns from the test, so the catch below sees only what the call itself raised.
    FAIL() << "no exception";
  } catch (const NSException& e) {
    EXPECT_EQ(e.name(), "NSInvalidArgumentException");
  }
  try {
    object->setValueForKey(nullptr, "colour");
    FAIL() << "no exception";
  } catch (const NSException& e) {
    EXPECT_EQ(e.name(), "NSUnknownKeyException");
    EXPECT_NE(e.reason().find("colour"), std::string::npos);
  }
}

TEST(ObjectRuntime, AutoreleaseScopeKeepsObjectsUntilItCloses) {
  Weak<NSObject> watch;
  {
    NSAutoreleasePool pool;
    {
      auto object = NSString::stringWithString("kept");
      // The local strong reference ends with the inner block; after that the pool alone keeps the
      // string.
      watch = NSAutoreleasePool::autorelease(object);
    }
    EXPECT_FALSE(watch.expired());
  }
  EXPECT_TRUE(watch.expired());
}

}  // namespace
