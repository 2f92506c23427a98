#include "imaging/bmp_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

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
    const uint32_t offset =
        static_cast<uint32_t>(14 + infoSize + 4 * palette.size() + pixelOffsetDelta);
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

TEST(BmpFileTest, RejectsMalformedAndHostileInput) {
  struct Case {
    const char* name;
    void (*spoil)(BmpBuilder&);
  };
  const Case cases[] = {
      {"zero width", [](BmpBuilder& b) { b.width = 0; }},
      {"negative width", [](BmpBuilder& b) { b.width = -3; }},
      {"zero height", [](BmpBuilder& b) { b.height = 0; }},
      {"minimum height", [](BmpBuilder& b) { b.height = INT32_MIN; }},
      {"huge width", [](BmpBuilder& b) { b.width = 1 << 30; }},
      {"huge height", [](BmpBuilder& b) { b.height = 70000; }},
      {"two planes", [](BmpBuilder& b) { b.planes = 2; }},
      {"16 bits", [](BmpBuilder& b) { b.bits = 16; }},
      {"0 bits", [](BmpBuilder& b) { b.bits = 0; }},
      {"rle", [](BmpBuilder& b) { b.compression = 1; }},
      {"core header", [](BmpBuilder& b) { b.infoSize = 12; }},
      {"header beyond file", [](BmpBuilder& b) { b.infoSize = 0x7FFFFFF0; }},
      {"pixels truncated", [](BmpBuilder& b) { b.pixels.pop_back(); }},
      {"offset beyond file", [](BmpBuilder& b) { b.pixelOffsetDelta = -100000; }},
      {"offset inside header", [](BmpBuilder& b) { b.pixelOffsetDelta = -20; }},
      {"palette too long",
       [](BmpBuilder& b) {
         b.bits = 1;
         b.colorsUsed = 3;
         b.palette.assign(3, 0);
       }},
      {"palette count overflows",
       [](BmpBuilder& b) {
         b.bits = 8;
         b.colorsUsed = 0xFFFFFFFF;
       }},
      {"palette missing",
       [](BmpBuilder& b) {
         b.bits = 8;
         b.colorsUsed = 0;  // 256 entries expected, none present
       }},
  };
  for (const Case& c : cases) {
    BmpBuilder b = TrueColour(false);
    c.spoil(b);
    const std::vector<uint8_t> bytes = b.Build();
    EXPECT_TRUE(DecodeBmp(bytes.data(), bytes.size()).IsNull()) << c.name;
  }
  const std::vector<uint8_t> good = TrueColour(false).Build();
  for (std::size_t cut = 0; cut < good.size(); ++cut) {
    EXPECT_TRUE(DecodeBmp(good.data(), cut).IsNull()) << "cut at " << cut;
  }
  std::vector<uint8_t> badMagic = good;
  badMagic[1] = 'A';
  EXPECT_TRUE(DecodeBmp(badMagic.data(), badMagic.size()).IsNull());
  EXPECT_TRUE(DecodeBmp(nullptr, 100).IsNull());
  EXPECT_FALSE(DecodeBmp(good.data(), good.size()).IsNull());
}

class BmpFileIoTest : public ::testing::Test {
 protected:
  std::filesystem::path Temp(const char* name) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("morvane_bmp_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    dirs_.push_back(dir);
    return dir / name;
  }
  void TearDown() override {
    for (const auto& dir : dirs_) std::filesystem::remove_all(dir);
  }
  std::vector<std::filesystem::path> dirs_;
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
  EXPECT_TRUE(LoadBmpFile(Temp("absent.bmp").string()).IsNull());
  const std::string junk = Temp("junk.bmp").string();
  std::ofstream(junk) << "not a bitmap at all, but long enough to have a header...........";
  EXPECT_TRUE(LoadBmpFile(junk).IsNull());
}

}  // namespace
}  // namespace morvane
