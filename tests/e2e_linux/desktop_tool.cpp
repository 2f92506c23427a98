// morvane-e2e-desktop: the few desktop operations the Linux end-to-end test needs, on the X
// display named by $DISPLAY, with XTest for input (no other automation tool is needed):
//
//   click X Y                     move the pointer to root (X, Y) and click the left button
//   key CHORD                     press a chord such as ctrl+equal or ctrl+0, then release it
//   find-window [--title T] [--class C]
//                                 the topmost managed window whose title contains T and whose
//                                 WM_CLASS contains C: prints "ID X Y WIDTH HEIGHT" (root
//                                 coordinates of its client area); exit 1 when there is none
//   title ID                      prints the window's title (_NET_WM_NAME, else WM_NAME)
//   activate ID                   asks the window manager to make the window active
//   pointer                       prints the pointer's root position "X Y"
//   move ID X Y                   asks the window manager to put the window's frame at (X, Y)
//   resize ID W H                 asks the window manager for a client area of W x H
//   minimize ID                   asks the window manager to minimise (iconify) the window
//   close ID                      asks the window manager to close the window, as its close
//                                 button does (the program is asked, not killed)
//   cover X Y W H SECONDS         shows a plain window over that root rectangle, above every
//                                 other window, for SECONDS, then removes it
//   wiggle X Y SECONDS            moves the pointer around (X, Y) for SECONDS, as a user's hand
//                                 on the mouse does (no button pressed)
//   capture FILE.png [FILE.bmp]   saves the whole screen
//   windows                       (Wayland only) lists the windows as the backend reports them
//   monitors                      (Wayland only) one line a monitor, the primary first:
//                                 "LEFT TOP RIGHT BOTTOM WL WT WR WB PERCENT [primary]" (its
//                                 rectangle, its work area, its scale) in screen pixels
// On a Wayland desktop (WAYLAND_DISPLAY set, DISPLAY not) run by sway, the commands from click to
// capture go through the compositor (see wayland_desktop.h); cover, minimize and wiggle are X11's
// only, and pointer answers "unknown".
//   locate-page SHOT.bmp PAGE.bmp where PAGE's picture lies in SHOT, pixel for pixel, and the
//                                 page area around it: prints "X Y AREA_WIDTH AREA_HEIGHT";
//                                 exit 1 when the picture is not in the screenshot (no display
//                                 needed)
//   find-resource SHOT.bmp ID     where the application's resource bitmap ID shows in SHOT, pixel
//                                 for pixel: prints "X Y WIDTH HEIGHT"; exit 1 when it does not
//                                 (no display needed)
//   autoplay-button SHOT.bmp [SCALE]
//                                 the centre of the AutoPlay button (its normal or its hot
//                                 picture) in SHOT: prints "X Y"; exit 1 when it does not show.
//                                 With SCALE > 1 (Morvane's window drawn at a display scale) a
//                                 button that is not there pixel for pixel is looked for at that
//                                 size, colours compared within a tolerance
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "imaging/bmp_file.h"
#include "imaging/capture.h"
#include "imaging/png_file.h"
#include "imaging/png_zlib.h"
#include "tests/e2e_linux/page_locator.h"
#ifdef MORVANE_E2E_WITH_WAYLAND
#include "tests/e2e_linux/wayland_desktop.h"
#endif
#include "ui/bitmap_button.h"

namespace {

using namespace morvane;

void Pause(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int Fail(const std::string& message) {
  std::cerr << "morvane-e2e-desktop: " << message << "\n";
  return 2;
}

std::optional<long> ParseLong(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 0);
  if (end == nullptr || *end != '\0') return std::nullopt;
  return value;
}

class Display_ {
 public:
  Display_() : display_(XOpenDisplay(nullptr)) {}
  ~Display_() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  Display_(const Display_&) = delete;
  Display_& operator=(const Display_&) = delete;
  Display* get() const { return display_; }
  Window Root() const { return DefaultRootWindow(display_); }

 private:
  Display* display_;
};

std::vector<Window> WindowListProperty(Display* d, Window w, const char* name) {
  std::vector<Window> windows;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 65536, False, XA_WINDOW, &type,
                         &format, &count, &after, &data) == Success &&
      data != nullptr) {
    if (format == 32) {
      const auto* ids = reinterpret_cast<const unsigned long*>(data);
      windows.assign(ids, ids + count);
    }
    XFree(data);
  }
  return windows;
}

std::string Title(Display* d, Window w) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), 0, 65536, False,
                         XInternAtom(d, "UTF8_STRING", False), &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr) {
    title.assign(reinterpret_cast<const char*>(data), count);
    XFree(data);
  }
  if (title.empty()) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name != nullptr) {
      title = name;
      XFree(name);
    }
  }
  return title;
}

std::string ClassText(Display* d, Window w) {
  XClassHint hint{};
  std::string text;
  if (XGetClassHint(d, w, &hint)) {
    if (hint.res_name != nullptr) text += hint.res_name;
    text += ' ';
    if (hint.res_class != nullptr) text += hint.res_class;
    if (hint.res_name != nullptr) XFree(hint.res_name);
    if (hint.res_class != nullptr) XFree(hint.res_class);
  }
  return text;
}

int Click(long x, long y) {
  Display_ d;
  if (d.get() == nullptr) return Fail("cannot open the display");
  XTestFakeMotionEvent(d.get(), -1, static_cast<int>(x), static_cast<int>(y), CurrentTime);
  XSync(d.get(), False);
  Pause(80);
  XTestFakeButtonEvent(d.get(), 1, True, CurrentTime);
  XSync(d.get(), False);
  Pause(80);
  XTestFakeButtonEvent(d.get(), 1, False, CurrentTime);
  XSync(d.get(), False);
  return 0;
}

int PrintPointer() {
  Display_ d;
  if (d.get() == nullptr) return Fail("cannot open the display");
  Window root = 0, child = 0;
  int x = 0, y = 0, wx = 0, wy = 0;
  unsigned int mask = 0;
  if (!XQueryPointer(d.get(), DefaultRootWindow(d.get()), &root, &child, &x, &y, &wx, &wy, &mask)) {
    return Fail("the pointer is on another screen");
  }
  std::cout << x << ' ' << y << "\n";
  return 0;
}

int Key(const std::string& chord) {
  Display_ d;
  if (d.get() == nullptr) return Fail("cannot open the display");
  std::vector<KeyCode> codes;
  size_t start = 0;
  while (start <= chord.size()) {
    const size_t plus = chord.find('+', start);
    std::string part = chord.substr(start, plus == std::string::npos ? plus : plus - start);
    if (part == "ctrl") part = "Control_L";
    if (part == "shift") part = "Shift_L";
    if (part == "alt") part = "Alt_L";
    const KeySym sym = XStringToKeysym(part.c_str());
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d.get(), sym);
    if (code == 0) return Fail("unknown key: " + part);
    codes.push_back(code);
    if (plus == std::string::npos) break;
    start = plus + 1;
  }
  for (KeyCode code : codes) {
    XTestFakeKeyEvent(d.get(), code, True, CurrentTime);
    XSync(d.get(), False);
    Pause(30);
  }
  for (auto it = codes.rbegin(); it != codes.rend(); ++it) {
    XTestFakeKeyEvent(d.get(), *it, False, CurrentTime);
    XSync(d.get(), False);
    Pause(30);
  }
  return 0;
}

int FindWindow(const std::string& titleText, const std::string& classText) {
  Display_ d;
  if (d.get() == nullptr) return Fail("cannot open the display");
  const std::vector<Window> stacking =
      WindowListProperty(d.get(), d.Root(), "_NET_CLIENT_LIST_STACKING");
  for (auto it = stacking.rbegin(); it != stacking.rend(); ++it) {
    if (Title(d.get(), *it).find(titleText) == std::string::npos) continue;
    if (ClassText(d.get(), *it).find(classText) == std::string::npos) continue;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(d.get(), *it, &attributes)) continue;
    int x = 0, y = 0;
    Window child = None;
    XTranslateCoordinates(d.get(), *it, d.Root(), 0, 0, &x, &y, &child);
    std::cout << *it << ' ' << x << ' ' << y << ' ' << attributes.width << ' ' << attributes.height
              << "\n";
    return 0;
  }
  return 1;
}

int PrintTitle(long id) {
  Display_ d;
  if (d.get() == nullptr) return Fail("cannot open the display");
  std::cout << Title(d.get(), static_cast<Window>(id)) << "\n";
  return 0;
}

int Activate(long id) {
  Display_ d;
  if (d.get() == nullptr) return Fail("cannot open the display");
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = static_cast<Window>(id);
  event.xclient.message_type = XInternAtom(d.get(), "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 2;  // a request from a pager: window managers honour it at once
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(d.get(), d.Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XSync(d.get(), False);
  return 0;
}

void SendWmMessage(Display* d, Window w, const char* type, const std::vector<long>& data) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = w;
  event.xclient.message_type = XInternAtom(d, type, False);
  event.xclient.format = 32;
  for (size_t i = 0; i < data.size() && i < 5; ++i) event.xclient.data.l[i] = data[i];
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
  XSync(d, False);
}

int MoveResize(long id, long a, long b, bool move) {
  Display_ d;
  if (d.get() == nullptr) return Fail("cannot open the display");
  constexpr long kNorthWest = 1, kFromPager = 2L << 12;
  const long fields = move ? (1 << 8) | (1 << 9) : (1 << 10) | (1 << 11);
  SendWmMessage(
      d.get(), static_cast<Window>(id), "_NET_MOVERESIZE_WINDOW",
      {kNorthWest | fields | kFromPager, move ? a : 0, move ? b : 0, move ? 0 : a, move ? 0 : b});
  Pause(300);
  return 0;
}

int Close(long id) {
  Display_ d;
  if (d.get() == nullptr) return Fail("cannot open the display");
  constexpr long kFromPager = 2;
  SendWmMessage(d.get(), static_cast<Window>(id), "_NET_CLOSE_WINDOW", {CurrentTime, kFromPager});
  return 0;
}

// True when the window's WM_STATE says it is iconic (minimised).
bool IsIconic(Display* d, Window w) {
  const Atom wmState = XInternAtom(d, "WM_STATE", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool iconic = false;
  if (XGetWindowProperty(d, w, wmState, 0, 2, False, wmState, &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr) {
    iconic = format == 32 && count >= 1 && reinterpret_cast<const long*>(data)[0] == IconicState;
    XFree(data);
  }
  return iconic;
}

int Minimize(long id) {
  Display_ d;
  if (d.get() == nullptr) return Fail("cannot open the display");
  XIconifyWindow(d.get(), static_cast<Window>(id), DefaultScreen(d.get()));
  XSync(d.get(), False);
  for (int i = 0; i < 20; ++i) {
    Pause(50);
    if (IsIconic(d.get(), static_cast<Window>(id))) return 0;
  }
  return Fail("the window manager did not minimise the window");
}

int Cover(long x, long y, long w, long h, long seconds) {
  Display_ d;
  if (d.get() == nullptr) return Fail("cannot open the display");
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;  // placed exactly, above the managed windows
  attributes.background_pixel = 0x406080;
  const Window cover =
      XCreateWindow(d.get(), d.Root(), static_cast<int>(x), static_cast<int>(y),
                    static_cast<unsigned>(w), static_cast<unsigned>(h), 0, CopyFromParent,
                    InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(d.get(), cover);
  XSync(d.get(), False);
  for (long i = 0; i < seconds * 10; ++i) {
    XRaiseWindow(d.get(), cover);
    XSync(d.get(), False);
    Pause(100);
  }
  XDestroyWindow(d.get(), cover);
  XSync(d.get(), False);
  return 0;
}

int Wiggle(long x, long y, long seconds) {
  Display_ d;
  if (d.get() == nullptr) return Fail("cannot open the display");
  for (long i = 0; i < seconds * 20; ++i) {
    const int dx = static_cast<int>((i % 8) * 6 - 24), dy = static_cast<int>(((i / 8) % 4) * 6);
    XTestFakeMotionEvent(d.get(), -1, static_cast<int>(x) + dx, static_cast<int>(y) + dy,
                         CurrentTime);
    XSync(d.get(), False);
    Pause(50);
  }
  return 0;
}

int Capture(const std::string& pngPath, const std::string& bmpPath) {
  Display_ d;
  if (d.get() == nullptr) return Fail("cannot open the display");
  XWindowAttributes root{};
  XGetWindowAttributes(d.get(), d.Root(), &root);
  XImage* image = XGetImage(d.get(), d.Root(), 0, 0, static_cast<unsigned>(root.width),
                            static_cast<unsigned>(root.height), AllPlanes, ZPixmap);
  if (image == nullptr) return Fail("cannot read the screen");
  Bitmap shot = Bitmap::Create(root.width, root.height, 32);
  auto channel = [](unsigned long pixel, unsigned long mask) {
    if (mask == 0) return uint8_t{0};
    int shift = 0;
    while (((mask >> shift) & 1UL) == 0) ++shift;
    const unsigned long top = mask >> shift;
    return static_cast<uint8_t>(((pixel >> shift) & top) * 255 / top);
  };
  for (int y = 0; y < root.height; ++y) {
    for (int x = 0; x < root.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      shot.SetPixel(x, y,
                    MakeColor(channel(p, image->red_mask), channel(p, image->green_mask),
                              channel(p, image->blue_mask)));
    }
  }
  XDestroyImage(image);
  if (!SavePng(shot, pngPath, ZlibDeflate)) return Fail("cannot write " + pngPath);
  if (!bmpPath.empty() && !SaveBmp24(shot, bmpPath)) return Fail("cannot write " + bmpPath);
  return 0;
}

int LocatePage(const std::string& shotPath, const std::string& pagePath) {
  const Bitmap shot = LoadBmpFile(shotPath);
  const Bitmap page = LoadBmpFile(pagePath);
  if (shot.IsNull()) return Fail("cannot read " + shotPath);
  if (page.IsNull()) return Fail("cannot read " + pagePath);
  const std::optional<Point> at = e2e::FindPicture(shot, page);
  if (!at) return 1;
  const Size area = e2e::MeasurePageArea(shot, *at, {page.Width(), page.Height()});
  std::cout << at->x << ' ' << at->y << ' ' << area.width << ' ' << area.height << "\n";
  return 0;
}

int FindResource(const std::string& shotPath, long id, bool centre) {
  const Bitmap shot = LoadBmpFile(shotPath);
  if (shot.IsNull()) return Fail("cannot read " + shotPath);
  const Bitmap picture = LoadResourceBitmap(static_cast<uint16_t>(id));
  if (picture.IsNull()) return Fail("no resource bitmap " + std::to_string(id));
  const std::optional<Point> at = e2e::FindPicture(shot, picture);
  if (!at) return 1;
  if (centre) {
    std::cout << at->x + picture.Width() / 2 << ' ' << at->y + picture.Height() / 2 << "\n";
  } else {
    std::cout << at->x << ' ' << at->y << ' ' << picture.Width() << ' ' << picture.Height() << "\n";
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::string command = args.empty() ? "" : args[0];
#ifdef MORVANE_E2E_WITH_WAYLAND
  // On a Wayland desktop the desktop commands go through the compositor's own interfaces.
  if (morvane::e2e::OnWaylandDesktop()) {
    if (const std::optional<int> status = morvane::e2e::RunWaylandCommand(args)) return *status;
  }
#endif
  auto number = [&](size_t i) { return i < args.size() ? ParseLong(args[i]) : std::nullopt; };
  if (command == "click" && args.size() == 3 && number(1) && number(2)) {
    return Click(*number(1), *number(2));
  }
  if (command == "key" && args.size() == 2) return Key(args[1]);
  if (command == "find-window") {
    std::string title, windowClass;
    for (size_t i = 1; i < args.size(); i += 2) {
      if (i + 1 >= args.size()) return Fail("find-window: " + args[i] + " needs a value");
      if (args[i] == "--title") {
        title = args[i + 1];
      } else if (args[i] == "--class") {
        windowClass = args[i + 1];
      } else {
        return Fail("find-window: unknown option " + args[i]);
      }
    }
    return FindWindow(title, windowClass);
  }
  if (command == "title" && args.size() == 2 && number(1)) return PrintTitle(*number(1));
  if (command == "activate" && args.size() == 2 && number(1)) return Activate(*number(1));
  if (command == "pointer" && args.size() == 1) return PrintPointer();
  if ((command == "move" || command == "resize") && args.size() == 4 && number(1) && number(2) &&
      number(3)) {
    return MoveResize(*number(1), *number(2), *number(3), command == "move");
  }
  if (command == "minimize" && args.size() == 2 && number(1)) return Minimize(*number(1));
  if (command == "close" && args.size() == 2 && number(1)) return Close(*number(1));
  if (command == "cover" && args.size() == 6 && number(1) && number(2) && number(3) && number(4) &&
      number(5)) {
    return Cover(*number(1), *number(2), *number(3), *number(4), *number(5));
  }
  if (command == "wiggle" && args.size() == 4 && number(1) && number(2) && number(3)) {
    return Wiggle(*number(1), *number(2), *number(3));
  }
  if (command == "capture" && (args.size() == 2 || args.size() == 3)) {
    return Capture(args[1], args.size() == 3 ? args[2] : "");
  }
  if (command == "locate-page" && args.size() == 3) return LocatePage(args[1], args[2]);
  if (command == "find-resource" && args.size() == 3 && number(2)) {
    return FindResource(args[1], *number(2), false);
  }
  if (command == "autoplay-button" && (args.size() == 2 || args.size() == 3)) {
    for (const uint16_t id : {button_bitmaps::kAutoPlay.normal, button_bitmaps::kAutoPlay.hot}) {
      if (FindResource(args[1], id, true) == 0) return 0;
    }
    const double scale = args.size() == 3 ? std::atof(args[2].c_str()) : 1.0;
    if (scale > 1.0) {
      const Bitmap shot = LoadBmpFile(args[1]);
      for (const uint16_t id : {button_bitmaps::kAutoPlay.normal, button_bitmaps::kAutoPlay.hot}) {
        const std::optional<e2e::ScaledMatch> m =
            e2e::FindScaledPicture(shot, LoadResourceBitmap(id), scale);
        if (m) {
          std::cout << m->at.x + m->size.width / 2 << ' ' << m->at.y + m->size.height / 2 << "\n";
          return 0;
        }
      }
    }
    return 1;
  }
  return Fail(
      "usage: morvane-e2e-desktop click X Y | key CHORD | find-window [--title T] [--class C] |"
      " title ID | activate ID | pointer | move ID X Y | resize ID W H | minimize ID | close ID |"
      " cover X Y W H SECONDS | wiggle X Y SECONDS |"
      " capture FILE.png [FILE.bmp] | locate-page SHOT.bmp PAGE.bmp |"
      " find-resource SHOT.bmp ID | autoplay-button SHOT.bmp [SCALE]");
}
