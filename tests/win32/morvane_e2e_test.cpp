// Morvane.exe against practice-host.exe under Wine, driven as a user would: injected clicks on
// its buttons, the menu by keyboard, the options dialog's controls. What Morvane did is read from
// its status trace; what happened to the game from the host's log and the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "desktop_user_test.h"
#include "e2e_support.h"
#include "imaging/png_file.h"
#include "platform/win32/win32_platform.h"
#include "test_window.h"

#include <commctrl.h>  // after <windows.h>

namespace morvane {
namespace {

using win32test::PumpFor;
using win32test::PumpUntil;

constexpr int kShowHint = 1004, kPlayHint = 1005, kAutoPlay = 1003, kCollapse = 1006;
constexpr int kBoardDisplay = 1009;
constexpr int kOptAlwaysHint = 1044, kOptSpeed = 1045, kOptMinimizeToTray = 1263;
constexpr UINT kTrayCallbackMessage = WM_USER + 25;

class MorvaneEndToEndTest : public DesktopUserTest {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    folder_ = std::string(temp) + "morvane-e2e";
    ::CreateDirectoryA(folder_.c_str(), nullptr);
    exe_ = folder_ + "\\Morvane.exe";
    ini_ = folder_ + "\\Tamsel.ini";
    ::DeleteFileA(ini_.c_str());
    const std::string built = WindowsPath(MORVANE_EXE);
    ASSERT_TRUE(::CopyFileA(built.c_str(), exe_.c_str(), FALSE)) << built;
    const std::string sound = built.substr(0, built.rfind('\\')) + "\\Tamsel.wav";
    ::CopyFileA(sound.c_str(), (folder_ + "\\Tamsel.wav").c_str(), FALSE);
    shots_ = WindowsPath(MORVANE_SCREENSHOT_DIR);
    ::CreateDirectoryA(shots_.c_str(), nullptr);
    hostLog_.path = folder_ + "\\host.log";
    ::DeleteFileA(hostLog_.path.c_str());
  }

  void StartHost(const std::string& more = "") {
    ASSERT_TRUE(host_.Start("\"" + WindowsPath(MORVANE_PRACTICE_HOST_EXE) +
                            "\" --seed 21 --start-in-game --log \"" + hostLog_.path + "\"" + more));
    ASSERT_TRUE(PumpUntil([&] { return (browser_ = FindProcessWindow(host_.Id(), "")); }, 15000));
  }

  // Starts Morvane with a trace and places it right of the browser.
  HWND StartMorvane(Process& process, Trace& trace, const std::string& options) {
    ::DeleteFileA(trace.path.c_str());
    if (!process.Start("\"" + exe_ + "\" --trace \"" + trace.path + "\" " + options, folder_)) {
      ADD_FAILURE() << "Morvane.exe did not start";
      return nullptr;
    }
    HWND dialog = nullptr;
    if (!PumpUntil([&] { return (dialog = FindProcessWindow(process.Id(), "")) != nullptr; },
                   20000)) {
      ADD_FAILURE() << "no Morvane window";
      return nullptr;
    }
    // Morvane opens beside the browser, never over it.
    RECT browser, own, overlap;
    ::GetWindowRect(browser_, &browser);
    ::GetWindowRect(dialog, &own);
    EXPECT_FALSE(::IntersectRect(&overlap, &browser, &own))
        << "Morvane opened at " << own.left << "," << own.top << " over the browser";
    PumpFor(300);
    return dialog;
  }

  std::vector<uint8_t> Capture(const RECT& rect) {
    std::vector<uint8_t> pixels(static_cast<std::size_t>(rect.right - rect.left) *
                                (rect.bottom - rect.top) * 4);
    platform_.CaptureScreen(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                            pixels.data(), (rect.right - rect.left) * 4);
    return pixels;
  }

  void Screenshot(HWND window, const std::string& name) {
    PumpFor(400);
    RECT rect;
    ::GetWindowRect(window, &rect);
    const std::vector<uint8_t> file =
        EncodePng(rect.right - rect.left, rect.bottom - rect.top, PngPixels::kBgrx, Capture(rect));
    EXPECT_TRUE(!file.empty() && WriteFileBytes(shots_ + "\\" + name, file)) << name;
  }

  // Waits until the host has logged `count` moves; false on timeout.
  bool WaitForMoves(int count, uint32_t timeoutMs) {
    return PumpUntil([&] { return hostLog_.Moves() >= count; }, timeoutMs);
  }

  std::string folder_, exe_, ini_, shots_;
  Process host_;
  HWND browser_ = nullptr;
  HostLog hostLog_;
};

TEST_F(MorvaneEndToEndTest, AUserSessionAndUnattendedPlay) {
  StartHost();
  // --- A user's session: hints, options, About, collapse, tray, close.
  Process morvane;
  Trace trace{folder_ + "\\trace-user.txt"};
  HWND dialog = StartMorvane(morvane, trace, "");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return trace.LastStatus(0) == "Monitoring game..."; }, 30000))
      << "status: " << trace.LastStatus(0);
  Screenshot(dialog, "morvane-expanded.png");

  // Options > Program options, by the keyboard: hints off, minimise to tray, slowest speed.
  ::SetForegroundWindow(dialog);
  PumpFor(200);
  Keys({VK_F10, VK_RETURN, VK_RETURN});
  HWND options = nullptr;
  ASSERT_TRUE(PumpUntil(
      [&] { return (options = FindProcessWindow(morvane.Id(), "Program options")); }, 10000));
  Screenshot(options, "morvane-options.png");
  if (::SendDlgItemMessageA(options, kOptAlwaysHint, BM_GETCHECK, 0, 0) == BST_CHECKED) {
    ClickControl(options, kOptAlwaysHint);
  }
  if (::SendDlgItemMessageA(options, kOptMinimizeToTray, BM_GETCHECK, 0, 0) != BST_CHECKED) {
    ClickControl(options, kOptMinimizeToTray);
  }
  ClickControl(options, kOptSpeed);
  Keys({VK_END});
  EXPECT_EQ(::SendDlgItemMessageA(options, kOptSpeed, TBM_GETPOS, 0, 0), 10);
  EXPECT_EQ(::SendDlgItemMessageA(options, kOptAlwaysHint, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(::SendDlgItemMessageA(options, kOptMinimizeToTray, BM_GETCHECK, 0, 0), BST_CHECKED);
  ClickControl(options, IDOK);
  ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(options); }, 5000));
  EXPECT_EQ(::GetPrivateProfileIntA("SPEED", "PlaySpeed:", -1, ini_.c_str()), 10);
  EXPECT_EQ(::GetPrivateProfileIntA("GENERAL", "AlwaysHint:", -1, ini_.c_str()), 0);
  EXPECT_EQ(::GetPrivateProfileIntA("GENERAL", "MinimizeToTray:", -1, ini_.c_str()), 1);

  // Show Hint marks the engine's move on the board display.
  PumpFor(1500);  // a monitor tick draws the board without a hint
  HWND board = ::GetDlgItem(dialog, kBoardDisplay);
  ASSERT_NE(board, nullptr);
  RECT boardRect;
  ::GetWindowRect(board, &boardRect);
  const std::vector<uint8_t> plain = Capture(boardRect);
  ClickControl(dialog, kShowHint);
  EXPECT_TRUE(PumpUntil([&] { return Capture(boardRect) != plain; }, 5000))
      << "the board display did not change";
  EXPECT_TRUE(trace.Has(" command 1004"));

  // Play Hint plays exactly one move.
  const int movesBefore = hostLog_.Moves();
  ClickControl(dialog, kPlayHint);
  ASSERT_TRUE(WaitForMoves(movesBefore + 1, 15000)) << "Play Hint played nothing";
  PumpFor(3000);
  EXPECT_EQ(hostLog_.Moves(), movesBefore + 1);
  EXPECT_TRUE(trace.Has(" command 1005"));

  // AutoPlay at the slowest speed: moves come more than 2.5 s apart (the default speed gives
  // 0.6 s). It is stopped again right after a move, in its pause.
  const int autoStart = hostLog_.Moves();
  ClickControl(dialog, kAutoPlay);
  ASSERT_TRUE(WaitForMoves(autoStart + 1, 20000));
  const DWORD firstMove = ::GetTickCount();
  ASSERT_TRUE(WaitForMoves(autoStart + 2, 20000));
  const DWORD interval = ::GetTickCount() - firstMove;
  EXPECT_GE(interval, 2500u) << "the new speed did not take effect";
  // After a move Morvane puts the pointer back where it was; click once it has, in the pause.
  PumpFor(1000);
  ClickControl(dialog, kAutoPlay);
  EXPECT_TRUE(PumpUntil([&] { return trace.CountOf(" command 1003") == 2; }, 3000))
      << "the second AutoPlay click did not arrive";
  const int stoppedAt = hostLog_.Moves();
  PumpFor(7000);  // more than two pauses at this speed
  EXPECT_EQ(hostLog_.Moves(), stoppedAt) << "AutoPlay did not stop";
  EXPECT_NE(trace.LastStatus(0), "Playing...");

  // Help > About Morvane.
  ::SetForegroundWindow(dialog);
  PumpFor(200);
  Keys({VK_F10, VK_RIGHT, VK_RIGHT, VK_RETURN, VK_RETURN});
  HWND about = nullptr;
  EXPECT_TRUE(
      PumpUntil([&] { return (about = FindProcessWindow(morvane.Id(), "About Morvane")); }, 10000));
  if (about != nullptr) {
    Screenshot(about, "morvane-about.png");
    ::SetForegroundWindow(about);
    PumpFor(100);
    Keys({VK_ESCAPE});
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(about) || !::IsWindowVisible(about); }, 5000));
  }

  // Collapse and expand again.
  RECT expanded;
  ::GetWindowRect(dialog, &expanded);
  ClickControl(dialog, kCollapse);
  RECT now;
  ASSERT_TRUE(PumpUntil(
      [&] {
        ::GetWindowRect(dialog, &now);
        return now.bottom - now.top < expanded.bottom - expanded.top;
      },
      5000));
  Screenshot(dialog, "morvane-collapsed.png");
  ClickControl(dialog, kCollapse);
  EXPECT_TRUE(PumpUntil(
      [&] {
        ::GetWindowRect(dialog, &now);
        return now.bottom - now.top == expanded.bottom - expanded.top;
      },
      5000));

  // Minimise hides the window in the tray; the tray icon's double click brings it back.
  ::PostMessageA(dialog, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(PumpUntil([&] { return !::IsWindowVisible(dialog); }, 5000));
  ::PostMessageA(dialog, kTrayCallbackMessage, 1, WM_LBUTTONDBLCLK);
  EXPECT_TRUE(PumpUntil([&] { return ::IsWindowVisible(dialog) && !::IsIconic(dialog); }, 5000));

  // Closing ends the process.
  ::PostMessageA(dialog, WM_CLOSE, 0, 0);
  EXPECT_TRUE(morvane.WaitForExit(10000));
  EXPECT_TRUE(trace.Has(" closed games="));

  // --- Unattended play at the fastest speed, with the strong engine chosen in the settings file:
  // three whole games and into the next one, with Morvane's counters equal to the game's own.
  ASSERT_TRUE(::WritePrivateProfileStringA("SPEED", "PlaySpeed:", "1", ini_.c_str()));
  ASSERT_TRUE(::WritePrivateProfileStringA("AUTO-PLAY", "StrongPlay:", "1", ini_.c_str()));
  int playedBefore = 0, winsBefore = 0;
  hostLog_.Counts(playedBefore, winsBefore);
  Process player;
  Trace playTrace{folder_ + "\\trace-autoplay.txt"};
  HWND playerDialog = StartMorvane(player, playTrace, "--autoplay");
  ASSERT_NE(playerDialog, nullptr);
  int played = 0, wins = 0;
  ASSERT_TRUE(PumpUntil(
      [&] {
        hostLog_.Counts(played, wins);
        return played >= playedBefore + 3;
      },
      600000))
      << "games played: " << played - playedBefore;
  const int movesAfterThird = hostLog_.Moves();
  EXPECT_TRUE(WaitForMoves(movesAfterThird + 1, 60000)) << "no move in the next game";
  hostLog_.Counts(played, wins);
  EXPECT_TRUE(PumpUntil(
      [&] { return playTrace.LastStatus(2) == "Games: " + std::to_string(played - playedBefore); },
      10000))
      << playTrace.LastStatus(2) << " but the game counted " << played - playedBefore;
  EXPECT_EQ(playTrace.LastStatus(4), "Wins: " + std::to_string(wins - winsBefore));
  ::PostMessageA(playerDialog, WM_CLOSE, 0, 0);
  EXPECT_TRUE(player.WaitForExit(10000));
  EXPECT_TRUE(playTrace.Has(" closed games=" + std::to_string(played - playedBefore) +
                            " wins=" + std::to_string(wins - winsBefore)));
}

// On a scaled display (the stage sets Wine's LogPixels, MORVANE_E2E_SCALE names the percentage)
// the host draws the page at scale x zoom like Chromium; Morvane reads the monitor's DPI, resets
// the zoom and steps it down to where the page shows pixel for pixel, then plays a whole game
// whose count equals the host's. Skipped without MORVANE_E2E_SCALE (the ordinary stage runs at
// 96 DPI).
TEST_F(MorvaneEndToEndTest, PlaysAGameAtTheSystemDisplayScale) {
  char wanted[16] = {};
  if (::GetEnvironmentVariableA("MORVANE_E2E_SCALE", wanted, sizeof wanted) == 0) {
    GTEST_SKIP() << "MORVANE_E2E_SCALE is not set";
  }
  const int percent = std::atoi(wanted);
  HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  ASSERT_EQ(::MulDiv(dpi, 100, 96), percent) << "the system DPI is " << dpi;

  // The host at its default size: a page area of 848 x 600 at a zoom of 100 %, so the page is
  // drawn half as large again (at 150 %) and cut off.
  StartHost();
  ASSERT_EQ(platform_.DisplayScalePercent(win32::FromHwnd(browser_)), percent);
  Process morvane;
  Trace trace{folder_ + "\\trace-scale.txt"};
  const DWORD started = ::GetTickCount();
  HWND dialog = StartMorvane(morvane, trace, "--autoplay --games 1");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return trace.Has("status 0 Playing..."); }, 60000))
      << "Morvane never played; status: " << trace.LastStatus(0);
  std::printf("game located and playing %lu ms after Morvane started\n",
              static_cast<unsigned long>(::GetTickCount() - started));
  Screenshot(browser_, "practice-host-scaled.png");
  ASSERT_TRUE(PumpUntil([&] { return morvane.WaitForExit(0); }, 300000))
      << "Morvane did not finish its game; status: " << trace.LastStatus(0);
  int played = 0, wins = 0;
  hostLog_.Counts(played, wins);
  EXPECT_EQ(played, 1);
  EXPECT_TRUE(trace.Has("closed games=" + std::to_string(played) + " wins=" + std::to_string(wins)))
      << "Morvane's count differs from the host's (" << played << " games, " << wins << " won)";
}

}  // namespace
}  // namespace morvane
