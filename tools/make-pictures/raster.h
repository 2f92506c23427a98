// Turning the practice game's framebuffers into bitmaps: whole pages and cuts of them.
#pragma once

#include "imaging/bitmap.h"
#include "platform/geometry.h"
#include "practice/framebuffer.h"

namespace morvane::pictures {

// A 24-bit copy of the framebuffer, as a screen capture of the page would hold it.
Bitmap ToBitmap(const practice::Framebuffer& fb);
// `rect` of the framebuffer as a 24-bit bitmap.
Bitmap Cut(const practice::Framebuffer& fb, const InclusiveRect& rect);

}  // namespace morvane::pictures
