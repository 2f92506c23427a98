// The main window's pictures, the icons and the start-up sound: the skin leaves every status cell
// and button place where the window draws them, the images carry their states, and the icon and
// sound files are well formed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

#include "imaging/capture.h"
#include "tools/make-pictures/chime.h"
#include "tools/make-pictures/window_skin.h"

namespace morvane::pictures {
namespace {

int MaxChannel(Color c) {
  return std::max({RedOf(c), GreenOf(c), BlueOf(c)});
}

// The status cells for a client area of w x h, as the window lays them out.
std::vector<InclusiveRect> StatusCells(int32_t w, int32_t h) {
  return {{9, h - 20, w - 75, h - 3},           {w - 59, h - 19, w, h - 4},
          {w - 218, h - 137, w - 116, h - 124}, {w - 115, h - 138, w - 5, h - 125},
          {w - 218, h - 121, w - 116, h - 106}, {w - 115, h - 123, w - 5, h - 108}};
}

TEST(WindowSkin, StatusCellsLieOnDarkGroundForWhiteText) {
  const Bitmap skin = LoadResourceBitmap(156);
  ASSERT_EQ(skin.Width(), kSkinWidth);
  const std::vector<InclusiveRect> cells = StatusCells(kSkinWidth, kSkinHeight);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const InclusiveRect& cell = cells[i];
    for (int32_t y = cell.top; y <= cell.bottom; ++y) {
      for (int32_t x = cell.left; x <= std::min(cell.right, kSkinWidth - 1); ++x) {
        ASSERT_LT(MaxChannel(skin.GetPixel(x, y)), 80) << "cell " << i << " at " << x << "," << y;
      }
    }
  }
  // Cells 2 to 5 on the statistics bar, 0 and 1 on the status strip, which stays in view when the
  // window is collapsed.
  for (std::size_t i = 2; i < 6; ++i) {
    EXPECT_GE(cells[i].top, kStatisticsBar.top) << i;
    EXPECT_LE(cells[i].bottom, kStatisticsBar.bottom) << i;
  }
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_GE(cells[i].top, kStatusStrip.top) << i;
    EXPECT_LE(cells[i].bottom, kStatusStrip.bottom) << i;
  }
  EXPECT_GT(kStatusStrip.top, kCollapseOffset);
}

TEST(WindowSkin, ButtonPlacesAndDisplayPanelFit) {
  const Bitmap skin = LoadResourceBitmap(156);
  // The board display (at (8,11) in the window) draws its board picture from (1,6) on, at most
  // 210 x 160, white transparent: the panel behind it is a light screen.
  for (int32_t y = 17; y < 17 + 160; ++y) {
    for (int32_t x = 9; x < 9 + 210; ++x) {
      ASSERT_GT(MaxChannel(skin.GetPixel(x, y)), 200) << x << "," << y;
    }
  }
  for (const Point& p : kButtonPlaces) {
    // Inside the part of the skin shown collapsed, clear of the panel and the strip, and framed by
    // a dark well.
    EXPECT_GE(p.y, kCollapseOffset);
    EXPECT_GT(p.y, kStatisticsBar.bottom);
    EXPECT_LT(p.y + kButtonHeight - 1, kStatusStrip.top);
    EXPECT_LE(p.x + kButtonWidth, kSkinWidth - 1);
    EXPECT_LT(MaxChannel(skin.GetPixel(p.x + 40, p.y - 1)), 30);
  }
}

TEST(WindowButtons, EachButtonHasFourDistinctStatesOnTheWellColour) {
  const uint16_t sets[6][4] = {{150, 151, 152, 164}, {153, 154, 155, 159}, {144, 145, 146, 162},
                               {147, 148, 149, 163}, {138, 139, 140, 160}, {141, 142, 143, 161}};
  const Bitmap skin = LoadResourceBitmap(156);
  const Color well = skin.GetPixel(kButtonPlaces[0].x - 1, kButtonPlaces[0].y + 17);
  std::set<std::vector<Color>> all;
  for (const auto& set : sets) {
    for (uint16_t id : set) {
      const Bitmap b = LoadResourceBitmap(id);
      ASSERT_EQ(b.Width(), kButtonWidth) << id;
      std::vector<Color> pixels;
      for (int32_t y = 0; y < b.Height(); ++y) {
        for (int32_t x = 0; x < b.Width(); ++x) pixels.push_back(b.GetPixel(x, y));
      }
      EXPECT_TRUE(all.insert(pixels).second) << id << " repeats another image";
      // The rounded corners show the well around the button.
      EXPECT_EQ(b.GetPixel(0, 0), well) << id;
    }
  }
}

TEST(HintMarker, IsARedTriangleOnWhitePointingDown) {
  const Bitmap marker = LoadResourceBitmap(158);
  const Color white = MakeColor(255, 255, 255);
  EXPECT_EQ(marker.GetPixel(0, 0), white);
  EXPECT_EQ(marker.GetPixel(22, 22), white);
  auto redWidth = [&](int32_t y) {
    int n = 0;
    for (int32_t x = 0; x < 23; ++x) {
      const Color c = marker.GetPixel(x, y);
      n += c != white && RedOf(c) > GreenOf(c) + 60;
    }
    return n;
  };
  EXPECT_GT(redWidth(4), 15);
  EXPECT_GT(redWidth(10), redWidth(16));
  EXPECT_GT(redWidth(16), 0);
  EXPECT_EQ(redWidth(22), 0);
}

std::vector<uint8_t> ReadCommitted(const std::string& path) {
  std::ifstream in(std::string(MORVANE_SOURCE_DIR) + "/" + path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

uint32_t U32(const std::vector<uint8_t>& d, std::size_t at) {
  return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<uint32_t>(d[at + 3]) << 24);
}
uint32_t U16(const std::vector<uint8_t>& d, std::size_t at) {
  return d[at] | (d[at + 1] << 8);
}

// Each icon file holds a 32 and a 16 pixel image of 32-bit colour whose mask agrees with its
// alpha, transparent in a corner and opaque in the middle.
TEST(Icons, AreValidIconFilesWithBothSizes) {
  for (const char* path : {"resources/icons/128_morvane.ico", "resources/icons/133_play.ico",
                           "resources/icons/134_browse.ico"}) {
    const std::vector<uint8_t> d = ReadCommitted(path);
    ASSERT_GE(d.size(), 6u) << path;
    EXPECT_EQ(U16(d, 0), 0u);
    EXPECT_EQ(U16(d, 2), 1u);
    ASSERT_EQ(U16(d, 4), 2u) << path;
    for (std::size_t i = 0; i < 2; ++i) {
      const std::size_t entry = 6 + 16 * i;
      const uint32_t size = d[entry];
      EXPECT_EQ(size, i == 0 ? 32u : 16u);
      EXPECT_EQ(U16(d, entry + 6), 32u);
      const uint32_t bytes = U32(d, entry + 8);
      const uint32_t offset = U32(d, entry + 12);
      ASSERT_LE(offset + bytes, d.size()) << path;
      EXPECT_EQ(U32(d, offset), 40u);
      EXPECT_EQ(U32(d, offset + 4), size);
      EXPECT_EQ(U32(d, offset + 8), size * 2);
      const uint32_t maskStride = (size + 31) / 32 * 4;
      EXPECT_EQ(bytes, 40 + size * size * 4 + maskStride * size);
      auto alpha = [&](uint32_t x, uint32_t y) {  // y from the top
        return d[offset + 40 + ((size - 1 - y) * size + x) * 4 + 3];
      };
      auto masked = [&](uint32_t x, uint32_t y) {
        const std::size_t row = offset + 40 + size * size * 4 + (size - 1 - y) * maskStride;
        return (d[row + x / 8] & (0x80 >> (x % 8))) != 0;
      };
      for (uint32_t y = 0; y < size; ++y) {
        for (uint32_t x = 0; x < size; ++x) {
          ASSERT_EQ(masked(x, y), alpha(x, y) == 0) << path << " " << x << "," << y;
        }
      }
      EXPECT_EQ(alpha(0, 0), 0) << path;
      EXPECT_EQ(alpha(size / 2, size / 2), 255) << path;
    }
  }
}

// A short chime: canonical 16-bit mono PCM, about half a second, starting and ending in silence,
// loud enough to hear and never clipped.
TEST(StartupSound, IsAShortCleanChime) {
  const std::vector<uint8_t> d = ReadCommitted("resources/sounds/Tamsel.wav");
  ASSERT_GE(d.size(), 44u);
  EXPECT_EQ(std::string(d.begin(), d.begin() + 4), "RIFF");
  EXPECT_EQ(U32(d, 4), d.size() - 8);
  EXPECT_EQ(std::string(d.begin() + 8, d.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(U32(d, 16), 16u);
  EXPECT_EQ(U16(d, 20), 1u);  // PCM
  EXPECT_EQ(U16(d, 22), 1u);  // mono
  const uint32_t rate = U32(d, 24);
  EXPECT_EQ(U32(d, 28), rate * 2);
  EXPECT_EQ(U16(d, 32), 2u);
  EXPECT_EQ(U16(d, 34), 16u);
  EXPECT_EQ(std::string(d.begin() + 36, d.begin() + 40), "data");
  const uint32_t bytes = U32(d, 40);
  ASSERT_EQ(bytes + 44, d.size());
  const double seconds = bytes / 2.0 / rate;
  EXPECT_GE(seconds, 0.4);
  EXPECT_LE(seconds, 0.7);
  std::vector<int> samples;
  for (std::size_t at = 44; at + 1 < d.size(); at += 2) {
    samples.push_back(static_cast<int16_t>(U16(d, at)));
  }
  int peak = 0;
  for (int s : samples) peak = std::max(peak, std::abs(s));
  EXPECT_GT(peak, 32767 * 3 / 10);
  EXPECT_LT(peak, 32767 * 9 / 10);
  EXPECT_EQ(samples.front(), 0);
  EXPECT_EQ(samples.back(), 0);
  // Still sounding at the middle: a chime, not a click.
  int middle = 0;
  for (std::size_t i = samples.size() / 2; i < samples.size() / 2 + 200; ++i) {
    middle = std::max(middle, std::abs(samples[i]));
  }
  EXPECT_GT(middle, peak / 20);
  EXPECT_EQ(EncodeWav(SynthesiseChime(), kChimeSampleRate), d);
}

}  // namespace
}  // namespace morvane::pictures
