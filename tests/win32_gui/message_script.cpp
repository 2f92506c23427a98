#include "tests/win32_gui/message_script.h"

#include <map>
#include <string>
#include <utility>

namespace morvane::testing {
namespace {

std::map<UINT_PTR, std::function<void()>>& Steps() {
  static std::map<UINT_PTR, std::function<void()>> steps;
  return steps;
}

UINT_PTR watchdogTimer = 0;
bool watchdogFired = false;

void CALLBACK RunStep(HWND /*window*/, UINT /*message*/, UINT_PTR id, DWORD /*time*/) {
  KillTimer(nullptr, id);
  auto found = Steps().find(id);
  if (found == Steps().end()) return;
  std::function<void()> step = std::move(found->second);
  Steps().erase(found);
  step();
}

BOOL CALLBACK EndDialogsOfThisThread(HWND window, LPARAM /*unused*/) {
  char className[32] = {};
  GetClassNameA(window, className, sizeof(className));
  if (std::string(className) == "#32770") {
    EndDialog(window, IDCANCEL);
  } else if (IsWindowVisible(window)) {
    PostMessageA(window, WM_CLOSE, 0, 0);
  }
  return TRUE;
}

void CALLBACK Watchdog(HWND /*window*/, UINT /*message*/, UINT_PTR id, DWORD /*time*/) {
  KillTimer(nullptr, id);
  watchdogFired = true;
  EnumThreadWindows(GetCurrentThreadId(), &EndDialogsOfThisThread, 0);
}

}  // namespace

MessageScript::MessageScript(UINT watchdogMs) {
  watchdogFired = false;
  watchdogTimer = SetTimer(nullptr, 0, watchdogMs, &Watchdog);
}

MessageScript::~MessageScript() {
  if (watchdogTimer != 0) KillTimer(nullptr, watchdogTimer);
  watchdogTimer = 0;
  for (const auto& [id, step] : Steps()) KillTimer(nullptr, id);
  Steps().clear();
}

void MessageScript::After(UINT delayMs, std::function<void()> step) {
  const UINT_PTR id = SetTimer(nullptr, 0, delayMs, &RunStep);
  if (id != 0) Steps()[id] = std::move(step);
}

void MessageScript::When(std::function<bool()> done, UINT timeoutMs, std::function<void()> then) {
  constexpr UINT kCheckMs = 50;
  if (done() || timeoutMs == 0) {
    then();
    return;
  }
  After(kCheckMs, [this, done = std::move(done), timeoutMs, then = std::move(then)]() mutable {
    When(std::move(done), timeoutMs > kCheckMs ? timeoutMs - kCheckMs : 0, std::move(then));
  });
}

bool MessageScript::WatchdogFired() const {
  return watchdogFired;
}

HWND FindDialog(const char* caption) {
  HWND window = FindWindowA("#32770", caption);
  DWORD process = 0;
  if (window != nullptr) GetWindowThreadProcessId(window, &process);
  return process == GetCurrentProcessId() ? window : nullptr;
}

void PumpPending() {
  MSG message{};
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    // The script's own steps wait for the loop that runs them (their timers fire again).
    if (message.message == WM_TIMER && message.hwnd == nullptr) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

}  // namespace morvane::testing
