#include "platform/wayland/kwin_logic.h"

#include <algorithm>
#include <cstring>

namespace morvane::wayland {
namespace {

// QImage formats whose pixels are 32-bit words 0xAARRGGBB (bytes B,G,R,A on little-endian
// machines) and those stored as bytes R,G,B,A.
constexpr uint32_t kQImageRgb32 = 4;
constexpr uint32_t kQImageArgb32 = 5;
constexpr uint32_t kQImageArgb32Premultiplied = 6;
constexpr uint32_t kQImageRgbx8888 = 16;
constexpr uint32_t kQImageRgba8888 = 17;
constexpr uint32_t kQImageRgba8888Premultiplied = 18;

bool IsBgraOrder(uint32_t format) {
  return format == kQImageRgb32 || format == kQImageArgb32 || format == kQImageArgb32Premultiplied;
}
bool IsRgbaOrder(uint32_t format) {
  return format == kQImageRgbx8888 || format == kQImageRgba8888 ||
         format == kQImageRgba8888Premultiplied;
}

}  // namespace

std::optional<ScreenshotLayout> ScreenshotLayoutFrom(const ScreenshotMetadata& metadata,
                                                     uint32_t width, uint32_t height) {
  const auto type = metadata.texts.find("type");
  if (type == metadata.texts.end() || type->second != "raw") return std::nullopt;
  ScreenshotLayout layout;
  for (auto [key, field] :
       {std::pair{"width", &layout.width}, std::pair{"height", &layout.height},
        std::pair{"stride", &layout.stride}, std::pair{"format", &layout.format}}) {
    const auto it = metadata.numbers.find(key);
    if (it == metadata.numbers.end() || it->second > UINT32_MAX) return std::nullopt;
    *field = static_cast<uint32_t>(it->second);
  }
  if (layout.width != width || layout.height != height || width == 0 || height == 0) {
    return std::nullopt;
  }
  if (!IsBgraOrder(layout.format) && !IsRgbaOrder(layout.format)) return std::nullopt;
  if (layout.stride / 4 < layout.width) return std::nullopt;
  return layout;
}

bool ConvertScreenshotRows(const ScreenshotLayout& layout, const uint8_t* data, std::size_t size,
                           uint8_t* pixels, int32_t stride) {
  if (size < layout.Bytes()) return false;
  const bool swap = IsRgbaOrder(layout.format);
  for (uint32_t row = 0; row < layout.height; ++row) {
    const uint8_t* from = data + static_cast<std::size_t>(row) * layout.stride;
    uint8_t* to = pixels + static_cast<std::ptrdiff_t>(row) * stride;
    if (!swap) {
      std::memcpy(to, from, static_cast<std::size_t>(layout.width) * 4);
      continue;
    }
    for (uint32_t x = 0; x < layout.width; ++x) {
      to[x * 4 + 0] = from[x * 4 + 2];
      to[x * 4 + 1] = from[x * 4 + 1];
      to[x * 4 + 2] = from[x * 4 + 0];
      to[x * 4 + 3] = from[x * 4 + 3];
    }
  }
  return true;
}

std::vector<std::string> SplitStackingOrder(std::string_view uuids) {
  std::vector<std::string> order;
  while (!uuids.empty()) {
    const std::size_t end = std::min(uuids.find(';'), uuids.size());
    if (end > 0) order.emplace_back(uuids.substr(0, end));
    uuids.remove_prefix(std::min(end + 1, uuids.size()));
  }
  return order;
}

std::vector<SwayWindow> OrderPlasmaWindows(const std::vector<PlasmaWindowRecord>& records,
                                           const std::vector<std::string>& stackingBottomFirst) {
  // (stacking level, index) of each complete, mapped window; the highest level first.
  std::vector<std::pair<std::ptrdiff_t, std::size_t>> live;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const PlasmaWindowRecord& r = records[i];
    if (!r.ready || r.unmapped || r.id == 0 || r.id >= kPlasmaHandleBase) continue;
    const auto it = std::find(stackingBottomFirst.begin(), stackingBottomFirst.end(), r.uuid);
    live.emplace_back(it == stackingBottomFirst.end() ? -1 : it - stackingBottomFirst.begin(), i);
  }
  std::stable_sort(live.begin(), live.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<SwayWindow> windows;
  for (const auto& [level, index] : live) {
    const PlasmaWindowRecord* r = &records[index];
    SwayWindow w;
    w.id = kPlasmaHandleBase + r->id;
    w.uuid = r->uuid;
    w.pid = r->pid;
    w.appId = r->appId;
    w.title = r->title;
    w.outer = r->geometry;
    w.content = r->geometry;
    w.focused = (r->state & kPlasmaStateActive) != 0;
    w.scratchpad = (r->state & kPlasmaStateMinimized) != 0;
    w.visible = !w.scratchpad;
    w.fullscreen = (r->state & kPlasmaStateFullscreen) != 0;
    w.floating = (r->state & (kPlasmaStateMaximized | kPlasmaStateFullscreen)) == 0;
    windows.push_back(std::move(w));
  }
  return windows;
}

std::optional<std::string> KWinFrameScript(std::string_view uuid, const Rect& frame) {
  if (uuid.empty() || frame.right <= frame.left || frame.bottom <= frame.top) return std::nullopt;
  for (const char c : uuid) {
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex && c != '-' && c != '{' && c != '}') return std::nullopt;
  }
  // KWin writes internalId with braces; the window list may give it without.
  std::string bare(uuid);
  std::erase_if(bare, [](char c) { return c == '{' || c == '}'; });
  const std::string text =
      "(function () {\n"
      "  const wanted = \"" +
      bare +
      "\";\n"
      "  const windows = workspace.clientList();\n"
      "  for (let i = 0; i < windows.length; ++i) {\n"
      "    const w = windows[i];\n"
      "    if (String(w.internalId).replace(/[{}]/g, \"\") !== wanted) continue;\n"
      "    if (w.fullScreen) w.fullScreen = false;\n"
      "    if (w.maximizable) w.setMaximize(false, false);\n"
      "    w.frameGeometry = {x: " +
      std::to_string(frame.left) + ", y: " + std::to_string(frame.top) +
      ", width: " + std::to_string(frame.right - frame.left) +
      ", height: " + std::to_string(frame.bottom - frame.top) +
      "};\n"
      "  }\n"
      "})();\n";
  return text;
}

}  // namespace morvane::wayland
