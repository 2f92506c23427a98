#include "imaging/bmp_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/common/scratch_folder.h"

namespace morvane {
namespace {

// Builds .bmp bytes field by field, so that each test can spoil exactly one field.
struct BmpBuilder {
  int32_t width = 3;
  int32_t height = 2;  // negative: top-down
  uint16_t planes = 1;
  uint16_t bits = 24;
  uint32_t compression = 0;
  uint32_t infoSize = 40;
  uint32_t colorsUsed = 0;
  std::vector<Color> palette;
  // Bit-field masks (red, green, blue[, alpha]): inside a header of 52 bytes or more, else right
  // behind it.
  std::vector<uint32_t> masks;
  std::vector<uint8_t> pixels;   // stored rows, already padded
  int64_t pixelOffsetDelta = 0;  // only ever made negative: the offset then lies

  std::vector<uint8_t> Build() const {
    std::vector<uint8_t> out;
    auto put32 = [&out](uint32_t v) {
      for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&out](uint16_t v) {
      out.push_back(static_cast<uint8_t>(v));
      out.push_back(static_cast<uint8_t>(v >> 8));
    };
    const std::size_t masksBehind = infoSize < 52 ? 4 * masks.size() : 0;
    const uint32_t offset =
        static_cast<uint32_t>(14 + infoSize + masksBehind + 4 * palette.size() + pixelOffsetDelta);
    out.push_back('B');
    out.push_back('M');
    put32(static_cast<uint32_t>(offset + pixels.size()));
    put32(0);
    put32(offset);
    put32(infoSize);
    put32(static_cast<uint32_t>(width));
    put32(static_cast<uint32_t>(height));
    put16(planes);
    put16(bits);
    put32(compression);
    put32(static_cast<uint32_t>(pixels.size()));
    put32(3780);
    put32(3780);
    put32(colorsUsed);
    put32(0);
    out.resize(14 + std::min<uint32_t>(infoSize, 124), 0);  // a larger size is a lie
    for (std::size_t i = 0; i < masks.size(); ++i) {
      if (infoSize >= 52) {
        for (int k = 0; k < 4; ++k) out[54 + 4 * i + k] = static_cast<uint8_t>(masks[i] >> (8 * k));
      } else {
        put32(masks[i]);
      }
    }
    for (Color c : palette) {
      out.push_back(BlueOf(c));
      out.push_back(GreenOf(c));
      out.push_back(RedOf(c));
      out.push_back(0);
    }
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
  }
};

// 3 x 2, 24-bit: stored rows are 12 bytes each.
BmpBuilder TrueColour(bool topDown) {
  BmpBuilder b;
  b.height = topDown ? -2 : 2;
  // First stored row: blue, green, red of pixels 0..2, then padding.
  b.pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 0, 0};
  return b;
}

TEST(BmpFileTest, DecodesTwentyFourBitBottomUpAndTopDown) {
  for (bool topDown : {false, true}) {
    const std::vector<uint8_t> bytes = TrueColour(topDown).Build();
    const Bitmap bitmap = DecodeBmp(bytes.data(), bytes.size());
    ASSERT_FALSE(bitmap.IsNull());
    EXPECT_EQ(bitmap.BitsPerPixel(), 24);
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Height(), 2);
    const int32_t firstStoredRow = topDown ? 0 : 1;
    EXPECT_EQ(bitmap.GetPixel(0, firstStoredRow), MakeColor(3, 2, 1));
    EXPECT_EQ(bitmap.GetPixel(2, 1 - firstStoredRow), MakeColor(19, 18, 17));
  }
}

TEST(BmpFileTest, DecodesPaletteDepths) {
  BmpBuilder b;
  b.width = 10;
  b.height = 1;
  b.bits = 1;
  b.palette = {MakeColor(0, 0, 128), MakeColor(255, 255, 255)};
  b.pixels = {0b10000001, 0b01000000, 0, 0};
  std::vector<uint8_t> bytes = b.Build();
  Bitmap mono = DecodeBmp(bytes.data(), bytes.size());
  ASSERT_EQ(mono.BitsPerPixel(), 1);
  ASSERT_EQ(mono.Palette().size(), 2u);
  EXPECT_EQ(mono.GetPixel(0, 0), MakeColor(255, 255, 255));
  EXPECT_EQ(mono.GetPixel(1, 0), MakeColor(0, 0, 128));
  EXPECT_EQ(mono.GetPixel(7, 0), MakeColor(255, 255, 255));
  EXPECT_EQ(mono.GetPixel(9, 0), MakeColor(255, 255, 255));

  b.bits = 4;
  b.width = 3;
  b.colorsUsed = 3;  // a short palette: the rest is black
  b.palette = {MakeColor(1, 1, 1), MakeColor(2, 2, 2), MakeColor(3, 3, 3)};
  b.pixels = {0x21, 0x50, 0, 0};
  bytes = b.Build();
  Bitmap four = DecodeBmp(bytes.data(), bytes.size());
  ASSERT_EQ(four.BitsPerPixel(), 4);
  EXPECT_EQ(four.Palette().size(), 16u);
  EXPECT_EQ(four.GetPixel(0, 0), MakeColor(3, 3, 3));
  EXPECT_EQ(four.GetPixel(1, 0), MakeColor(2, 2, 2));
  EXPECT_EQ(four.GetPixel(2, 0), 0u);  // index 5 is not in the file's palette

  b.bits = 8;
  b.colorsUsed = 0;
  b.palette.assign(256, 0);
  b.palette[200] = MakeColor(9, 8, 7);
  b.pixels = {200, 0, 200, 0};
  bytes = b.Build();
  Bitmap eight = DecodeBmp(bytes.data(), bytes.size());
  ASSERT_EQ(eight.BitsPerPixel(), 8);
  EXPECT_EQ(eight.GetPixel(2, 0), MakeColor(9, 8, 7));
}

// 32-bit pixels with bit fields, as screenshot tools save them: blue, green, red, alpha bytes.
BmpBuilder BitFieldColour(uint32_t infoSize) {
  BmpBuilder b;
  b.width = 2;
  b.height = -1;
  b.bits = 32;
  b.compression = 3;
  b.infoSize = infoSize;
  b.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
  b.pixels = {10, 20, 30, 255, 40, 50, 60, 128};
  return b;
}

TEST(BmpFileTest, DecodesBitFieldsAndSixteenBits) {
  for (const uint32_t infoSize : {40u, 56u, 108u, 124u}) {
    const std::vector<uint8_t> bytes = BitFieldColour(infoSize).Build();
    std::string why;
    const Bitmap bitmap = DecodeBmp(bytes.data(), bytes.size(), &why);
    ASSERT_FALSE(bitmap.IsNull()) << infoSize << ": " << why;
    EXPECT_EQ(bitmap.BitsPerPixel(), 32);
    EXPECT_EQ(bitmap.GetPixel(0, 0), MakeColor(30, 20, 10)) << infoSize;
    EXPECT_EQ(bitmap.GetPixel(1, 0), MakeColor(60, 50, 40)) << infoSize;
    EXPECT_EQ(bitmap.Row(0)[3], 0) << "the unused byte stays 0";
  }
  // Masks in another order: red in the low byte.
  BmpBuilder swapped = BitFieldColour(40);
  swapped.masks = {0x000000FF, 0x0000FF00, 0x00FF0000};
  std::vector<uint8_t> bytes = swapped.Build();
  EXPECT_EQ(DecodeBmp(bytes.data(), bytes.size()).GetPixel(0, 0), MakeColor(10, 20, 30));

  // 16 bits: 5-6-5 through bit fields, and 5-5-5 without them.
  BmpBuilder b;
  b.width = 2;
  b.height = 1;
  b.bits = 16;
  b.compression = 3;
  b.masks = {0xF800, 0x07E0, 0x001F};
  b.pixels = {0xFF, 0xFF, 0x1F, 0x00};  // white, then full blue
  bytes = b.Build();
  Bitmap sixteen = DecodeBmp(bytes.data(), bytes.size());
  ASSERT_EQ(sixteen.BitsPerPixel(), 32);
  EXPECT_EQ(sixteen.GetPixel(0, 0), MakeColor(255, 255, 255));
  EXPECT_EQ(sixteen.GetPixel(1, 0), MakeColor(0, 0, 255));
  b.compression = 0;
  b.masks.clear();
  b.pixels = {0x00, 0x7C, 0xE0, 0x03};  // full red, then full green
  bytes = b.Build();
  sixteen = DecodeBmp(bytes.data(), bytes.size());
  EXPECT_EQ(sixteen.GetPixel(0, 0), MakeColor(255, 0, 0));
  EXPECT_EQ(sixteen.GetPixel(1, 0), MakeColor(0, 255, 0));
}

// Every refusal says why, in words a user can act on.
TEST(BmpFileTest, RejectsMalformedAndHostileInputSayingWhy) {
  struct Case {
    const char* name;
    void (*spoil)(BmpBuilder&);
    const char* reason;  // a part of the reason given
  };
  const Case cases[] = {
      {"zero width", [](BmpBuilder& b) { b.width = 0; }, "malformed: 0 x 2 pixels"},
      {"negative width", [](BmpBuilder& b) { b.width = -3; }, "malformed: -3 x 2"},
      {"zero height", [](BmpBuilder& b) { b.height = 0; }, "malformed: 3 x 0"},
      {"minimum height", [](BmpBuilder& b) { b.height = INT32_MIN; }, "too large"},
      {"huge width", [](BmpBuilder& b) { b.width = 1 << 30; }, "too large: 1073741824 x 2"},
      {"huge height", [](BmpBuilder& b) { b.height = 70000; }, "at most 16384 on a side"},
      {"two planes", [](BmpBuilder& b) { b.planes = 2; }, "2 planes"},
      {"2 bits", [](BmpBuilder& b) { b.bits = 2; }, "unsupported: 2 bits per pixel"},
      {"0 bits", [](BmpBuilder& b) { b.bits = 0; }, "unsupported: 0 bits per pixel"},
      {"rle", [](BmpBuilder& b) { b.compression = 1; }, "unsupported compression 1 (RLE8"},
      {"png", [](BmpBuilder& b) { b.compression = 5; }, "(PNG"},
      {"bit fields on 24 bits", [](BmpBuilder& b) { b.compression = 3; }, "bit fields with 24"},
      {"bad mask",
       [](BmpBuilder& b) {
         b = BitFieldColour(40);
         b.masks[1] = 0x00F0F000;
       },
       "mask 0xF0F000"},
      {"masks missing",
       [](BmpBuilder& b) {
         b = BitFieldColour(40);
         b.masks.clear();
         b.pixels.clear();
       },
       "masks are missing"},
      {"core header", [](BmpBuilder& b) { b.infoSize = 12; }, "header of 12 bytes"},
      {"header beyond file", [](BmpBuilder& b) { b.infoSize = 0x7FFFFFF0; }, "truncated"},
      {"pixels truncated", [](BmpBuilder& b) { b.pixels.pop_back(); }, "truncated: 3 x 2 pixels"},
      {"offset beyond file", [](BmpBuilder& b) { b.pixelOffsetDelta = -100000; }, "truncated"},
      {"offset inside header", [](BmpBuilder& b) { b.pixelOffsetDelta = -20; }, "inside the"},
      {"palette too long",
       [](BmpBuilder& b) {
         b.bits = 1;
         b.colorsUsed = 3;
         b.palette.assign(3, 0);
       },
       "palette of 3 colours for 1 bits"},
      {"palette count overflows",
       [](BmpBuilder& b) {
         b.bits = 8;
         b.colorsUsed = 0xFFFFFFFF;
       },
       "malformed: a palette"},
      {"palette missing",
       [](BmpBuilder& b) {
         b.bits = 8;
         b.colorsUsed = 0;  // 256 entries expected, none present
       },
       "truncated: its palette of 256"},
  };
  for (const Case& c : cases) {
    BmpBuilder b = TrueColour(false);
    c.spoil(b);
    const std::vector<uint8_t> bytes = b.Build();
    std::string why;
    EXPECT_TRUE(DecodeBmp(bytes.data(), bytes.size(), &why).IsNull()) << c.name;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
  }
  const std::vector<uint8_t> good = TrueColour(false).Build();
  for (std::size_t cut = 0; cut < good.size(); ++cut) {
    std::string why;
    EXPECT_TRUE(DecodeBmp(good.data(), cut, &why).IsNull()) << "cut at " << cut;
    EXPECT_FALSE(why.empty()) << "cut at " << cut;
    if (cut >= 2) {
      EXPECT_NE(why.find("truncated"), std::string::npos) << cut << ": " << why;
    }
  }
  std::vector<uint8_t> badMagic = good;
  badMagic[1] = 'A';
  std::string why;
  EXPECT_TRUE(DecodeBmp(badMagic.data(), badMagic.size(), &why).IsNull());
  EXPECT_NE(why.find("not a BMP file"), std::string::npos) << why;
  EXPECT_TRUE(DecodeBmp(nullptr, 100).IsNull());
  EXPECT_FALSE(DecodeBmp(good.data(), good.size()).IsNull());
}

class BmpFileIoTest : public ::testing::Test {
 protected:
  std::filesystem::path Temp(const char* name) const { return scratch_.Path() / name; }
  testing_support::ScratchFolder scratch_;
};

TEST_F(BmpFileIoTest, SaveBmp24RoundTripsEveryDepthAsTwentyFourBit) {
  for (int bits : {1, 4, 8, 24, 32}) {
    Bitmap source = Bitmap::Create(7, 3, bits);
    if (bits <= 8) source.Palette()[1] = MakeColor(40, 50, 60);
    source.SetPixel(6, 0, MakeColor(40, 50, 60));
    source.SetPixel(0, 2, MakeColor(40, 50, 60));
    const std::string path = Temp("out.bmp").string();
    ASSERT_TRUE(SaveBmp24(source, path)) << bits;
    EXPECT_EQ(std::filesystem::file_size(path), 14u + 40u + 24u * 3u);
    const Bitmap back = LoadBmpFile(path);
    ASSERT_EQ(back.BitsPerPixel(), 24) << bits;
    ASSERT_EQ(back.Width(), 7);
    ASSERT_EQ(back.Height(), 3);
    for (int32_t y = 0; y < 3; ++y) {
      for (int32_t x = 0; x < 7; ++x) {
        ASSERT_EQ(back.GetPixel(x, y), source.GetPixel(x, y)) << bits << " " << x << "," << y;
      }
    }
  }
}

TEST_F(BmpFileIoTest, FailuresAreReported) {
  EXPECT_FALSE(SaveBmp24(Bitmap(), Temp("null.bmp").string()));
  EXPECT_FALSE(SaveBmp24(Bitmap::Create(1, 1), (Temp("x") / "missing" / "a.bmp").string()));
  std::string why;
  EXPECT_TRUE(LoadBmpFile(Temp("absent.bmp").string(), &why).IsNull());
  EXPECT_NE(why.find("cannot open it"), std::string::npos) << why;
  const std::string junk = Temp("junk.bmp").string();
  std::ofstream(junk) << "not a bitmap at all, but long enough to have a header...........";
  EXPECT_TRUE(LoadBmpFile(junk, &why).IsNull());
  EXPECT_NE(why.find("not a BMP file"), std::string::npos) << why;
  const std::string empty = Temp("empty.bmp").string();
  std::ofstream{empty};
  EXPECT_TRUE(LoadBmpFile(empty, &why).IsNull());
  EXPECT_EQ(why, "empty file");
  EXPECT_TRUE(LoadBmpFile(Temp("folder").parent_path().string(), &why).IsNull());
  EXPECT_EQ(why, "a folder, not a file");
}

}  // namespace
}  // namespace morvane
