/*
 * Checks how images are read from PNG files that the tests write into a temporary folder. One
 * fixture writes pictures and plain text; a second, built on it, also changes the device idiom and
 * screen scale, which are process-wide and put back after each test. The tests split loading into
 * two stages: the header is read when the image is made, giving size or refusal, and the pixels
 * are decoded later, on the first call of data(). Decoders that count their calls are put in place
 * of the installed one to prove this, and captured stderr shows which failures are reported and
 * how often.
 */
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/foundation/NSObject.h"
#include "platform/sdl/SdlServices.h"
#include "platform/ui/PngCodec.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIScreen.h"
#include "tests/harness/TemporaryFolder.h"

namespace {

// Each test gets its own fixture and so its own folder; the services are installed again before
// each test, ahead of any picture being written or decoded.
class UIImageFile : public testing::Test {
 protected:
  void SetUp() override { SdlServices::install(); }

  // Fills the picture with one colour and returns its path. Writing a name a second time replaces
  // the earlier file, which the re-reading test relies on. The checks are EXPECT and not ASSERT
  // because ASSERT can't be used in a function that returns a value.
  std::string writePicture(const std::string& name, int width, int height) {
    std::string path = folder_.file(name);
    // RGBA32 names the order of the bytes in memory, whatever the machine's byte order, so the
    // first byte of each pixel is the red 200 that a later test looks for.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 10, 255));
    // Rows are stepped by the surface's pitch, since SDL may pad a row beyond width * 4 bytes. The
    // surface owns the pixels, so it is freed after the write has returned.
    EXPECT_TRUE(PngCodec::write(path, width, height, surface->pixels,
                                static_cast<std::size_t>(surface->pitch)));
    SDL_FreeSurface(surface);
    return path;
  }
  std::string writeText(const std::string& name, const std::string& text) {
    return folder_.write(name, text);
  }

  TemporaryFolder folder_;
};

// The same path holds 4 x 3 and then 7 x 5 pixels. An image remembered by path would still answer
// 4 x 3.
TEST_F(UIImageFile, ReadsTheFileAnewOnEveryCall) {
  std::string path = writePicture("picture.png", 4, 3);
  auto first = alloc<UIImage>()->initWithContentsOfFile(path);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->size(), (CGSize{4, 3}));

  writePicture("picture.png", 7, 5);
  auto second = alloc<UIImage>()->initWithContentsOfFile(path);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->size(), (CGSize{7, 5}));
  // Both images are alive here, so different addresses mean two separate sets of pixels and not
  // one address used again.
  EXPECT_NE(first->data(), second->data());
}

// Counts the decodes of the installed decoder while it lives.
class CountingDecoder {
 public:
  // original_ is filled in the initialiser list, before the body replaces the decoder; taken
  // afterwards it would be the counting lambda itself, and each call would recurse. The lambda
  // captures this, so the object must stay where it is while installed.
  CountingDecoder() : original_(UIImage::decoder()) {
    UIImage::setDecoder([this](const std::vector<uint8_t>& bytes) {
      ++decodes;
      return original_(bytes);
    });
  }
  // Putting the former decoder back also drops the lambda that points at this object, so no later
  // decode reaches a dead counter.
  ~CountingDecoder() { UIImage::setDecoder(original_); }
  int decodes = 0;

 private:
  UIImage::Decoder original_;
};

// The counter stands at 0 after size() and at 1 after three calls of data(), so the first call
// decodes and the others reuse its result.
TEST_F(UIImageFile, DecodesThePixelsOnceWhenFirstAskedForThem) {
  std::string path = writePicture("picture.png", 4, 3);
  CountingDecoder counting;
  auto image = alloc<UIImage>()->initWithContentsOfFile(path);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->size(), (CGSize{4, 3})) << "the size comes from the header";
  EXPECT_EQ(counting.decodes, 0);
  ASSERT_TRUE(image->data());
  EXPECT_EQ(image->data()->width, 4);
  EXPECT_EQ(image->data()->rgba[0], 200);
  EXPECT_EQ(counting.decodes, 1);
}

// The file is deleted between making the image and asking for its pixels, so the image must hold
// the file's bytes itself from the start. Reading the path again at the first data() would fail
// here.
TEST_F(UIImageFile, DecodesWhatTheFileHeldWhenTheImageWasMade) {
  std::string path = writePicture("picture.png", 4, 3);
  auto image = alloc<UIImage>()->initWithContentsOfFile(path);
  std::filesystem::remove(path);
  ASSERT_TRUE(image->data());
  EXPECT_EQ(image->data()->height, 3);
}

TEST_F(UIImageFile, APictureThatProvesUndecodableDrawsNothingAndSaysWhyOnce) {
  std::string cut;
  {
    std::ifstream in(writePicture("good.png", 4, 4), std::ios::binary);
    cut.assign(std::istreambuf_iterator<char>(in), {});
  }
  // A third of the file still holds the header but not all of the pixel data, so making the image
  // succeeds and the decoding fails.
  cut.resize(cut.size() / 3);
  auto image = alloc<UIImage>()->initWithContentsOfFile(writeText("cut.png", cut));
  ASSERT_TRUE(image) << "the header is whole";
  testing::internal::CaptureStderr();
  // Asking twice shows that the failure is remembered: the second call gives nothing again,
  // without a second warning.
  EXPECT_FALSE(image->data());
  EXPECT_FALSE(image->data());
  std::string message = testing::internal::GetCapturedStderr();
  EXPECT_THAT(message, testing::HasSubstr("cut.png: the picture cannot be decoded"));
  // The first and the last occurrence are at the same place only if the word does not occur twice.
  EXPECT_EQ(message.find("warning: "), message.rfind("warning: ")) << message;
}

// A PNG header that claims a picture of `width` x `height` pixels, and nothing after it.
std::string pngHeader(uint32_t width, uint32_t height) {
  // The length is given because the literal contains zero bytes, at which a plain conversion would
  // stop. The 16 bytes are the 8 of the signature, a 4-byte length of 13 and the 4 letters of the
  // chunk type.
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (uint32_t side : {width, height}) {
    // PNG stores numbers with the highest byte first: 30000 is 0x7530 and goes out as 00 00 75 30.
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(side >> shift);
  }
  // Five more bytes complete the 13 of the header, after 4 + 4 for the sides. Four zero bytes take
  // the place of the checksum.
  return bytes + std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
}

// A path with no file to read gives nothing silently; a file that is there but unusable gives
// nothing and one warning that names it.
TEST_F(UIImageFile, GivesNothingForABadFileAndSaysWhyUnlessItIsMissing) {
  struct BadFile {
    std::string path;
    const char* message;  // on stderr; empty: nothing
  };
  // The files are written while this table is built, before stderr is captured. The tall picture
  // has 4096 * 4096 + 1 = 16777217 pixels, one more than the limit, though it is a single pixel
  // wide; the huge one has 900 million.
  const BadFile files[] = {
      {std::string(), ""},
      {folder_.file("missing.png"), ""},
      {folder_.path(), ""},
      {writeText("empty.png", ""), "empty.png: not a PNG picture; no picture\n"},
      {writeText("text.png", "not a picture at all"), "text.png: not a PNG picture"},
      {writeText("huge.png", pngHeader(30000, 30000)),
       "huge.png: 30000 x 30000 pixels, more than the 4096 x 4096 a picture may have"},
      {writeText("tall.png", pngHeader(1, 4096u * 4096 + 1)), "tall.png: 1 x 16777217 pixels"},
      {writeText("flat.png", pngHeader(0, 7)), "flat.png: a picture without pixels"},
  };
  int decodes = 0;
  // The capture copies the installed decoder before setDecoder replaces it, so the lambda passes
  // the bytes on to that one and not to itself.
  auto decoder = [&, sdl = UIImage::decoder()](const std::vector<uint8_t>& bytes) {
    ++decodes;
    return sdl(bytes);
  };
  UIImage::setDecoder(decoder);
  for (const BadFile& file : files) {
    decodes = 0;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(alloc<UIImage>()->initWithContentsOfFile(file.path)) << file.path;
    std::string message = testing::internal::GetCapturedStderr();
    if (*file.message) {
      EXPECT_THAT(message, testing::HasSubstr(file.message));
      // One line of ours (libpng may add its own).
      EXPECT_EQ(message.find("warning: "), message.rfind("warning: ")) << message;
    } else {
      EXPECT_EQ(message, "") << file.path;
    }
    // Zero decodes shows that the refusal comes from the header alone, before memory for the
    // claimed pixels could be needed.
    EXPECT_EQ(decodes, 0) << file.path;
  }
}

// The picture is added last and so lies over the button, with the same frame. The touch still
// finds the button, and with the button hidden it finds the container, never the picture.
TEST(UIImageView, TakesNoTouchesSoTapsReachTheButtonBeneath) {
  auto container = alloc<UIView>()->initWithFrame(CGRectMake(0, 0, 100, 100));
  auto button = std::dynamic_pointer_cast<UIButton>(
      alloc<UIButton>()->initWithFrame(CGRectMake(0, 0, 100, 100)));
  auto picture = alloc<UIImageView>()->initWithImage(nullptr);
  picture->setFrame(CGRectMake(0, 0, 100, 100));
  container->addSubview(button);
  container->addSubview(picture);

  EXPECT_EQ(container->hitTest({50, 50}), button);
  button->setHidden(true);
  EXPECT_EQ(container->hitTest({50, 50}), container);
}

}  // namespace

namespace {

// The files that may stand for "card.png", each of a size of its own that tells it apart.
struct CardFile {
  const char* name;
  int width, height;
};
// An @2x file has twice the sides of its partner, so both give the same size in points: 16 x 12 at
// scale 2 is 8 x 6, as is 8 x 6 at scale 1. The pixel sizes all differ, and so identify the file
// that was read.
constexpr CardFile kCardFiles[] = {
    {"card.png", 8, 6},        {"card@2x.png", 16, 12},
    {"card~iphone.png", 6, 4}, {"card@2x~iphone.png", 12, 8},
    {"card~ipad.png", 10, 8},  {"card@2x~ipad.png", 20, 16},
};

// An unknown name marks the test as failed and yields the first entry, so that the caller still
// gets a valid reference.
const CardFile& cardFile(const std::string& name) {
  for (const CardFile& file : kCardFiles) {
    if (name == file.name) return file;
  }
  ADD_FAILURE() << "no such card file: " << name;
  return kCardFiles[0];
}

// Which file "card.png" is read from on a device at a screen scale, among the files there.
struct ChoiceCase {
  // Also becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  int32_t idiom;
  CGFloat screenScale;
  std::vector<const char*> files;
  const char* chosen;  // null: no picture
  // The scale of the chosen file, not of the screen; 0 and unused where no picture is expected.
  CGFloat expectedScale;
};

// GoogleTest finds this by argument type and prints the name of a case instead of its raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* out) {
  *out << c.name;
}

constexpr int32_t kPhone = UIUserInterfaceIdiomPhone;
constexpr int32_t kPad = UIUserInterfaceIdiomPad;
const std::vector<const char*> kEveryFile = {"card.png",        "card@2x.png",
                                             "card~iphone.png", "card@2x~iphone.png",
                                             "card~ipad.png",   "card@2x~ipad.png"};
const std::vector<const char*> kPlainFiles = {"card.png", "card@2x.png"};

// Puts the device and the screen back as they were.
class UIImageOnDevice : public UIImageFile {
 protected:
  // Scale and idiom are set on objects shared by the whole process; left as they are, they would
  // decide which files later tests read.
  void TearDown() override {
    UIScreen::setMainScreenScale(1);
    UIDevice::currentDevice()->resetIdiom();
  }
};

class UIImageChoice : public UIImageOnDevice, public testing::WithParamInterface<ChoiceCase> {};

// The test asks for the plain name in each case, whatever files exist, so the choice among the
// variants is the loader's own.
TEST_P(UIImageChoice, ReadsTheDevicesOwnFileFirstAndTheDoubleDensityOneFromOneAndAHalf) {
  const ChoiceCase& c = GetParam();
  for (const char* name : c.files) writePicture(name, cardFile(name).width, cardFile(name).height);
  UIDevice::currentDevice()->setUserInterfaceIdiom(c.idiom);
  UIScreen::setMainScreenScale(c.screenScale);
  auto image = UIImage::imageWithContentsOfFile(folder_.file("card.png"));
  if (!c.chosen) {
    EXPECT_FALSE(image);
    return;
  }
  ASSERT_TRUE(image);
  const CardFile& chosen = cardFile(c.chosen);
  EXPECT_EQ(image->scale(), c.expectedScale);
  // Size is in points, pixels divided by scale: card@2x~ipad.png has 20 x 16 pixels and measures
  // 10 x 8.
  EXPECT_EQ(image->size(),
            (CGSize{chosen.width / c.expectedScale, chosen.height / c.expectedScale}));
  ASSERT_TRUE(image->data());
  EXPECT_EQ(image->data()->width, chosen.width);
  EXPECT_EQ(image->data()->height, chosen.height);
}

INSTANTIATE_TEST_SUITE_P(
    IdiomsAndScales, UIImageChoice,
    testing::Values(
        ChoiceCase{"OneToOne", kPhone, 1, kPlainFiles, "card.png", 1},
        ChoiceCase{"JustBelowTheThreshold", kPhone, 1.4f, kPlainFiles, "card.png", 1},
        ChoiceCase{"AtTheThreshold", kPhone, 1.5f, kPlainFiles, "card@2x.png", 2},
        ChoiceCase{"Double", kPhone, 2, kPlainFiles, "card@2x.png", 2},
        ChoiceCase{"DoubleWithoutTheFile", kPhone, 2, {"card.png"}, "card.png", 1},
        ChoiceCase{"PhoneOneToOneAmongAll", kPhone, 1, kEveryFile, "card~iphone.png", 1},
        ChoiceCase{"PhoneAtTheThresholdAmongAll", kPhone, 1.5f, kEveryFile, "card@2x~iphone.png",
                   2},
        ChoiceCase{"PhoneOwnBeforePlainDouble",
                   kPhone,
                   2,
                   {"card.png", "card@2x.png", "card~iphone.png"},
                   "card~iphone.png",
                   1},
        ChoiceCase{"PhoneLeavesThePadsFiles",
                   kPhone,
                   2,
                   {"card.png", "card~ipad.png", "card@2x~ipad.png"},
                   "card.png",
                   1},
        ChoiceCase{"PhoneWithOnlyThePadsFiles", kPhone, 2, {"card~ipad.png"}, nullptr, 0},
        ChoiceCase{"PadOneToOneAmongAll", kPad, 1, kEveryFile, "card~ipad.png", 1},
        ChoiceCase{"PadDoubleAmongAll", kPad, 2, kEveryFile, "card@2x~ipad.png", 2},
        ChoiceCase{"PadLeavesThePhonesFiles",
                   kPad,
                   2,
                   {"card.png", "card@2x.png", "card~iphone.png", "card@2x~iphone.png"},
                   "card@2x.png",
                   2},
        ChoiceCase{"PadOwnWithoutThePlainFile", kPad, 2, {"card~ipad.png"}, "card~ipad.png", 1},
        ChoiceCase{"UnspecifiedTakesThePadsFiles", UIUserInterfaceIdiomUnspecified, 2, kEveryFile,
                   "card@2x~ipad.png", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The variant tried first exists but is text. Its warning is printed and the search goes on past
// the two absent names, without a word about them, to card.png.
TEST_F(UIImageOnDevice, AVariantThatIsNoPictureSaysWhyAndTheNextFileIsRead) {
  writeText("card@2x~iphone.png", "not a picture");
  writePicture("card.png", 8, 6);
  UIDevice::currentDevice()->setUserInterfaceIdiom(UIUserInterfaceIdiomPhone);
  UIScreen::setMainScreenScale(2);
  testing::internal::CaptureStderr();
  auto image = UIImage::imageWithContentsOfFile(folder_.file("card.png"));
  std::string message = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(image);
  // The scale follows the file that was read, so it is 1 although the screen's is 2.
  EXPECT_EQ(image->scale(), 1);
  EXPECT_EQ(image->size(), (CGSize{8, 6}));
  EXPECT_THAT(message, testing::HasSubstr("card@2x~iphone.png: not a PNG picture"));
  EXPECT_EQ(message.find("warning: "), message.rfind("warning: ")) << message;
}

TEST_F(UIImageFile, AResizableImageKeepsThePixelsAndTakesTheCaps) {
  std::string path = writePicture("caps.png", 12, 12);
  CountingDecoder counting;
  auto image = UIImage::imageWithContentsOfFile(path);
  ASSERT_TRUE(image);
  // Four different insets, so that two sides exchanged would show. The copy is made before any
  // decode, yet one decode serves both images.
  auto resizable = image->resizableImageWithCapInsets(UIEdgeInsets{4, 3, 2, 1});
  EXPECT_EQ(counting.decodes, 0);
  EXPECT_EQ(resizable->data(), image->data());
  EXPECT_EQ(counting.decodes, 1) << "the two share the pixels";
  EXPECT_EQ(resizable->capInsets(), (UIEdgeInsets{4, 3, 2, 1}));
  EXPECT_TRUE(image->capInsets().isZero());
}

}  // namespace
