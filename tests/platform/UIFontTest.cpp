/*
 * Checks how font names turn into font files. A name is looked up through the main bundle's
 * Info.plist or through fontconfig, and the result is judged by the path of the file behind the
 * font. Since the bundle path and the font catalog are shared by the whole process, each setup
 * points to a bundle first and then resets the catalog, so that the lookups that follow use that
 * bundle.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "platform/foundation/NSBundle.h"
#include "platform/ui/FontCatalog.h"
#include "platform/ui/UIFont.h"
#include "tests/harness/TempBundle.h"
#include "tests/harness/TemporaryFolder.h"

namespace {

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NSBundle::setMainBundlePath(KT_BUNDLE_DIR);
    FontCatalog::shared().reset();
  }
  // Leaves no main bundle set for the tests that follow.
  void TearDown() override { NSBundle::setMainBundlePath(""); }
};

bool endsWith(const std::string& text, const std::string& tail) {
  // The length is compared first; otherwise the unsigned subtraction would wrap for a text shorter
  // than its tail.
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(FontTest, BundleFontsAreFoundByTheNamesTheInfoPlistGives) {
  // The requested name and the file's name have nothing in common, so only the mapping in the
  // Info.plist can lead to this file.
  auto bold = UIFont::fontWithName("HelveticaRoundedLTStd-Bd", 17.5f);
  ASSERT_TRUE(bold);
  EXPECT_EQ(bold->pointSize(), 17.5f);
  EXPECT_TRUE(endsWith(bold->filePath(), "fonts/Quicksand-Bold.ttf")) << bold->filePath();
  auto black = UIFont::fontWithName("HelveticaRoundedLTStd-Black", 24);
  ASSERT_TRUE(black);
  EXPECT_TRUE(endsWith(black->filePath(), "fonts/Comfortaa-Bold.ttf")) << black->filePath();
}

TEST_F(FontTest, SystemFontsAreFoundByPostScriptNameThroughFontconfig) {
  auto dejavu = UIFont::fontWithName("DejaVuSans", 12);
  ASSERT_TRUE(dejavu);
  EXPECT_TRUE(endsWith(dejavu->filePath(), "DejaVuSans.ttf")) << dejavu->filePath();
}

TEST_F(FontTest, UnknownOrEmptyNamesGiveNoFont) {
  EXPECT_EQ(UIFont::fontWithName("NoSuchFace-Regular", 12), nullptr);
  EXPECT_EQ(UIFont::fontWithName("", 12), nullptr);
}

TEST_F(FontTest, BundleFontPathsCannotLeaveTheBundle) {
  // The Info plist of a bundle in a temporary folder maps a name outside of it.
  auto folder = ::testing::TempDir() + "/font-bundle";
  std::system(("mkdir -p " + folder).c_str());
  FILE* plist = std::fopen((folder + "/Info.plist").c_str(), "w");
  ASSERT_TRUE(plist);
  // The mapped path climbs two levels up before going down into the system's font folder.
  std::fputs(R"(<?xml version="1.0"?><plist version="1.0"><dict><key>SDLKitFonts</key><dict>
<key>Escape-Bold</key><string>../../usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf</string>
</dict></dict></plist>)",
             plist);
  std::fclose(plist);
  NSBundle::setMainBundlePath(folder);
  FontCatalog::shared().reset();
  // Null, and no substitute face: the entry is refused even if a font exists at that place.
  EXPECT_EQ(UIFont::fontWithName("Escape-Bold", 12), nullptr);
}

// A bundled face whose file is there but holds no readable face is drawn in the system face
// at the size asked for, and says once which file it could not read; the bundle's system face
// listed on the same file leaves it to fontconfig.
TEST(FontCatalogBrokenFace, FallsBackToTheSystemFaceAtTheSizeAskedForWithAMessage) {
  // Holds the bytes of a real font, from which the cut-off file below is made.
  std::string good;
  {
    std::ifstream in(std::string(KT_BUNDLE_DIR) + "/fonts/Quicksand-Bold.ttf", std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Three ways to be unreadable: no bytes, bytes that are not a font, and the first 200 bytes of a
  // real font, which begins correctly but lacks most of its data.
  const std::pair<const char*, std::string> files[] = {
      {"empty.ttf", ""}, {"text.ttf", "not a font at all"}, {"cut.ttf", good.substr(0, 200)}};
  for (const auto& [name, bytes] : files) {
    TemporaryFolder bundle;
    std::string path = bundle.write(name, bytes);
    // The same element is used for both keys, so the bundle's own system face is broken too and
    // the fallback has to go past it to fontconfig.
    std::string file = std::string("<string>") + name + "</string>";
    bundle.write("Info.plist", R"(<?xml version="1.0"?><plist version="1.0"><dict>
<key>SDLKitFonts</key><dict><key>Broken-Bold</key>)" +
                                   file + "<key>.SystemFont</key>" + file +
                                   "</dict></dict></plist>");
    NSBundle::setMainBundlePath(bundle.path());
    FontCatalog::shared().reset();
    // Only the one lookup is captured, so the text compared below belongs to it alone.
    testing::internal::CaptureStderr();
    auto font = UIFont::fontWithName("Broken-Bold", 30);
    std::string message = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(font) << name;
    EXPECT_EQ(font->pointSize(), 30);
    // The fallback must be the very file that the system face resolves to, and the size of 30 must
    // survive the change of face.
    EXPECT_EQ(font->filePath(), UIFont::systemFontOfSize(30)->filePath()) << name;
    EXPECT_NE(font->filePath(), path);
    EXPECT_FALSE(font->filePath().empty());
    // Compared as a whole, so a second line about the same file, which is listed under two names,
    // would fail the test.
    EXPECT_EQ(message,
              "warning: " + path + ": no face can be read from it; using the system face\n");
  }
  // There is no fixture to do this here, so the test removes the bundle path itself.
  NSBundle::setMainBundlePath("");
}

}  // namespace

namespace {

// The system face from a bundle that carries it, and from fontconfig when it does not.
TEST(SystemFace, ComesFromTheBundleWhenItListsOneAndFromFontconfigOtherwise) {
  TempBundle bundle;
  // Lists only the bold system face. The regular one is left out on purpose, so one bundle covers
  // both sources.
  bundle.writeInfoPlist(R"(<key>SDLKitFonts</key><dict>
<key>.SystemFont-Bold</key><string>fonts/Comfortaa-Bold.ttf</string></dict>)");
  NSBundle::setMainBundlePath(bundle.path());
  FontCatalog::shared().reset();
  auto bold = UIFont::boldSystemFontOfSize(14);
  EXPECT_TRUE(endsWith(bold->filePath(), bundle.path() + "/fonts/Comfortaa-Bold.ttf"))
      << bold->filePath();
  auto regular = UIFont::systemFontOfSize(14);
  // A path without the bundle's folder in it shows that the regular face was looked up separately
  // and not replaced by the bundled bold one.
  EXPECT_EQ(regular->filePath().find(bundle.path()), std::string::npos) << regular->filePath();
  EXPECT_FALSE(regular->filePath().empty()) << "fontconfig gives the regular face";
  NSBundle::setMainBundlePath("");
  // Makes the catalog forget the faces of the temporary bundle.
  FontCatalog::shared().reset();
}

}  // namespace
