// The backend contract on the Wayland backend, on a headless sway or a virtual KWin started by
// scripts/with-wayland.sh. Every test window is a program of its own (morvane-wayland-test-window,
// an xdg-shell client), so that the backend sees another program's window as it sees a browser.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/wayland/wayland_platform.h"
#include "tests/common/backend_contract.h"

extern char** environ;

namespace morvane::wayland {
namespace {

constexpr uint32_t kShowTimeoutMs = 10000;
constexpr uint32_t kButtonTimeoutMs = 2000;

WaylandOptions Patient() {
  WaylandOptions options;
  options.settleTimeoutMs = 3000;  // a compositor on a busy machine may take its time
  return options;
}

// One test window: its process, the pipe that keeps it alive and the lines it reports.
struct TestWindow {
  pid_t pid = -1;
  int input = -1;   // closing it ends the window
  int output = -1;  // its reports, read without blocking
  std::string partialLine;
  bool shown = false;
  std::string appId;
  WindowHandle handle = kNoWindow;
  // Button events and where the pointer was last seen, in surface coordinates.
  std::vector<contract::ButtonArrival> buttons;
  std::optional<Point> pointer;
};

MouseButton ButtonNamed(const std::string& name) {
  return name == "right"    ? MouseButton::kRight
         : name == "middle" ? MouseButton::kMiddle
                            : MouseButton::kLeft;
}

class WaylandContractDesktop : public contract::ContractDesktop {
 public:
  ~WaylandContractDesktop() override {
    for (MouseButton b : {MouseButton::kLeft, MouseButton::kMiddle, MouseButton::kRight}) {
      if (port_.IsButtonDown(b)) port_.SendButton(b, false);
    }
    for (TestWindow& window : windows_) {
      close(window.input);
      kill(window.pid, SIGTERM);
      waitpid(window.pid, nullptr, 0);
      close(window.output);
    }
    // The next test starts on an empty desktop.
    WaitFor(
        [&] {
          const std::vector<WindowHandle> shown = port_.TopLevelWindows();
          return std::none_of(windows_.begin(), windows_.end(), [&](const TestWindow& w) {
            return std::find(shown.begin(), shown.end(), w.handle) != shown.end();
          });
        },
        kShowTimeoutMs);
  }

  Platform& Backend() override { return port_; }

  WindowHandle AddWindow(const contract::ContractWindow& window) override {
    if (window.parent != kNoWindow) return kNoWindow;
    TestWindow& made = windows_.emplace_back();
    made.appId =
        "morvane-contract-" + std::to_string(getpid()) + "-" + std::to_string(windows_.size());
    const Rect& r = window.rect;
    char colour[8];
    std::snprintf(colour, sizeof colour, "%02x%02x%02x", RedOf(window.colour),
                  GreenOf(window.colour), BlueOf(window.colour));
    if (!Spawn(made, {"--title", window.title, "--app-id", made.appId, "--size",
                      std::to_string(r.Width()) + "x" + std::to_string(r.Height()), "--colour",
                      colour})) {
      ADD_FAILURE() << "could not start " << MORVANE_TEST_WINDOW_PROGRAM;
      return kNoWindow;
    }
    const bool listed = WaitFor(
        [&] {
          ReadReports(made);
          if (made.handle == kNoWindow) {
            for (const WindowHandle handle : port_.TopLevelWindows()) {
              if (port_.AppIdOf(handle) == made.appId) made.handle = handle;
            }
          }
          // The window list may name a window before it tells its rectangle.
          Rect now;
          return made.shown && made.handle != kNoWindow && port_.GetWindowRect(made.handle, now) &&
                 now.Width() == r.Width() && now.Height() == r.Height();
        },
        kShowTimeoutMs);
    if (!listed) {
      ADD_FAILURE() << "window " << made.appId << (made.shown ? " shown" : " not shown")
                    << (made.handle == kNoWindow ? ", not listed by the backend"
                                                 : ", listed but not at its size");
      return kNoWindow;
    }
    if (!port_.MoveWindow(made.handle, r.left, r.top)) {
      ADD_FAILURE() << "the backend could not move window " << made.appId << " to " << r.left << ","
                    << r.top;
      return kNoWindow;
    }
    if (!port_.SetForegroundWindow(made.handle)) {
      ADD_FAILURE() << "the backend could not raise window " << made.appId;
      return kNoWindow;
    }
    return made.handle;
  }

  void Settle() override {
    const uint32_t start = port_.TickCount();
    while (port_.TickCount() - start < 60) {
      if (!port_.DispatchOneMessage()) port_.Sleep(5);
    }
  }

  std::vector<contract::ButtonArrival> TakeButtons(WindowHandle handle,
                                                   std::size_t expected) override {
    const auto window = std::find_if(windows_.begin(), windows_.end(),
                                     [&](const TestWindow& w) { return w.handle == handle; });
    if (window == windows_.end()) return {};
    WaitFor(
        [&] {
          ReadReports(*window);
          return window->buttons.size() >= expected;
        },
        expected == 0 ? 0 : kButtonTimeoutMs);
    Rect rect;
    port_.GetWindowRect(handle, rect);  // no frames here: the surface starts at the window's corner
    std::vector<contract::ButtonArrival> arrivals = std::exchange(window->buttons, {});
    for (contract::ButtonArrival& arrival : arrivals) {
      arrival.screenPoint = {rect.left + arrival.screenPoint.x, rect.top + arrival.screenPoint.y};
    }
    return arrivals;
  }

  // Where `handle`'s window last saw the pointer, in screen coordinates, once it saw it at
  // `expected` (waiting a little for that); nothing when it never saw it.
  std::optional<Point> PointerSeenBy(WindowHandle handle, Point expected) {
    const auto window = std::find_if(windows_.begin(), windows_.end(),
                                     [&](const TestWindow& w) { return w.handle == handle; });
    Rect rect;
    if (window == windows_.end() || !port_.GetWindowRect(handle, rect)) return std::nullopt;
    const auto onScreen = [&]() -> std::optional<Point> {
      if (!window->pointer) return std::nullopt;
      return Point{rect.left + window->pointer->x, rect.top + window->pointer->y};
    };
    WaitFor(
        [&] {
          ReadReports(*window);
          return onScreen() == expected;
        },
        kButtonTimeoutMs);
    return onScreen();
  }

  std::string WhyNoChildWindows() const override {
    return "a Wayland program cannot see or make child windows in another program's window; the "
           "backend's only child is the page area it works out for a browser";
  }

 private:
  static bool Spawn(TestWindow& window, const std::vector<std::string>& options) {
    int input[2];
    int output[2];
    if (pipe2(input, O_CLOEXEC) != 0) return false;
    if (pipe2(output, O_CLOEXEC) != 0) {
      close(input[0]);
      close(input[1]);
      return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    std::vector<std::string> args{MORVANE_TEST_WINDOW_PROGRAM};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int failed = posix_spawn(&window.pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(output[1]);
    if (failed != 0) {
      close(input[1]);
      close(output[0]);
      window.pid = -1;
      return false;
    }
    window.input = input[1];
    window.output = output[0];
    fcntl(window.output, F_SETFL, fcntl(window.output, F_GETFL) | O_NONBLOCK);
    return true;
  }

  // Takes in what the window reported so far.
  static void ReadReports(TestWindow& window) {
    char buffer[512];
    ssize_t got;
    while ((got = read(window.output, buffer, sizeof buffer)) > 0) {
      window.partialLine.append(buffer, static_cast<std::size_t>(got));
    }
    std::size_t end;
    while ((end = window.partialLine.find('\n')) != std::string::npos) {
      std::istringstream line(window.partialLine.substr(0, end));
      window.partialLine.erase(0, end + 1);
      std::string word, button, state;
      contract::ButtonArrival arrival;
      line >> word;
      Point at;
      if (word == "shown") {
        window.shown = true;
      } else if (word == "pointer" && line >> at.x >> at.y) {
        window.pointer = at;
      } else if (word == "button" &&
                 line >> button >> state >> arrival.screenPoint.x >> arrival.screenPoint.y) {
        arrival.button = ButtonNamed(button);
        arrival.down = state == "down";
        window.buttons.push_back(arrival);
      }
    }
  }

  // Dispatches the backend's messages until `done` holds or `ms` milliseconds passed.
  template <typename Done>
  bool WaitFor(Done done, uint32_t ms) {
    const uint32_t start = port_.TickCount();
    while (!done()) {
      if (port_.TickCount() - start >= ms) return false;
      if (!port_.DispatchOneMessage()) port_.Sleep(10);
    }
    return true;
  }

  WaylandPlatform port_{Patient()};
  std::vector<TestWindow> windows_;
};

// Beyond the contract (whose pointer position is the one the backend remembers, as Wayland tells
// no program where the pointer is): a window under the whole screen sees the pointer on the very
// pixel it was sent to, the screen's first and last pixels included.
TEST(WaylandPointer, WindowsSeeThePointerOnTheVeryPixel) {
  WaylandContractDesktop desktop;
  Platform& port = desktop.Backend();
  const Size screen = port.ScreenSize();
  const WindowHandle window =
      desktop.AddWindow({.title = "whole screen", .rect = {0, 0, screen.width, screen.height}});
  ASSERT_NE(window, kNoWindow);
  for (const Point p : {Point{0, 0}, Point{screen.width - 1, screen.height - 1}, Point{123, 77},
                        Point{screen.width / 2 + 1, screen.height / 2 - 1}, Point{1, 2},
                        Point{screen.width - 2, 5}}) {
    port.MovePointer(p.x, p.y);
    EXPECT_EQ(desktop.PointerSeenBy(window, p), p) << "moved to " << p.x << "," << p.y;
  }
}

[[maybe_unused]] const bool kRegistered = contract::RegisterBackendContract(
    "Wayland", [] { return std::make_unique<WaylandContractDesktop>(); });

}  // namespace
}  // namespace morvane::wayland
