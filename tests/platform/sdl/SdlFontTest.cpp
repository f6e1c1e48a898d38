// The bundled faces keep the line metrics they had, lines render their glyphs' coverage inside
// the measured box, and damaged text or a bad file draws quietly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/SdlFont.h"

namespace {

const std::string kQuicksand = KT_SOURCE_DIR "/resources/fonts/Quicksand-Bold.ttf";
const std::string kComfortaa = KT_SOURCE_DIR "/resources/fonts/Comfortaa-Bold.ttf";

Uint32 pixelAt(const SDL_Surface& surface, int x, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                         y * surface.pitch)[x];
}

// The first and last rows (or columns) with any coverage; -1, -1 when there is none.
struct Span {
  int first = -1, last = -1;
};
Span inkRows(const SDL_Surface& surface) {
  Span rows;
  for (int y = 0; y < surface.h; ++y) {
    for (int x = 0; x < surface.w; ++x) {
      if (pixelAt(surface, x, y) >> 24) {
        if (rows.first < 0) rows.first = y;
        rows.last = y;
      }
    }
  }
  return rows;
}
Span inkColumns(const SDL_Surface& surface) {
  Span columns;
  for (int x = 0; x < surface.w; ++x) {
    for (int y = 0; y < surface.h; ++y) {
      if (pixelAt(surface, x, y) >> 24) {
        if (columns.first < 0) columns.first = x;
        columns.last = x;
        break;
      }
    }
  }
  return columns;
}

TEST(SdlFont, BundledFacesKeepTheLineMetricsTheyHadUnderSdlTtf) {
  // What SDL_ttf 2.20 answered for these files at these sizes (one pixel a point).
  struct Case {
    const std::string& file;
    int pixels, ascent, descent, height, lineSkip;
  };
  const Case cases[] = {
      {kQuicksand, 15, 15, -3, 19, 19},    {kQuicksand, 16, 16, -4, 20, 20},
      {kQuicksand, 30, 30, -7, 38, 38},    {kQuicksand, 44, 44, -11, 55, 55},
      {kQuicksand, 80, 80, -20, 100, 100}, {kComfortaa, 15, 14, -3, 17, 17},
      {kComfortaa, 28, 25, -6, 32, 32},    {kComfortaa, 30, 27, -7, 34, 34},
      {kComfortaa, 60, 53, -14, 67, 67},   {kComfortaa, 112, 99, -26, 125, 125},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file + " at " + std::to_string(c.pixels));
    auto font = SdlFont::open(c.file, 0, c.pixels);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->ascent(), c.ascent);
    EXPECT_EQ(font->descent(), c.descent);
    EXPECT_EQ(font->height(), c.height);
    EXPECT_EQ(font->lineSkip(), c.lineSkip);
  }
}

TEST(SdlFont, WidthsStayWithinTwoPixelsOfWhatSdlTtfMeasuredWithHintingAndShaping) {
  // SDL_ttf 2.20 through HarfBuzz; within two pixels only with the faces' GPOS kerning.
  struct Case {
    const std::string& file;
    int pixels;
    std::string text;
    int width;
  };
  const Case cases[] = {
      {kQuicksand, 15, "Translate", 67}, {kQuicksand, 30, "AVATAR", 110},
      {kQuicksand, 30, "Woof", 76},      {kQuicksand, 60, "Translate", 274},
      {kComfortaa, 15, "AVATAR", 59},    {kComfortaa, 30, "Translate", 144},
      {kComfortaa, 60, "AVATAR", 229},   {kComfortaa, 60, "gjpqy", 176},
  };
  for (const auto& c : cases) {
    auto font = SdlFont::open(c.file, 0, c.pixels);
    ASSERT_TRUE(font);
    EXPECT_NEAR(font->width(c.text), c.width, 2) << c.text << " at " << c.pixels;
  }
}

// Sizes drawn from one file share its face: each must still measure and draw at its own size
// when the others were used in between, and the face must outlive any one of them.
TEST(SdlFont, SizesSharingAFaceEachKeepTheirOwnSize) {
  const std::string text = "Woof, Translate";
  struct Alone {
    int width, inkHeight;
  };
  auto measureAlone = [&](int pixels) {
    auto font = SdlFont::open(kQuicksand, 0, pixels);
    Span rows = inkRows(*font->render(text).surface);
    return Alone{font->width(text), rows.last - rows.first};
  };
  const Alone small = measureAlone(30), large = measureAlone(60);
  auto smallFont = SdlFont::open(kQuicksand, 0, 30);
  auto largeFont = SdlFont::open(kQuicksand, 0, 60);
  ASSERT_TRUE(smallFont && largeFont);
  for (int round = 0; round < 2; ++round) {
    for (auto [font, alone] : {std::pair{smallFont.get(), small}, {largeFont.get(), large}}) {
      EXPECT_EQ(font->width(text), alone.width);
      Span rows = inkRows(*font->render(text).surface);
      EXPECT_EQ(rows.last - rows.first, alone.inkHeight);
    }
  }
  smallFont.reset();
  EXPECT_EQ(largeFont->width(text), large.width);
}

TEST(SdlFont, ALineCoversItsGlyphsInsideTheMeasuredBoxOnTheBaseline) {
  struct Case {
    const std::string& file;
    int pixels;
    std::string text;
    bool descends;  // has ink below the baseline
  };
  const Case cases[] = {
      {kQuicksand, 30, "Woof", false},      {kQuicksand, 30, "gjpqy", true},
      {kComfortaa, 60, "Translate", false}, {kComfortaa, 60, "gjpqy", true},
      {kComfortaa, 15, "Feed me!", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " at " + std::to_string(c.pixels));
    auto font = SdlFont::open(c.file, 0, c.pixels);
    ASSERT_TRUE(font);
    auto line = font->render(c.text);
    ASSERT_TRUE(line.surface);
    const SDL_Surface& surface = *line.surface;
    EXPECT_EQ(line.top, 0);
    EXPECT_EQ(surface.w, font->width(c.text));
    // White throughout, so that the tint alone colours it.
    for (int y = 0; y < surface.h; ++y) {
      for (int x = 0; x < surface.w; ++x) ASSERT_EQ(pixelAt(surface, x, y) & 0xFFFFFF, 0xFFFFFFu);
    }
    // Ink from a side bearing's width of either end (these start and end with a stem or a
    // bowl), and from the cap height down to the baseline, or into the descent.
    Span columns = inkColumns(surface), rows = inkRows(surface);
    const int bearing = c.pixels / 10 + 1;
    EXPECT_GE(columns.first, 0);
    EXPECT_LE(columns.first, bearing);
    EXPECT_GE(columns.last, surface.w - 1 - bearing);
    EXPECT_GT(rows.first, 0);
    EXPECT_LT(rows.first, font->ascent() / 2);
    if (c.descends) {
      EXPECT_GT(rows.last, font->ascent() - font->descent() / 2);
    } else {
      EXPECT_GE(rows.last, font->ascent() - 2);
      EXPECT_LE(rows.last, font->ascent());
    }
    // The line's box, grown only as far as a descender reaches past it.
    EXPECT_EQ(surface.h, std::max(font->height(), rows.last + 1));
  }
}

TEST(SdlFont, SpacesAddTheirAdvanceAndNoInk) {
  auto font = SdlFont::open(kQuicksand, 0, 30);
  ASSERT_TRUE(font);
  auto word = font->render("Woof");
  auto spaced = font->render("Woof   ");
  ASSERT_TRUE(word.surface && spaced.surface);
  EXPECT_GT(spaced.surface->w, word.surface->w + 10);
  EXPECT_EQ(inkColumns(*spaced.surface).last, inkColumns(*word.surface).last);
  EXPECT_EQ(font->width(""), 0);
  EXPECT_FALSE(font->render("").surface);
}

TEST(SdlFont, InkAboveTheAscentGrowsTheLineUpwardsAndKeepsTheBaseline) {
  // Comfortaa's capital accents rise past its ascent.
  auto font = SdlFont::open(kComfortaa, 0, 60);
  ASSERT_TRUE(font);
  auto plain = font->render("Et");
  auto accented = font->render("\xC3\x89t");
  ASSERT_TRUE(plain.surface && accented.surface);
  EXPECT_EQ(plain.top, 0);
  ASSERT_LT(accented.top, 0);
  EXPECT_EQ(accented.surface->h, font->height() - accented.top);
  EXPECT_EQ(inkRows(*accented.surface).first, 0);
  // The letters stand on the same baseline as the plain text's.
  EXPECT_EQ(inkRows(*accented.surface).last + accented.top, inkRows(*plain.surface).last);
}

TEST(SdlFont, DamagedTextAndMissingCharactersDrawAsTheFacesNotdef) {
  auto font = SdlFont::open(kQuicksand, 0, 30);
  ASSERT_TRUE(font);
  const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD, which the face lacks too
  struct Case {
    std::string text;
    int replaced;  // characters that read as U+FFFD
  };
  const Case cases[] = {
      {"a\xFF"
       "b",
       1},
      {"a\xC3"
       "b",
       1},
      {"a\xE2\x82"
       "b",
       1},
      {"a\xED\xA0\x80"
       "b",
       3},
      {"a\xC0\xAF"
       "b",
       2},
      {"a\xF4\x90\x80\x80"
       "b",
       4},
      {"a\xF0\x9F\x90\xB6"
       "b",
       1},  // a dog face: no glyph for it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string replaced = "a";
    for (int i = 0; i < c.replaced; ++i) replaced += kReplacement;
    replaced += "b";
    EXPECT_EQ(font->width(c.text), font->width(replaced));
    auto line = font->render(c.text);
    ASSERT_TRUE(line.surface);
    EXPECT_EQ(line.surface->w, font->width(replaced));
  }
  EXPECT_GT(font->width("a" + kReplacement + "b"), font->width("ab"));
}

TEST(SdlFont, AFileWithoutAReadableFaceOpensNoFont) {
  for (const std::string& path :
       {std::string("/nonexistent/font.ttf"), std::string(KT_SOURCE_DIR "/README.md"),
        std::string(KT_SOURCE_DIR "/resources/fonts")}) {
    EXPECT_FALSE(SdlFont::open(path, 0, 30)) << path;
  }
  EXPECT_FALSE(SdlFont::open(kQuicksand, 5, 30));  // a face the file does not hold
}

}  // namespace
