#include "tests/e2e_linux/png_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace morvane::e2e {
namespace {

uint32_t BigEndian(const std::vector<uint8_t>& bytes, size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
         (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

// Saves a picture, reads the file back by hand and checks the size, every chunk's checksum and
// every pixel's red, green and blue.
TEST(SavePng, WritesAPictureThatReadsBackExactly) {
  for (const auto& [w, h] : std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {5, 3}, {37, 20}}) {
    Bitmap picture = Bitmap::Create(w, h, 24);
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) {
        picture.SetPixel(x, y,
                         MakeColor(static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 11),
                                   static_cast<uint8_t>(200 - x - y)));
      }
    }
    const std::string path = ::testing::TempDir() + "/png_file_test.png";
    ASSERT_TRUE(SavePng(picture, path));
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GT(file.size(), 8u);
    ASSERT_TRUE(std::equal(signature.begin(), signature.end(), file.begin()));

    std::vector<uint8_t> packed;
    size_t at = 8;
    bool ended = false;
    while (at + 12 <= file.size() && !ended) {
      const uint32_t length = BigEndian(file, at);
      ASSERT_LE(at + 12 + length, file.size());
      const std::string type(file.begin() + static_cast<long>(at) + 4,
                             file.begin() + static_cast<long>(at) + 8);
      EXPECT_EQ(crc32(0L, file.data() + at + 4, length + 4), BigEndian(file, at + 8 + length))
          << type;
      if (type == "IHDR") {
        EXPECT_EQ(BigEndian(file, at + 8), static_cast<uint32_t>(w));
        EXPECT_EQ(BigEndian(file, at + 12), static_cast<uint32_t>(h));
        EXPECT_EQ(file[at + 16], 8);  // bits per channel
        EXPECT_EQ(file[at + 17], 2);  // RGB
      } else if (type == "IDAT") {
        packed.insert(packed.end(), file.begin() + static_cast<long>(at) + 8,
                      file.begin() + static_cast<long>(at + 8 + length));
      }
      ended = type == "IEND";
      at += 12 + length;
    }
    EXPECT_TRUE(ended);
    std::vector<uint8_t> raw(static_cast<size_t>(h) * (1 + static_cast<size_t>(w) * 3));
    uLongf rawSize = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &rawSize, packed.data(), packed.size()), Z_OK);
    ASSERT_EQ(rawSize, raw.size());
    for (int32_t y = 0; y < h; ++y) {
      const uint8_t* row = raw.data() + static_cast<size_t>(y) * (1 + w * 3);
      EXPECT_EQ(row[0], 0) << "filter of row " << y;
      for (int32_t x = 0; x < w; ++x) {
        const Color c = picture.GetPixel(x, y);
        EXPECT_EQ(MakeColor(row[1 + x * 3], row[2 + x * 3], row[3 + x * 3]), c) << x << "," << y;
      }
    }
  }
}

TEST(SavePng, RefusesANullPictureAndAnUnwritablePath) {
  EXPECT_FALSE(SavePng(Bitmap(), ::testing::TempDir() + "/never.png"));
  EXPECT_FALSE(SavePng(Bitmap::Create(2, 2, 24), "/nonexistent-dir/x.png"));
}

}  // namespace
}  // namespace morvane::e2e
