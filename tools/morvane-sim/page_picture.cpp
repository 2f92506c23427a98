#include "tools/morvane-sim/page_picture.h"

#include "imaging/bitmap.h"
#include "imaging/bmp_file.h"

namespace morvane {

bool SavePagePicture(SimPlatform& desktop, const SimBrowser& browser, const std::string& path) {
  const SimScreen& screen = desktop.ComposedScreen();
  const Rect area = browser.PageArea();
  Bitmap picture = Bitmap::Create(area.Width(), area.Height(), 32);
  if (picture.IsNull()) return false;
  for (int32_t y = 0; y < picture.Height(); ++y) {
    for (int32_t x = 0; x < picture.Width(); ++x) {
      picture.SetPixel(x, y, screen.GetPixel(area.left + x, area.top + y));
    }
  }
  return SaveBmp24(picture, path);
}

}  // namespace morvane
