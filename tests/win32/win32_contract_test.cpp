// The backend contract on the Win32 backend, with real windows of our own (under Wine here).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/win32/win32_platform.h"
#include "test_window.h"
#include "tests/common/backend_contract.h"

namespace morvane {
namespace {

using win32test::TestWindow;
using win32test::TestWindowDesc;

bool ButtonMessage(UINT message, MouseButton& button, bool& down) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      button = MouseButton::kLeft;
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      button = MouseButton::kRight;
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      button = MouseButton::kMiddle;
      break;
    default:
      return false;
  }
  down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
  return true;
}

class Win32ContractDesktop : public contract::ContractDesktop {
 public:
  ~Win32ContractDesktop() override {
    while (!windows_.empty()) windows_.pop_back();  // children (made later) first
  }

  Platform& Backend() override { return port_; }

  WindowHandle AddWindow(const contract::ContractWindow& window) override {
    TestWindowDesc desc;
    desc.className = window.className;
    desc.title = window.title;
    desc.rect = window.rect;
    desc.colours = {window.colour};
    if (window.parent != kNoWindow) {
      const TestWindow* parent = Find(window.parent);
      if (parent == nullptr) return kNoWindow;
      desc.parent = parent->Hwnd();
    }
    auto made = std::make_unique<TestWindow>(desc);
    if (made->Hwnd() == nullptr) return kNoWindow;
    const WindowHandle handle = made->Handle();
    windows_.push_back(std::move(made));
    win32test::PumpFor(30);
    return handle;
  }

  void Settle() override { win32test::PumpFor(30); }

  std::vector<contract::ButtonArrival> TakeButtons(WindowHandle window,
                                                   std::size_t expected) override {
    TestWindow* test = Find(window);
    if (test == nullptr) return {};
    std::vector<contract::ButtonArrival> arrivals;
    auto collect = [&] {
      arrivals.clear();
      for (const win32test::MouseMessage& m : test->Mouse()) {
        contract::ButtonArrival arrival;
        if (!ButtonMessage(m.message, arrival.button, arrival.down)) continue;
        POINT point{m.client.x, m.client.y};
        ::ClientToScreen(test->Hwnd(), &point);
        arrival.screenPoint = {point.x, point.y};
        arrivals.push_back(arrival);
      }
      return arrivals.size() >= expected;
    };
    win32test::PumpUntil(collect, 2000);
    test->ClearMessages();
    return arrivals;
  }

 private:
  TestWindow* Find(WindowHandle handle) {
    for (const auto& window : windows_) {
      if (window->Handle() == handle) return window.get();
    }
    return nullptr;
  }

  win32::Win32Platform port_;
  std::vector<std::unique_ptr<TestWindow>> windows_;
};

[[maybe_unused]] const bool kRegistered = contract::RegisterBackendContract(
    "Win32", [] { return std::make_unique<Win32ContractDesktop>(); });

}  // namespace
}  // namespace morvane
