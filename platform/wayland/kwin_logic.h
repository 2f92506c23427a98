// The parts of the KDE Plasma (KWin) desktop that need no compositor to test: the layout of a
// ScreenShot2 picture and its rows, the stacking order and window records of
// org_kde_plasma_window_management, and the KWin script that moves and sizes one window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "platform/wayland/sway_ipc.h"

namespace morvane::wayland {

// The results of a ScreenShot2 capture: numbers (width, height, stride, format...) and texts
// (type...), by key.
struct ScreenshotMetadata {
  std::map<std::string, uint64_t> numbers;
  std::map<std::string, std::string> texts;
};

// How the picture's bytes come through the pipe. `format` is a QImage format number.
struct ScreenshotLayout {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t stride = 0;
  uint32_t format = 0;
  std::size_t Bytes() const { return static_cast<std::size_t>(stride) * height; }
};

// The layout of a raw picture of exactly `width` x `height` pixels in a format Morvane reads
// (32-bit RGB, ARGB or RGBA in their QImage forms); nothing for anything else.
std::optional<ScreenshotLayout> ScreenshotLayoutFrom(const ScreenshotMetadata& metadata,
                                                     uint32_t width, uint32_t height);

// Copies the picture's rows into `pixels` as blue, green, red, unused; false when `data` holds
// fewer bytes than the layout needs.
bool ConvertScreenshotRows(const ScreenshotLayout& layout, const uint8_t* data, std::size_t size,
                           uint8_t* pixels, int32_t stride);

// One window as org_kde_plasma_window_management describes it.
struct PlasmaWindowRecord {
  uint32_t id = 0;  // the compositor's number for the window, unique while it lives
  std::string uuid;
  std::string title;
  std::string appId;
  int32_t pid = 0;
  Rect geometry;       // the frame on the screen
  uint32_t state = 0;  // org_kde_plasma_window_management.state flags
  bool ready = false;  // initial_state came: the window's facts are complete
  bool unmapped = false;
};

inline constexpr uint32_t kPlasmaStateActive = 1u << 0;
inline constexpr uint32_t kPlasmaStateMinimized = 1u << 1;
inline constexpr uint32_t kPlasmaStateMaximized = 1u << 2;
inline constexpr uint32_t kPlasmaStateFullscreen = 1u << 3;

// Window numbers of the plasma window list are counted from 1; the port's handles for them are
// moved up by this much, clear of the small numbers a toolkit uses as window ids on Wayland (Qt's
// are the constant 1), which would otherwise name the browser's window.
inline constexpr int64_t kPlasmaHandleBase = 0x40000000;

// The ';'-separated uuids of a stacking_order_uuid_changed event, bottom first; empty parts
// are dropped.
std::vector<std::string> SplitStackingOrder(std::string_view uuids);

// The complete, mapped windows topmost first by `stackingBottomFirst` (windows it does not name
// come last), as the port's window records with handles from kPlasmaHandleBase: minimised windows
// are not visible and count as put away, maximised and full-screen ones as not floating.
std::vector<SwayWindow> OrderPlasmaWindows(const std::vector<PlasmaWindowRecord>& records,
                                           const std::vector<std::string>& stackingBottomFirst);

// A KWin script that gives the window with `uuid` the frame `frame` (taking it out of the
// maximised and full-screen states first); nothing when the uuid holds anything but hex digits,
// dashes and braces, or the frame is empty.
std::optional<std::string> KWinFrameScript(std::string_view uuid, const Rect& frame);

}  // namespace morvane::wayland
