// One bitmap resource of the application: its numeric id, the rest of its file name and its
// picture. The file is resources/bitmaps/<id>_<name>.bmp.
#pragma once

#include <cstdint>
#include <string>

#include "imaging/bitmap.h"

namespace morvane::pictures {

struct ResourceBitmap {
  uint16_t id = 0;
  std::string name;
  Bitmap bitmap;
};

}  // namespace morvane::pictures
