// The PNG writer: every file read back by hand (signature, chunk checksums, header) and unpacked
// with zlib, for both deflates and every pixel layout.
#include "imaging/png_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "imaging/png_zlib.h"
#include "tests/common/scratch_folder.h"

namespace morvane {
namespace {

uint32_t BigEndian(const std::vector<uint8_t>& bytes, size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
         (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

struct Decoded {
  uint32_t width = 0, height = 0;
  int colourType = -1;
  std::vector<uint8_t> raw;  // the rows with their filter bytes
};

// Walks the chunks, checks each checksum, and unpacks the image data into `expectedRawSize` bytes.
Decoded Decode(const std::vector<uint8_t>& file, size_t expectedRawSize) {
  Decoded out;
  const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_GT(file.size(), 8u);
  if (file.size() <= 8) return out;
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), file.begin()));
  std::vector<uint8_t> packed;
  size_t at = 8;
  bool ended = false;
  while (at + 12 <= file.size() && !ended) {
    const uint32_t length = BigEndian(file, at);
    EXPECT_LE(at + 12 + length, file.size());
    if (at + 12 + length > file.size()) return out;
    const std::string type(file.begin() + static_cast<long>(at) + 4,
                           file.begin() + static_cast<long>(at) + 8);
    EXPECT_EQ(crc32(0L, file.data() + at + 4, length + 4), BigEndian(file, at + 8 + length))
        << type;
    if (type == "IHDR") {
      out.width = BigEndian(file, at + 8);
      out.height = BigEndian(file, at + 12);
      EXPECT_EQ(file[at + 16], 8);  // bits per channel
      out.colourType = file[at + 17];
    } else if (type == "IDAT") {
      packed.insert(packed.end(), file.begin() + static_cast<long>(at) + 8,
                    file.begin() + static_cast<long>(at + 8 + length));
    }
    ended = type == "IEND";
    at += 12 + length;
  }
  EXPECT_TRUE(ended);
  out.raw.resize(expectedRawSize);
  uLongf rawSize = expectedRawSize;
  EXPECT_EQ(uncompress(out.raw.data(), &rawSize, packed.data(), packed.size()), Z_OK);
  EXPECT_EQ(rawSize, expectedRawSize);
  return out;
}

struct DeflateCase {
  const char* name;
  PngDeflate deflate;
};

const std::vector<DeflateCase>& Deflates() {
  static const std::vector<DeflateCase> cases = {{"stored", StoredDeflate}, {"zlib", ZlibDeflate}};
  return cases;
}

// Saves pictures of several sizes (one wider than a stored block's 65535 bytes) and compares every
// pixel's red, green and blue.
TEST(SavePng, WritesABitmapThatReadsBackExactly) {
  testing_support::ScratchFolder folder;
  for (const DeflateCase& d : Deflates()) {
    for (const auto& [w, h] : std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {5, 3}, {300, 90}}) {
      SCOPED_TRACE(std::string(d.name) + " " + std::to_string(w) + "x" + std::to_string(h));
      Bitmap picture = Bitmap::Create(w, h, 24);
      for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
          picture.SetPixel(x, y,
                           MakeColor(static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 11),
                                     static_cast<uint8_t>(200 - x - y)));
        }
      }
      const std::string path = folder.File("picture.png");
      ASSERT_TRUE(SavePng(picture, path, d.deflate));
      const std::string bytes = testing_support::ReadBytes(path);
      const Decoded png = Decode(std::vector<uint8_t>(bytes.begin(), bytes.end()),
                                 static_cast<size_t>(h) * (1 + static_cast<size_t>(w) * 3));
      EXPECT_EQ(png.width, static_cast<uint32_t>(w));
      EXPECT_EQ(png.height, static_cast<uint32_t>(h));
      EXPECT_EQ(png.colourType, 2);  // RGB
      for (int32_t y = 0; y < h && !png.raw.empty(); ++y) {
        const uint8_t* row = png.raw.data() + static_cast<size_t>(y) * (1 + w * 3);
        EXPECT_EQ(row[0], 0) << "filter of row " << y;
        for (int32_t x = 0; x < w; ++x) {
          ASSERT_EQ(MakeColor(row[1 + x * 3], row[2 + x * 3], row[3 + x * 3]),
                    picture.GetPixel(x, y))
              << x << "," << y;
        }
      }
    }
  }
}

// Each layout of the pixels handed over: how many channels the file gets and where each byte goes.
TEST(EncodePng, WritesEachPixelLayoutInPngOrder) {
  const struct {
    PngPixels layout;
    std::vector<uint8_t> pixels;  // 2 x 1
    int colourType;
    std::vector<uint8_t> row;  // filter byte, then the file's channels
  } cases[] = {
      {PngPixels::kRgb, {1, 2, 3, 4, 5, 6}, 2, {0, 1, 2, 3, 4, 5, 6}},
      {PngPixels::kRgba, {1, 2, 3, 0, 4, 5, 6, 255}, 6, {0, 1, 2, 3, 0, 4, 5, 6, 255}},
      {PngPixels::kBgrx, {3, 2, 1, 99, 6, 5, 4, 99}, 2, {0, 1, 2, 3, 4, 5, 6}},
  };
  for (const DeflateCase& d : Deflates()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(d.name) + " colour type " + std::to_string(c.colourType));
      const Decoded png = Decode(EncodePng(2, 1, c.layout, c.pixels, d.deflate), c.row.size());
      EXPECT_EQ(png.colourType, c.colourType);
      EXPECT_EQ(png.raw, c.row);
    }
  }
}

TEST(EncodePng, RefusesWhatItCannotWrite) {
  EXPECT_TRUE(EncodePng(0, 1, PngPixels::kRgb, {1, 2, 3}).empty());
  EXPECT_TRUE(EncodePng(2, 1, PngPixels::kRgb, {1, 2, 3}).empty());  // pixels too short
  EXPECT_TRUE(EncodePng(1, 1, PngPixels::kRgb, {1, 2, 3}, [](const std::vector<uint8_t>&) {
                return std::vector<uint8_t>{};
              }).empty());  // the deflate failed
  testing_support::ScratchFolder folder;
  EXPECT_FALSE(SavePng(Bitmap(), folder.File("never.png")));
  EXPECT_FALSE(SavePng(Bitmap::Create(2, 2, 24), folder.File("missing/x.png")));
  EXPECT_EQ(folder.Entries().size(), 0u);
}

}  // namespace
}  // namespace morvane
