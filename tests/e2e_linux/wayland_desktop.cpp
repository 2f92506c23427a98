#include "tests/e2e_linux/wayland_desktop.h"

#include <chrono>
#include <cstdlib>
#include <iostream>

#include <linux/input-event-codes.h>
#include <thread>

#include "imaging/bmp_file.h"
#include "imaging/capture.h"
#include "imaging/png_file.h"
#include "imaging/png_zlib.h"
#include "platform/wayland/wayland_platform.h"

namespace morvane::e2e {
namespace {

using wayland::WaylandPlatform;

void Pause(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int Fail(const std::string& message) {
  std::cerr << "morvane-e2e-desktop: " << message << "\n";
  return 2;
}

// A whole number of up to `digits` characters (9 for coordinates and sizes, which then fit 32
// bits; 12 for window handles, which may use more).
std::optional<long> Number(const std::string& text, std::size_t digits = 9) {
  if (text.empty() || text.size() > digits) return std::nullopt;
  std::size_t used = 0;
  try {
    const long value = std::stol(text, &used);
    if (used != text.size()) return std::nullopt;
    return value;
  } catch (...) {
    return std::nullopt;
  }
}

std::optional<wayland::EvdevKey> KeyNamed(const std::string& name) {
  using wayland::EvdevKey;
  using wayland::Modifier;
  static constexpr uint32_t kDigits[10] = {KEY_0, KEY_1, KEY_2, KEY_3, KEY_4,
                                           KEY_5, KEY_6, KEY_7, KEY_8, KEY_9};
  static constexpr uint32_t kLetters[26] = {
      KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
      KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z,
  };
  if (name == "ctrl") return EvdevKey{KEY_LEFTCTRL, Modifier::kControl};
  if (name == "shift") return EvdevKey{KEY_LEFTSHIFT, Modifier::kShift};
  if (name == "alt") return EvdevKey{KEY_LEFTALT, Modifier::kAlt};
  if (name == "equal") return EvdevKey{KEY_EQUAL};
  if (name == "minus") return EvdevKey{KEY_MINUS};
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return EvdevKey{kDigits[name[0] - '0']};
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
    return EvdevKey{kLetters[name[0] - 'a']};
  }
  return std::nullopt;
}

// The devices of a short-lived program: the compositor must have taken the device in before
// its first event, and must have handled the last before the device goes away.
void LetDevicesSettle() {
  Pause(150);
}

int FindWindow(WaylandPlatform& port, const std::string& title, const std::string& windowClass) {
  for (const WindowHandle w : port.TopLevelWindows()) {
    if (port.WindowTitle(w).find(title) == std::string::npos) continue;
    if (port.AppIdOf(w).find(windowClass) == std::string::npos) continue;
    Rect r;
    if (!port.GetWindowRect(w, r)) continue;
    std::cout << w << ' ' << r.left << ' ' << r.top << ' ' << r.right - r.left << ' '
              << r.bottom - r.top << "\n";
    return 0;
  }
  return 1;
}

int Capture(WaylandPlatform& port, const std::string& pngPath, const std::string& bmpPath) {
  const Size screen = port.ScreenSize();
  if (screen.width <= 0 || screen.height <= 0) return Fail("the compositor shows no output");
  std::vector<uint8_t> pixels(static_cast<std::size_t>(screen.width) * screen.height * 4);
  if (!port.CaptureScreen(0, 0, screen.width, screen.height, pixels.data(), screen.width * 4)) {
    return Fail("cannot copy the screen");
  }
  Bitmap shot = Bitmap::Create(screen.width, screen.height, 32);
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      const uint8_t* p = &pixels[(static_cast<std::size_t>(y) * screen.width + x) * 4];
      shot.SetPixel(x, y, MakeColor(p[2], p[1], p[0]));
    }
  }
  if (!SavePng(shot, pngPath, ZlibDeflate)) return Fail("cannot write " + pngPath);
  if (!bmpPath.empty() && !SaveBmp24(shot, bmpPath)) return Fail("cannot write " + bmpPath);
  return 0;
}

}  // namespace

bool OnWaylandDesktop() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* x = std::getenv("DISPLAY");
  return wayland != nullptr && *wayland != 0 && (x == nullptr || *x == 0);
}

std::optional<int> RunWaylandCommand(const std::vector<std::string>& args) {
  static const char* const kCommands[] = {"click",    "key",     "find-window", "title",
                                          "activate", "pointer", "move",        "resize",
                                          "capture",  "windows", "monitors"};
  const std::string command = args.empty() ? "" : args[0];
  bool known = false;
  for (const char* c : kCommands) known = known || command == c;
  if (!known) return std::nullopt;

  WaylandPlatform port;
  if (const auto missing = port.MissingParts(); !missing.empty()) return Fail(missing.front());
  auto number = [&](std::size_t i) { return i < args.size() ? Number(args[i]) : std::nullopt; };
  auto handle = [&](std::size_t i) { return i < args.size() ? Number(args[i], 12) : std::nullopt; };

  if (command == "click" && args.size() == 3 && number(1) && number(2)) {
    port.MovePointer(static_cast<int32_t>(*number(1)), static_cast<int32_t>(*number(2)));
    LetDevicesSettle();
    port.MovePointer(static_cast<int32_t>(*number(1)), static_cast<int32_t>(*number(2)));
    Pause(80);
    port.SendButton(MouseButton::kLeft, true);
    Pause(80);
    port.SendButton(MouseButton::kLeft, false);
    LetDevicesSettle();
    return 0;
  }
  if (command == "key" && args.size() == 2) {
    std::vector<wayland::EvdevKey> keys;
    std::size_t start = 0;
    while (true) {
      const std::size_t plus = args[1].find('+', start);
      const std::string part =
          args[1].substr(start, plus == std::string::npos ? plus : plus - start);
      const auto key = KeyNamed(part);
      if (!key) return Fail("unknown key: " + part);
      keys.push_back(*key);
      if (plus == std::string::npos) break;
      start = plus + 1;
    }
    for (const wayland::EvdevKey& key : keys) {
      port.SendEvdevKey(key, true);
      Pause(30);
    }
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
      port.SendEvdevKey(*it, false);
      Pause(30);
    }
    LetDevicesSettle();
    return 0;
  }
  if (command == "find-window") {
    std::string title, windowClass;
    for (std::size_t i = 1; i < args.size(); i += 2) {
      if (i + 1 >= args.size()) return Fail("find-window: " + args[i] + " needs a value");
      if (args[i] == "--title") {
        title = args[i + 1];
      } else if (args[i] == "--class") {
        windowClass = args[i + 1];
      } else {
        return Fail("find-window: unknown option " + args[i]);
      }
    }
    return FindWindow(port, title, windowClass);
  }
  if (command == "title" && args.size() == 2 && handle(1)) {
    std::cout << port.WindowTitle(static_cast<WindowHandle>(*handle(1))) << "\n";
    return 0;
  }
  if (command == "activate" && args.size() == 2 && handle(1)) {
    return port.SetForegroundWindow(static_cast<WindowHandle>(*handle(1))) ? 0 : 1;
  }
  if (command == "pointer" && args.size() == 1) {
    // Wayland tells no client where the pointer is; the compositor draws it into screen copies
    // only where asked to. The tool answers with what it cannot know as "unknown".
    std::cout << "unknown\n";
    return 0;
  }
  if ((command == "move" || command == "resize") && args.size() == 4 && handle(1) && number(2) &&
      number(3)) {
    const auto window = static_cast<WindowHandle>(*handle(1));
    const auto a = static_cast<int32_t>(*number(2));
    const auto b = static_cast<int32_t>(*number(3));
    return (command == "move" ? port.MoveWindow(window, a, b) : port.ResizeWindow(window, a, b))
               ? 0
               : 1;
  }
  if (command == "windows" && args.size() == 1) {
    // Every top-level window and its children, topmost first: handle, app_id ("-" for none and
    // for page children), rectangle, title.
    for (const WindowHandle w : port.TopLevelWindows()) {
      std::vector<WindowHandle> all{w};
      for (const WindowHandle child : port.Descendants(w)) all.push_back(child);
      for (const WindowHandle each : all) {
        Rect r;
        port.GetWindowRect(each, r);
        const std::string appId = port.AppIdOf(each);
        std::cout << each << ' ' << (appId.empty() ? "-" : appId) << ' ' << r.left << ',' << r.top
                  << ',' << r.right << ',' << r.bottom
                  << (port.IsWindowVisible(each) ? " shown" : "")
                  << (port.IsWindowMinimized(each) ? " minimised" : "")
                  << (port.ForegroundWindow() == each ? " foreground" : "") << " \""
                  << port.WindowTitle(each) << "\"\n";
      }
    }
    return 0;
  }
  if (command == "capture" && (args.size() == 2 || args.size() == 3)) {
    return Capture(port, args[1], args.size() == 3 ? args[2] : "");
  }
  if (command == "monitors" && args.size() == 1) {
    // One line a monitor, the primary first: its rectangle and work area in desktop pixels
    // (left top right bottom), its scale in percent, and "primary".
    for (const MonitorInfo& m : port.Monitors()) {
      std::cout << m.bounds.left << ' ' << m.bounds.top << ' ' << m.bounds.right << ' '
                << m.bounds.bottom << ' ' << m.workArea.left << ' ' << m.workArea.top << ' '
                << m.workArea.right << ' ' << m.workArea.bottom << ' ' << m.scalePercent
                << (m.primary ? " primary" : "") << "\n";
    }
    return 0;
  }
  return Fail("bad arguments for " + command);
}

}  // namespace morvane::e2e
