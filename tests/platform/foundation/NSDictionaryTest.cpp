/*
 * Checks reading a dictionary from a property list file and looking up its keys. The helpers
 * encode small lists as XML or binary with libplist, a temporary folder holds them as files, and
 * the tests read them back through NSDictionary.
 */
#include "platform/foundation/NSDictionary.h"

#include <gtest/gtest.h>

#include "platform/foundation/NSNumber.h"
#include "platform/foundation/NSString.h"
#include "tests/harness/PlistEncoding.h"
#include "tests/harness/TemporaryFolder.h"

namespace {

using Format = PlistEncoding::Format;

std::string dictionaryWithOneEntry(Format format) {
  auto root = PlistEncoding::own(plist_new_dict());
  // The dictionary takes ownership of the new string node, so only the root needs an owner.
  plist_dict_set_item(root.get(), "AppStoreID", plist_new_string("123"));
  return PlistEncoding::encode(root.get(), format);
}

std::string arrayList(Format format) {
  auto root = PlistEncoding::own(plist_new_array());
  plist_array_append_item(root.get(), plist_new_string("AppStoreID"));
  return PlistEncoding::encode(root.get(), format);
}

}  // namespace

TEST(NSDictionary, ReadsTheTopLevelDictionaryOfXmlAndBinaryFiles) {
  TemporaryFolder folder;
  for (Format format : {Format::xml, Format::binary}) {
    auto path = folder.write("list.plist", dictionaryWithOneEntry(format));
    auto dictionary = NSDictionary::dictionaryWithContentsOfFile(path);
    ASSERT_TRUE(dictionary) << PlistEncoding::name(format);
    auto value = dictionary->objectAs<NSString>("AppStoreID");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->string(), "123");
  }
}

// A null answer covers both files that cannot be read and sound lists whose top is an array.
TEST(NSDictionary, AnswersNothingWithoutADictionaryAtTheTop) {
  TemporaryFolder folder;
  struct Case {
    const char* what;
    std::string path;
  };
  // The garbage is given its length, 9, because it starts with a NUL that would otherwise end the
  // string at once. The files live as long as `folder`, which must outlast the loop.
  const Case cases[] = {
      {"no path", ""},
      {"missing file", folder.path() + "/missing.plist"},
      {"a folder", folder.path()},
      {"empty file", folder.write("empty.plist", std::string())},
      {"not a list", folder.write("garbage.plist", std::string("\x00\x01garbage", 9))},
      {"XML array at the top", folder.write("array.plist", arrayList(Format::xml))},
      {"binary array at the top", folder.write("array.bplist", arrayList(Format::binary))},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(NSDictionary::dictionaryWithContentsOfFile(c.path)) << c.what;
  }
}

TEST(NSDictionary, ObjectForKeyMatchesWholeStringKeysExactly) {
  NSDictionary dictionary({{"AppStoreID", NSString::stringWithString("123")}});
  EXPECT_TRUE(dictionary.objectForKey(NSString::stringWithString("AppStoreID")));
  for (const char* other : {"appstoreid", "AppStoreID ", "AppStore", ""}) {
    EXPECT_FALSE(dictionary.objectForKey(NSString::stringWithString(other))) << other;
  }
  // A null key and a key that is no string find nothing rather than fail.
  EXPECT_FALSE(dictionary.objectForKey(id()));
  EXPECT_FALSE(dictionary.objectForKey(NSNumber::numberWithLongLong(1)));
}
