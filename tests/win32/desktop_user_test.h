// A fixture base for the end-to-end tests that work Morvane.exe's windows as a user does: clicks
// and keys sent through the Win32 backend, with the pauses a hand leaves between them and the
// test's own messages pumped after each.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "platform/win32/win32_platform.h"
#include "test_window.h"

namespace morvane {

class DesktopUserTest : public ::testing::Test {
 protected:
  // Moves to `at` (screen coordinates) and clicks the primary button there.
  void Click(POINT at) {
    platform_.MovePointer(at.x, at.y);
    platform_.Sleep(30);
    platform_.SendButton(MouseButton::kLeft, true);
    platform_.Sleep(40);
    platform_.SendButton(MouseButton::kLeft, false);
    win32test::PumpFor(50);
  }

  // Clicks the middle of the dialog's control `id`.
  void ClickControl(HWND dialog, int id) {
    RECT rect;
    HWND control = ::GetDlgItem(dialog, id);
    ASSERT_NE(control, nullptr) << "control " << id;
    ::GetWindowRect(control, &rect);
    Click({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
  }

  // Presses and releases each virtual key in turn.
  void Keys(std::initializer_list<uint16_t> keys) {
    for (const uint16_t key : keys) {
      platform_.SendVirtualKey(key, true);
      platform_.SendVirtualKey(key, false);
      win32test::PumpFor(150);
    }
  }

  win32::Win32Platform platform_;
};

}  // namespace morvane
