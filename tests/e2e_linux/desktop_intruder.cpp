// morvane-e2e-intruder: windows that get in the way of a program playing on the X display named by
// $DISPLAY, each recording every button event it receives, for the long unattended run
// (scripts/soak-desktop.sh):
//
//   popups X Y W H --log FILE [--seed S] [--gap MIN_MS MAX_MS] [--show MIN_MS MAX_MS]
//       small coloured windows, one at a time, over random places of the root rectangle X Y W H,
//       at random moments (a pause of MIN..MAX ms between them) for random short times, as
//       notifications and chat windows appear; until stopped (SIGTERM or SIGINT)
//   lock --log FILE --seconds S
//       a black window over the whole screen for S seconds, as a locked screen shows
//   block X Y W H --log FILE --seconds S
//       an invisible input-only window over that rectangle for S seconds (or until stopped): the
//       page below shows as before, but its input is taken away
//
// Every window is override-redirect (placed exactly, above the managed windows, raised again
// every 100 ms) and selects button presses and releases. The log gets one line per event:
//   "<ms> shown X Y W H", "<ms> hidden", "<ms> press|release BUTTON X Y" (root coordinates);
// and at the end "<ms> summary windows=N button-events=M", also printed on stdout. <ms> counts
// from the monotonic clock. Exit status 0, 2 for bad arguments or no display.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

volatile sig_atomic_t g_stop = 0;

void OnStop(int /*signal*/) {
  g_stop = 1;
}

int Usage() {
  std::cerr << "usage: morvane-e2e-intruder popups X Y W H --log FILE [--seed S] [--gap MIN MAX]"
               " [--show MIN MAX] | lock --log FILE --seconds S |"
               " block X Y W H --log FILE --seconds S\n";
  return 2;
}

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::optional<long> ParseLong(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (end == nullptr || *end != '\0') return std::nullopt;
  return value;
}

struct Area {
  int x = 0, y = 0, width = 0, height = 0;
};

class Recorder {
 public:
  explicit Recorder(const std::string& path) : log_(path, std::ios::app) {}
  bool Ok() const { return static_cast<bool>(log_); }
  void Line(const std::string& text) { log_ << NowMs() << " " << text << std::endl; }
  void Shown(const Area& a) {
    ++windows_;
    Line("shown " + std::to_string(a.x) + " " + std::to_string(a.y) + " " +
         std::to_string(a.width) + " " + std::to_string(a.height));
  }
  void Button(const XButtonEvent& e) {
    ++buttonEvents_;
    Line(std::string(e.type == ButtonPress ? "press " : "release ") + std::to_string(e.button) +
         " " + std::to_string(e.x_root) + " " + std::to_string(e.y_root));
  }
  void Summary() {
    const std::string summary = "summary windows=" + std::to_string(windows_) +
                                " button-events=" + std::to_string(buttonEvents_);
    Line(summary);
    std::cout << summary << std::endl;
  }

 private:
  std::ofstream log_;
  int windows_ = 0;
  int buttonEvents_ = 0;
};

// One override-redirect window: black or coloured (InputOutput) or invisible (InputOnly).
Window MakeWindow(Display* d, const Area& a, bool inputOnly, unsigned long background) {
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.event_mask = ButtonPressMask | ButtonReleaseMask;
  unsigned long mask = CWOverrideRedirect | CWEventMask;
  if (!inputOnly) {
    attributes.background_pixel = background;
    attributes.border_pixel = 0;
    mask |= CWBackPixel | CWBorderPixel;
  }
  const Window w =
      XCreateWindow(d, DefaultRootWindow(d), a.x, a.y, static_cast<unsigned>(a.width),
                    static_cast<unsigned>(a.height), 0, inputOnly ? 0 : CopyFromParent,
                    inputOnly ? InputOnly : InputOutput, CopyFromParent, mask, &attributes);
  XStoreName(d, w, inputOnly ? "morvane-e2e-intruder block" : "morvane-e2e-intruder");
  XMapRaised(d, w);
  XFlush(d);
  return w;
}

// Handles the display's events until `untilMs` or a stop, raising `w` every 100 ms.
void Serve(Display* d, Window w, Recorder& recorder, int64_t untilMs) {
  int64_t raisedAt = 0;
  while (g_stop == 0 && NowMs() < untilMs) {
    while (XPending(d) > 0) {
      XEvent event;
      XNextEvent(d, &event);
      if (event.type == ButtonPress || event.type == ButtonRelease) recorder.Button(event.xbutton);
    }
    if (w != 0 && NowMs() - raisedAt >= 100) {
      XRaiseWindow(d, w);
      XFlush(d);
      raisedAt = NowMs();
    }
    pollfd fd{ConnectionNumber(d), POLLIN, 0};
    poll(&fd, 1, 20);
  }
}

void Hide(Display* d, Window w, Recorder& recorder) {
  XDestroyWindow(d, w);
  XSync(d, False);
  // Events that arrived before the window went are still the window's.
  while (XPending(d) > 0) {
    XEvent event;
    XNextEvent(d, &event);
    if (event.type == ButtonPress || event.type == ButtonRelease) recorder.Button(event.xbutton);
  }
  recorder.Line("hidden");
}

void ShowFor(Display* d, const Area& a, bool inputOnly, unsigned long background, int64_t ms,
             Recorder& recorder) {
  const Window w = MakeWindow(d, a, inputOnly, background);
  recorder.Shown(a);
  Serve(d, w, recorder, NowMs() + ms);
  Hide(d, w, recorder);
}

int Popups(Display* d, const Area& area, Recorder& recorder, unsigned seed, long gapMin,
           long gapMax, long showMin, long showMax) {
  std::mt19937 random(seed);
  auto between = [&](long low, long high) {
    return std::uniform_int_distribution<long>(low, std::max(low, high))(random);
  };
  while (g_stop == 0) {
    Serve(d, 0, recorder, NowMs() + between(gapMin, gapMax));
    if (g_stop != 0) break;
    Area a;
    a.width = static_cast<int>(std::min<long>(between(100, 320), area.width));
    a.height = static_cast<int>(std::min<long>(between(60, 200), area.height));
    a.x = area.x + static_cast<int>(between(0, area.width - a.width));
    a.y = area.y + static_cast<int>(between(0, area.height - a.height));
    const unsigned long colour = static_cast<unsigned long>(between(0x404040, 0xffffff));
    ShowFor(d, a, false, colour, between(showMin, showMax), recorder);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  const std::string command = args[0];
  Area area;
  size_t next = 1;
  if (command == "popups" || command == "block") {
    if (args.size() < 5) return Usage();
    const auto x = ParseLong(args[1]), y = ParseLong(args[2]), w = ParseLong(args[3]),
               h = ParseLong(args[4]);
    if (!x || !y || !w || !h || *w <= 0 || *h <= 0) return Usage();
    area = {static_cast<int>(*x), static_cast<int>(*y), static_cast<int>(*w), static_cast<int>(*h)};
    next = 5;
  } else if (command != "lock") {
    return Usage();
  }
  std::string logPath;
  long seconds = -1, seed = 1, gapMin = 3000, gapMax = 20000, showMin = 300, showMax = 4000;
  for (size_t i = next; i < args.size(); ++i) {
    auto value = [&](size_t k) {
      return i + k < args.size() ? ParseLong(args[i + k]) : std::nullopt;
    };
    if (args[i] == "--log" && i + 1 < args.size()) {
      logPath = args[++i];
    } else if (args[i] == "--seconds" && value(1) && *value(1) > 0) {
      seconds = *value(1);
      ++i;
    } else if (args[i] == "--seed" && value(1)) {
      seed = *value(1);
      ++i;
    } else if ((args[i] == "--gap" || args[i] == "--show") && value(1) && value(2) &&
               *value(1) >= 0 && *value(2) >= *value(1)) {
      (args[i] == "--gap" ? gapMin : showMin) = *value(1);
      (args[i] == "--gap" ? gapMax : showMax) = *value(2);
      i += 2;
    } else {
      return Usage();
    }
  }
  if (logPath.empty() || (command != "popups" && seconds <= 0)) return Usage();
  Recorder recorder(logPath);
  if (!recorder.Ok()) {
    std::cerr << "morvane-e2e-intruder: cannot write " << logPath << "\n";
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    std::cerr << "morvane-e2e-intruder: cannot open the display\n";
    return 2;
  }
  struct sigaction action {};
  action.sa_handler = OnStop;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);

  if (command == "popups") {
    Popups(d, area, recorder, static_cast<unsigned>(seed), gapMin, gapMax, showMin, showMax);
  } else if (command == "lock") {
    const Area screen{0, 0, DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d))};
    ShowFor(d, screen, false, BlackPixel(d, DefaultScreen(d)), seconds * 1000, recorder);
  } else {
    ShowFor(d, area, true, 0, seconds * 1000, recorder);
  }
  recorder.Summary();
  XCloseDisplay(d);
  return 0;
}
