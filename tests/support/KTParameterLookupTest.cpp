/*
 * Checks the lookup of values in AppParameters.plist, which is read from whatever folder the main
 * bundle path names. Tests write a list into a temporary folder, point the path at it and compare
 * the answers, including the empty ones for a wrong key or an unusable list. The path is shared by
 * the whole process, so it is cleared again after each use.
 */
#include "support/KTParameterLookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSNumber.h"
#include "platform/foundation/NSString.h"
#include "tests/harness/PlistEncoding.h"
#include "tests/harness/TemporaryFolder.h"

namespace {

using Format = PlistEncoding::Format;

Strong<NSString> key(const char* text) {
  return NSString::stringWithString(text);
}

void writeList(const TemporaryFolder& bundle, plist_t root, Format format = Format::xml) {
  bundle.write("AppParameters.plist", PlistEncoding::encode(root, format));
}

// Each test reads from a bundle folder of its own.
class KTParameterLookupTest : public testing::Test {
 protected:
  void SetUp() override { NSBundle::setMainBundlePath(bundle_.path()); }
  void TearDown() override { NSBundle::setMainBundlePath(""); }

  // The dictionary takes ownership of the nodes added to it, so only the root needs an owner here.
  void writeParameters(const char* appStoreID, Format format = Format::xml) {
    auto root = PlistEncoding::own(plist_new_dict());
    plist_dict_set_item(root.get(), "AppStoreID", plist_new_string(appStoreID));
    plist_dict_set_item(root.get(), "Volume", plist_new_real(0.5));
    writeList(bundle_, root.get(), format);
  }

  // Built before SetUp and destroyed after TearDown, so the bundle path names this folder only
  // while the object is alive.
  TemporaryFolder bundle_;
};

}  // namespace

TEST_F(KTParameterLookupTest, AnswersFromTheListOfXmlAndBinaryFormat) {
  // The second pass overwrites the first list under the same file name, so the format has to be
  // recognised from the content.
  for (Format format : {Format::xml, Format::binary}) {
    SCOPED_TRACE(PlistEncoding::name(format));
    writeParameters("123456789", format);
    auto appStoreID = std::dynamic_pointer_cast<NSString>(KTParameterLookup::appStoreID());
    ASSERT_TRUE(appStoreID);
    EXPECT_EQ(appStoreID->string(), "123456789");
    auto sameByKey =
        std::dynamic_pointer_cast<NSString>(KTParameterLookup::objectForKey(key("AppStoreID")));
    ASSERT_TRUE(sameByKey);
    EXPECT_EQ(sameByKey->string(), "123456789");
    auto volume =
        std::dynamic_pointer_cast<NSNumber>(KTParameterLookup::objectForKey(key("Volume")));
    ASSERT_TRUE(volume);
    EXPECT_DOUBLE_EQ(volume->doubleValue(), 0.5);
  }
}

// The lookup does not convert: an integer in the list comes back as an NSNumber, so a caller that
// needs a string must check the type.
TEST_F(KTParameterLookupTest, ANumberUnderAppStoreIDStaysANumber) {
  auto root = PlistEncoding::own(plist_new_dict());
  plist_dict_set_item(root.get(), "AppStoreID", plist_new_uint(123456789));
  writeList(bundle_, root.get());
  auto appStoreID = KTParameterLookup::appStoreID();
  EXPECT_FALSE(std::dynamic_pointer_cast<NSString>(appStoreID));
  auto number = std::dynamic_pointer_cast<NSNumber>(appStoreID);
  ASSERT_TRUE(number);
  EXPECT_EQ(number->longLongValue(), 123456789);
}

TEST_F(KTParameterLookupTest, KeysMatchExactly) {
  writeParameters("123456789");
  for (const char* other :
       {"appStoreID", "APPSTOREID", "appstoreid", "AppStoreID ", " AppStoreID", "AppStore", ""}) {
    EXPECT_FALSE(KTParameterLookup::objectForKey(key(other))) << "'" << other << "'";
  }
  EXPECT_FALSE(KTParameterLookup::objectForKey(nullptr)) << "no key";
  // A key that is not a string must get an empty answer, just like a missing one.
  EXPECT_FALSE(KTParameterLookup::objectForKey(NSNumber::numberWithLongLong(1))) << "no string";
}

TEST(KTParameterLookup, AnswersNothingWithoutADictionaryList) {
  struct Case {
    const char* what;
    std::function<void(const TemporaryFolder&)> prepare;
  };
  const Case cases[] = {
      {"no list in the bundle", [](const TemporaryFolder&) {}},
      {"a list of another type",
       [](const TemporaryFolder& bundle) { bundle.write("AppParameters.xml", "<plist/>"); }},
      {"a folder in its place",
       [](const TemporaryFolder& bundle) {
         // The path exists but cannot be read as a file, so finding something under the name is
         // not enough.
         std::filesystem::create_directory(bundle.path() + "/AppParameters.plist");
       }},
      {"an unreadable list",
       [](const TemporaryFolder& bundle) { bundle.write("AppParameters.plist", "bplist00\x01"); }},
      {"an array at the top",
       [](const TemporaryFolder& bundle) {
         // The array contains the very text used as the key, which must not be mistaken for an
         // entry of that name.
         auto root = PlistEncoding::own(plist_new_array());
         plist_array_append_item(root.get(), plist_new_string("AppStoreID"));
         writeList(bundle, root.get(), Format::binary);
       }},
  };
  for (const auto& c : cases) {
    TemporaryFolder bundle;
    c.prepare(bundle);
    NSBundle::setMainBundlePath(bundle.path());
    EXPECT_FALSE(KTParameterLookup::appStoreID()) << c.what;
    EXPECT_FALSE(KTParameterLookup::objectForKey(key("AppStoreID"))) << c.what;
    // The path is cleared before the folder object goes out of scope at the end of the pass.
    NSBundle::setMainBundlePath("");
  }
}

TEST_F(KTParameterLookupTest, ReadsTheListAfreshOnEveryCall) {
  writeParameters("111");
  auto first = std::dynamic_pointer_cast<NSString>(KTParameterLookup::appStoreID());
  auto second = std::dynamic_pointer_cast<NSString>(KTParameterLookup::appStoreID());
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->isEqualToString(second));
  // This compares addresses, while the line above compares text. Both strings are still held, so a
  // value parsed anew cannot share an address with the earlier one.
  EXPECT_NE(first, second) << "each call parses the list again";

  writeParameters("222");
  auto changed = std::dynamic_pointer_cast<NSString>(KTParameterLookup::appStoreID());
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->string(), "222");
  EXPECT_EQ(first->string(), "111") << "a value handed out stays valid";

  // With the list deleted the answer must turn empty at once, which a value kept from an earlier
  // call would prevent.
  std::filesystem::remove(bundle_.path() + "/AppParameters.plist");
  EXPECT_FALSE(KTParameterLookup::appStoreID());
}

TEST(KTParameterLookup, TheBundleShipsAnAppStoreIDString) {
  NSBundle::setMainBundlePath(KT_BUNDLE_DIR);
  auto appStoreID = std::dynamic_pointer_cast<NSString>(KTParameterLookup::appStoreID());
  // The path is cleared before the assertion because a failing ASSERT_TRUE returns from the test
  // and would skip it.
  NSBundle::setMainBundlePath("");
  ASSERT_TRUE(appStoreID);
  EXPECT_FALSE(appStoreID->string().empty());
  // An empty string would also give npos here, hence the separate check for emptiness before it.
  EXPECT_EQ(appStoreID->string().find_first_not_of("0123456789"), std::string::npos);
}
