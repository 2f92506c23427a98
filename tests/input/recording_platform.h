// A platform double for the input tests: a 1920 x 1080 screen with a few windows given by
// rectangle, a cursor, physical buttons, a virtual clock that only Sleep advances, and a queue of
// messages that become due at given ticks. Every pointer move, button event, sleep and
// dispatched message is logged in order with the clock at that moment.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/null_platform.h"

namespace morvane {

class RecordingPlatform : public NullPlatform {
 public:
  enum class Kind { kMove, kPlace, kButton, kSleep, kDispatch };
  struct Event {
    Kind kind;
    uint32_t at;                              // the clock when the event happened
    Point point;                              // the cursor (kMove: where it went)
    MouseButton button = MouseButton::kLeft;  // kButton
    bool down = false;                        // kButton
    uint32_t ms = 0;                          // kSleep
  };

  Size screen{1920, 1080};
  std::map<WindowHandle, Rect> windows;  // live windows and their outer rectangles
  Point cursor{0, 0};
  bool swapped = false;
  std::map<MouseButton, bool> held;  // physical buttons held down
  uint32_t clock = 0;
  std::vector<Event> events;

  // A message that becomes pending at tick `due`; `onDispatch` runs when it is dispatched.
  void Post(uint32_t due, std::function<void()> onDispatch = {}) {
    messages_.push_back({due, std::move(onDispatch)});
  }

  Size ScreenSize() override { return screen; }
  bool IsLiveWindow(WindowHandle window) override { return windows.count(window) != 0; }
  bool GetWindowRect(WindowHandle window, Rect& out) override {
    const auto found = windows.find(window);
    if (found == windows.end()) return false;
    out = found->second;
    return true;
  }
  void MovePointer(int32_t x, int32_t y) override {
    cursor = {x, y};
    events.push_back({Kind::kMove, clock, cursor});
  }
  void PlaceCursor(int32_t x, int32_t y) override {
    cursor = {x, y};
    events.push_back({Kind::kPlace, clock, cursor});
  }
  void SendButton(MouseButton button, bool down) override {
    events.push_back({Kind::kButton, clock, cursor, button, down});
  }
  Point CursorPosition() override { return cursor; }
  bool IsButtonDown(MouseButton button) override { return held[button]; }
  bool ButtonsSwapped() override { return swapped; }
  uint32_t TickCount() override { return clock; }
  void Sleep(uint32_t ms) override {
    events.push_back({Kind::kSleep, clock, cursor, MouseButton::kLeft, false, ms});
    clock += ms;
  }
  bool DispatchOneMessage() override {
    for (auto it = messages_.begin(); it != messages_.end(); ++it) {
      if (static_cast<int32_t>(clock - it->due) < 0) continue;
      auto onDispatch = std::move(it->onDispatch);
      messages_.erase(it);
      events.push_back({Kind::kDispatch, clock, cursor});
      if (onDispatch) onDispatch();
      return true;
    }
    return false;
  }

  std::vector<Event> Only(Kind kind) const {
    std::vector<Event> out;
    for (const Event& e : events) {
      if (e.kind == kind) out.push_back(e);
    }
    return out;
  }
  std::vector<Point> Moves() const {
    std::vector<Point> out;
    for (const Event& e : Only(Kind::kMove)) out.push_back(e.point);
    return out;
  }
  std::vector<uint32_t> Sleeps() const {
    std::vector<uint32_t> out;
    for (const Event& e : Only(Kind::kSleep)) out.push_back(e.ms);
    return out;
  }
  // The log as text: "M x,y" a move, "C x,y" a direct cursor placement, "L+" / "R-" / "M+" a
  // button down or up (left, right, middle), "S n" a sleep, "P" a dispatched message; separated
  // by single spaces.
  std::string Trace() const {
    std::string out;
    for (const Event& e : events) {
      if (!out.empty()) out += ' ';
      switch (e.kind) {
        case Kind::kMove:
          out += "M " + std::to_string(e.point.x) + "," + std::to_string(e.point.y);
          break;
        case Kind::kPlace:
          out += "C " + std::to_string(e.point.x) + "," + std::to_string(e.point.y);
          break;
        case Kind::kButton:
          out += e.button == MouseButton::kLeft ? 'L' : e.button == MouseButton::kRight ? 'R' : 'M';
          out += e.down ? '+' : '-';
          break;
        case Kind::kSleep:
          out += "S " + std::to_string(e.ms);
          break;
        case Kind::kDispatch:
          out += 'P';
          break;
      }
    }
    return out;
  }
  std::size_t PendingMessages() const { return messages_.size(); }

 private:
  struct Message {
    uint32_t due;
    std::function<void()> onDispatch;
  };
  std::vector<Message> messages_;
};

}  // namespace morvane
