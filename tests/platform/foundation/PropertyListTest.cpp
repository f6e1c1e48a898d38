/*
 * Checks the conversion of property list bytes and files into Foundation objects. Lists are built
 * with libplist, encoded as XML or binary and read back, so that both formats must give the same
 * values. Bytes that are no list, nest too deep or are too large must give null and a reason. One
 * fixture file supplies strings holding NUL characters.
 */
#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/foundation/NSArray.h"
#include "platform/foundation/NSData.h"
#include "platform/foundation/NSDate.h"
#include "platform/foundation/NSDictionary.h"
#include "platform/foundation/NSNumber.h"
#include "platform/foundation/NSString.h"
#include "tests/harness/PlistEncoding.h"

namespace {

using Format = PlistEncoding::Format;

id read(const std::string& bytes) {
  return PropertyList::readMemory(bytes.data(), bytes.size());
}

// Opened as binary, so that no byte is translated on the way.
std::string readFixture(const std::string& name) {
  std::ifstream file(std::string(KT_SOURCE_DIR) + "/tests/fixtures/" + name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// One of each value a list can hold, under string keys.
std::string everyKindOfValue(Format format) {
  auto root = PlistEncoding::own(plist_new_dict());
  plist_dict_set_item(root.get(), "text", plist_new_string("Woof"));
  plist_dict_set_item(root.get(), "count", plist_new_uint(42));
  // libplist is handed the unsigned 64-bit pattern of -7, which is 2^64 - 7; the reader must turn
  // it back into a negative number.
  plist_dict_set_item(root.get(), "negative", plist_new_uint(static_cast<uint64_t>(int64_t{-7})));
  plist_dict_set_item(root.get(), "ratio", plist_new_real(0.25));
  plist_dict_set_item(root.get(), "yes", plist_new_bool(1));
  plist_dict_set_item(root.get(), "no", plist_new_bool(0));
  // libplist counts dates in seconds from the start of 2001, the reference date of NSDate too, so
  // the same number is expected back.
  plist_dict_set_item(root.get(), "when", plist_new_date(389104200, 0));
  plist_dict_set_item(root.get(), "bytes", plist_new_data("\x00\x01\xff", 3));
  // Needs no owner of its own: once set into the root it is freed with the root. The same goes for
  // `inner`.
  plist_t list = plist_new_array();
  plist_array_append_item(list, plist_new_string("first"));
  plist_array_append_item(list, plist_new_uint(2));
  plist_dict_set_item(root.get(), "list", list);
  plist_t inner = plist_new_dict();
  // The key holds characters that XML must escape, so it checks that keys are unescaped on
  // reading.
  plist_dict_set_item(inner, "<a&b>", plist_new_string("escaped key"));
  plist_dict_set_item(root.get(), "inner", inner);
  return PlistEncoding::encode(root.get(), format);
}

// Each level takes 15 bytes, 7 to open and 8 to close, so the depth also sets the size of the
// text.
std::string nestedArrays(int depth) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">";
  for (int i = 0; i < depth; ++i) text += "<array>";
  for (int i = 0; i < depth; ++i) text += "</array>";
  return text + "</plist>";
}

class PropertyListFormats : public testing::TestWithParam<Format> {};

}  // namespace

TEST_P(PropertyListFormats, HandsOutEveryValueAsStored) {
  auto root = std::dynamic_pointer_cast<NSDictionary>(read(everyKindOfValue(GetParam())));
  ASSERT_TRUE(root);
  // One for each entry set by everyKindOfValue; an entry added there changes this count.
  EXPECT_EQ(root->count(), 10u);

  // A lookup can answer null, so each one is asserted before it is dereferenced; a failure then
  // ends the test instead of crashing it.
  ASSERT_TRUE(root->objectAs<NSString>("text"));
  EXPECT_EQ(root->objectAs<NSString>("text")->string(), "Woof");

  auto count = root->objectAs<NSNumber>("count");
  ASSERT_TRUE(count);
  // Integers and booleans share NSNumber, so the kind has to survive as well as the value.
  EXPECT_FALSE(count->isBool());
  EXPECT_EQ(count->longLongValue(), 42);
  ASSERT_TRUE(root->objectAs<NSNumber>("negative"));
  EXPECT_EQ(root->objectAs<NSNumber>("negative")->longLongValue(), -7);
  ASSERT_TRUE(root->objectAs<NSNumber>("ratio"));
  EXPECT_DOUBLE_EQ(root->objectAs<NSNumber>("ratio")->doubleValue(), 0.25);

  auto yes = root->objectAs<NSNumber>("yes");
  auto no = root->objectAs<NSNumber>("no");
  ASSERT_TRUE(yes && no);
  EXPECT_TRUE(yes->isBool() && yes->boolValue());
  EXPECT_TRUE(no->isBool() && !no->boolValue());

  ASSERT_TRUE(root->objectAs<NSDate>("when"));
  EXPECT_DOUBLE_EQ(root->objectAs<NSDate>("when")->timeIntervalSinceReferenceDate(), 389104200);

  auto bytes = root->objectAs<NSData>("bytes");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->bytes(), (std::vector<uint8_t>{0x00, 0x01, 0xff}));

  auto list = root->objectAs<NSArray>("list");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->count(), 2u);
  ASSERT_TRUE(list->objectAs<NSString>(0));
  EXPECT_EQ(list->objectAs<NSString>(0)->string(), "first");
  ASSERT_TRUE(list->objectAs<NSNumber>(1));
  EXPECT_EQ(list->objectAs<NSNumber>(1)->longLongValue(), 2);

  auto inner = root->objectAs<NSDictionary>("inner");
  ASSERT_TRUE(inner);
  ASSERT_TRUE(inner->objectAs<NSString>("<a&b>"));
  EXPECT_EQ(inner->objectAs<NSString>("<a&b>")->string(), "escaped key");
}

TEST_P(PropertyListFormats, ReadsATopLevelArray) {
  auto root = PlistEncoding::own(plist_new_array());
  plist_array_append_item(root.get(), plist_new_string("AppStoreID"));
  auto list =
      std::dynamic_pointer_cast<NSArray>(read(PlistEncoding::encode(root.get(), GetParam())));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->count(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Formats, PropertyListFormats, testing::Values(Format::xml, Format::binary),
                         [](const auto& info) { return PlistEncoding::name(info.param); });

// libplist 2.2 aborts when asked for a key or string that holds a NUL character; the reader
// must not. UTF-16 strings keep the character; libplist itself cuts ASCII ones short at it.
TEST(PropertyList, ReadsBinaryKeysAndStringsThatHoldNulCharacters) {
  auto root = std::dynamic_pointer_cast<NSDictionary>(read(readFixture("nul-characters.bplist")));
  ASSERT_TRUE(root);
  // The length keeps the NUL in the key: three letters, two bytes for the accented one and the NUL
  // make 6. A plain literal would stop before it.
  auto utf16 = root->objectAs<NSString>(std::string("caf\xc3\xa9\0", 6));
  ASSERT_TRUE(utf16);
  EXPECT_EQ(utf16->string(), std::string("\xc3\xa9\0\xc3\xa9", 5));
  // The ASCII key and value are expected in the short form that libplist leaves, cut at the NUL.
  auto ascii = root->objectAs<NSString>("a");
  ASSERT_TRUE(ascii);
  EXPECT_EQ(ascii->string(), "c");
}

TEST(PropertyList, AnswersNullForWhatIsNoListAndSaysWhy) {
  const std::string binary = everyKindOfValue(Format::binary);
  const std::string xml = everyKindOfValue(Format::xml);
  struct Case {
    const char* what;
    std::string bytes;
    const char* problem;
  };
  // The two nested lists hit different limits. 300 levels take about 4500 bytes, well within the
  // size limit, so the depth refuses them; 200000 levels take 3000000 bytes and must be refused by
  // size, before libplist parses them.
  const Case cases[] = {
      {"empty", "", "is empty"},
      {"text", "just some words", "is not a property list"},
      {"truncated binary", binary.substr(0, binary.size() / 2), "is not a property list"},
      {"binary header only", "bplist00", "is not a property list"},
      {"truncated XML", xml.substr(0, xml.size() / 2), "is not a property list"},
      {"unclosed dictionary", "<plist version=\"1.0\"><dict><key>a</key><string>b</string>",
       "is not a property list"},
      {"nesting too deep", nestedArrays(300), "nests deeper than 256 levels"},
      // libplist itself would recurse past the stack on this one.
      {"larger than a settings list", nestedArrays(200000),
       "bytes, more than the 262144 a property list may have"},
  };
  for (const auto& c : cases) {
    std::string problem;
    EXPECT_FALSE(PropertyList::readMemory(c.bytes.data(), c.bytes.size(), &problem)) << c.what;
    // Looks for a part of the message, since the one for size starts with a number.
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
  }
  // A null pointer is refused even with a length that claims bytes, and no reason need be asked
  // for.
  EXPECT_FALSE(PropertyList::readMemory(nullptr, 10));
  // 200 levels stay below the limit of 256, so the depth check must not refuse them.
  EXPECT_TRUE(read(nestedArrays(200))) << "moderate nesting is fine";
}

TEST(PropertyList, ReadsAFileAndNothingForAMissingOne) {
  EXPECT_TRUE(std::dynamic_pointer_cast<NSDictionary>(
      PropertyList::readFile(std::string(KT_SOURCE_DIR) + "/resources/Info.plist")));
  std::string problem;
  EXPECT_FALSE(
      PropertyList::readFile(std::string(KT_SOURCE_DIR) + "/resources/NoSuch.plist", &problem));
  EXPECT_EQ(problem, "is missing");
  // `problem` still holds the earlier reason; the exact comparison shows that a new one replaces
  // it.
  EXPECT_FALSE(PropertyList::readFile(std::string(KT_SOURCE_DIR) + "/resources", &problem));
  EXPECT_EQ(problem, "is not a plain file");
}
