// The backend contract on the simulated desktop.
#include <memory>
#include <utility>
#include <vector>

#include "platform/sim/sim_platform.h"
#include "platform/sim/sim_window_content.h"
#include "tests/common/backend_contract.h"

namespace morvane {
namespace {

// A window in one colour that keeps the button presses and releases it receives.
class RecordingContent : public SimSolidContent {
 public:
  explicit RecordingContent(Color colour) : SimSolidContent(colour) {}
  bool OnMouse(const SimMouseEvent& event) override {
    if (event.kind != SimMouseEvent::Kind::kMove) {
      arrivals.push_back(
          {event.button, event.kind == SimMouseEvent::Kind::kDown, event.screenPoint});
    }
    return false;
  }
  std::vector<contract::ButtonArrival> arrivals;
};

class SimContractDesktop : public contract::ContractDesktop {
 public:
  Platform& Backend() override { return desktop_; }

  WindowHandle AddWindow(const contract::ContractWindow& window) override {
    SimWindowDesc desc;
    desc.className = window.className;
    desc.title = window.title;
    desc.rect = window.rect;
    desc.parent = window.parent;
    if (window.parent != kNoWindow) {  // the simulated desktop keeps children in screen coordinates
      Rect parent;
      if (!desktop_.GetWindowRect(window.parent, parent)) return kNoWindow;
      desc.rect = {parent.left + window.rect.left, parent.top + window.rect.top,
                   parent.left + window.rect.right, parent.top + window.rect.bottom};
    }
    auto content = std::make_shared<RecordingContent>(window.colour);
    desc.content = content;
    const WindowHandle handle = desktop_.AddWindow(desc);
    contents_.push_back({handle, content});
    return handle;
  }

  void Settle() override {}  // input arrives at once

  std::vector<contract::ButtonArrival> TakeButtons(WindowHandle window, std::size_t) override {
    for (auto& [handle, content] : contents_) {
      if (handle == window) return std::exchange(content->arrivals, {});
    }
    return {};
  }

 private:
  SimPlatform desktop_{1280, 1024};
  std::vector<std::pair<WindowHandle, std::shared_ptr<RecordingContent>>> contents_;
};

[[maybe_unused]] const bool kRegistered =
    contract::RegisterBackendContract("Sim", [] { return std::make_unique<SimContractDesktop>(); });

}  // namespace
}  // namespace morvane
