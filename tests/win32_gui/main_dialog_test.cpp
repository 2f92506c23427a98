// The main window under Wine, in-process: its template and menus, the start-up layout,
// collapsing, the tray, the bug report window and closing. Each test runs the modal dialog and
// drives it from inside its own message loop.
#include "gui/win32/main_dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/command_ids.h"
#include "imaging/capture.h"
#include "platform/port.h"
#include "platform/win32/win32_platform.h"
#include "settings/app_settings.h"
#include "settings/program_paths.h"
#include "tests/win32_gui/message_script.h"
#include "tests/win32_gui/settings_file_test.h"

namespace morvane {
namespace {

using testing::MessageScript;

std::string TextOf(HWND window) {
  char text[128] = {};
  GetWindowTextA(window, text, sizeof(text));
  return text;
}

RECT ClientRectOf(HWND dialog, HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The client area of `window` as it shows on the screen now.
Bitmap CaptureClient(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = client.right;
  info.bmiHeader.biHeight = -client.bottom;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, dib);
  BitBlt(memory, 0, 0, client.right, client.bottom, screen, origin.x, origin.y, SRCCOPY);
  GdiFlush();
  Bitmap copy = Bitmap::Create(client.right, client.bottom, 32);
  for (int32_t y = 0; y < client.bottom; ++y) {
    std::memcpy(copy.Row(y),
                static_cast<uint8_t*>(bits) + static_cast<std::size_t>(y) * client.right * 4,
                static_cast<std::size_t>(client.right) * 4);
  }
  SelectObject(memory, old);
  DeleteObject(dib);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return copy;
}

// How many pixels of the `size` block at `at` differ between the shown picture and `expected`
// (read from `from`).
int32_t DifferingPixels(const Bitmap& shown, Point at, const Bitmap& expected, Point from,
                        Size size) {
  int32_t differing = 0;
  for (int32_t y = 0; y < size.height; ++y) {
    for (int32_t x = 0; x < size.width; ++x) {
      const Color a = shown.GetPixel(at.x + x, at.y + y) & 0xFFFFFF;
      const Color b = expected.GetPixel(from.x + x, from.y + y) & 0xFFFFFF;
      if (a != b) ++differing;
    }
  }
  return differing;
}

void CollectMenuIds(HMENU menu, std::set<UINT>& ids) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (HMENU sub = GetSubMenu(menu, i)) {
      CollectMenuIds(sub, ids);
    } else if (const UINT id = GetMenuItemID(menu, i); id != 0 && id != static_cast<UINT>(-1)) {
      ids.insert(id);
    }
  }
}

class MainDialogTest : public SettingsFileTest {
 protected:
  // The high-resolution layout replaces the template's sizes above 96 pixels per inch.
  static bool NormalResolution() {
    HDC screen = GetDC(nullptr);
    const int sum = GetDeviceCaps(screen, LOGPIXELSX) + GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return sum < 194;
  }
};

TEST_F(MainDialogTest, OpensWithTheTemplateItsMenusAndTheStartUpLayout) {
  MainDialog dialog(GetModuleHandleA(nullptr), LaunchOptions{});
  MessageScript script;
  script.After(200, [&] {
    HWND window = dialog.Window();
    ASSERT_NE(window, nullptr);
    char className[32] = {};
    GetClassNameA(window, className, sizeof(className));
    EXPECT_STREQ(className, "#32770");
    EXPECT_EQ(TextOf(window), "Morvane 3.6 - Quelvo version");
    EXPECT_EQ(dialog.DialogWindow(), win32::FromHwnd(window));
    const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);

    std::set<UINT> ids;
    CollectMenuIds(GetMenu(window), ids);
    EXPECT_EQ(ids, (std::set<UINT>{cmd::kProgramOptions, cmd::kRequestFeature, cmd::kRoomQuelvo,
                                   cmd::kAbout, cmd::kWebsite, cmd::kInstructions,
                                   cmd::kSubmitBugReport}));

    // The buttons at their pixel places, owner-drawn.
    const struct {
      int id;
      RECT rect;
    } buttons[] = {{1004, {10, 233, 107, 267}},
                   {1005, {10, 268, 107, 302}},
                   {1003, {121, 233, 218, 267}},
                   {1006, {121, 268, 218, 302}}};
    for (const auto& button : buttons) {
      HWND control = GetDlgItem(window, button.id);
      ASSERT_NE(control, nullptr) << button.id;
      const RECT rect = ClientRectOf(window, control);
      EXPECT_EQ(rect.left, button.rect.left) << button.id;
      EXPECT_EQ(rect.top, button.rect.top) << button.id;
      EXPECT_EQ(rect.right, button.rect.right) << button.id;
      EXPECT_EQ(rect.bottom, button.rect.bottom) << button.id;
      EXPECT_EQ(GetWindowLongPtrA(control, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW) << button.id;
    }
    if (NormalResolution()) {
      RECT client{};
      GetClientRect(window, &client);
      EXPECT_EQ(client.right, 227);  // the skin's size
      EXPECT_EQ(client.bottom, 328);
      const RECT display = ClientRectOf(window, GetDlgItem(window, 1009));
      EXPECT_EQ(display.left, 8);
      EXPECT_EQ(display.top, 11);
    }
    EXPECT_EQ(dialog.Logic().StatusText(2), "Games: 0");
    EXPECT_EQ(dialog.Logic().StatusText(4), "Wins: 0");
    PostMessageA(window, WM_CLOSE, 0, 0);
  });
  EXPECT_TRUE(dialog.Run());
  EXPECT_FALSE(script.WatchdogFired());
}

TEST_F(MainDialogTest, PaintsTheSkinAndTheButtonPictures) {
  MainDialog dialog(GetModuleHandleA(nullptr), LaunchOptions{});
  MessageScript script;
  script.After(300, [&] {
    HWND window = dialog.Window();
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const Bitmap shown = CaptureClient(window);
    const Bitmap skin = LoadResourceBitmap(156);
    ASSERT_FALSE(skin.IsNull());
    // Above the board display the client area is the skin itself.
    EXPECT_EQ(DifferingPixels(shown, {0, 0}, skin, {0, 0}, {227, 11}), 0);
    // Show Hint is the default button and starts with its hot picture; Play Hint shows its normal
    // one.
    const Bitmap showHintHot = LoadResourceBitmap(148);
    const Bitmap playHint = LoadResourceBitmap(144);
    EXPECT_EQ(DifferingPixels(shown, {10, 233}, showHintHot, {0, 0}, {97, 34}), 0);
    EXPECT_EQ(DifferingPixels(shown, {10, 268}, playHint, {0, 0}, {97, 34}), 0);
    PostMessageA(window, WM_CLOSE, 0, 0);
  });
  EXPECT_TRUE(dialog.Run());
  EXPECT_FALSE(script.WatchdogFired());
}

TEST_F(MainDialogTest, CollapseThenExpandPutsButtonsAndWindowBack) {
  MainDialog dialog(GetModuleHandleA(nullptr), LaunchOptions{});
  MessageScript script;
  script.After(200, [&] {
    HWND window = dialog.Window();
    HWND showHint = GetDlgItem(window, 1004);
    HWND collapse = GetDlgItem(window, 1006);
    RECT windowBefore{};
    GetWindowRect(window, &windowBefore);
    const RECT buttonBefore = ClientRectOf(window, showHint);

    SendMessageA(window, WM_COMMAND, cmd::kCollapse, 0);
    RECT windowCollapsed{};
    GetWindowRect(window, &windowCollapsed);
    EXPECT_EQ(windowCollapsed.bottom - windowCollapsed.top,
              windowBefore.bottom - windowBefore.top - 232);
    EXPECT_EQ(windowCollapsed.left, windowBefore.left);
    EXPECT_EQ(ClientRectOf(window, showHint).top, buttonBefore.top - 232);
    EXPECT_FALSE(IsWindowEnabled(showHint));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, 1009)));
    EXPECT_EQ(TextOf(collapse), "Expand");
    EXPECT_FALSE(dialog.Logic().IsExpanded());
    // The disabled button shows its disabled picture, not the default button's hot one.
    EXPECT_FALSE(dialog.Logic().Button(1004)->IsHot());

    SendMessageA(window, WM_COMMAND, cmd::kCollapse, 0);
    RECT windowAfter{};
    GetWindowRect(window, &windowAfter);
    EXPECT_TRUE(EqualRect(&windowAfter, &windowBefore));
    const RECT buttonAfter = ClientRectOf(window, showHint);
    EXPECT_TRUE(EqualRect(&buttonAfter, &buttonBefore));
    EXPECT_TRUE(IsWindowEnabled(showHint));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(window, 1009)));
    EXPECT_EQ(TextOf(collapse), "Collapse");
    PostMessageA(window, WM_CLOSE, 0, 0);
  });
  EXPECT_TRUE(dialog.Run());
  EXPECT_FALSE(script.WatchdogFired());
}

TEST_F(MainDialogTest, MinimizeToTrayHidesTheWindowAndRestoreShowsIt) {
  WriteSettings("[GENERAL]\r\nMinimizeToTray:=1\r\nAlwaysOnTop:=0\r\n");
  MainDialog dialog(GetModuleHandleA(nullptr), LaunchOptions{});
  MessageScript script;
  script.After(200, [&] {
    EXPECT_TRUE(ProgramSettings().MinimizeToTray);
    SendMessageA(dialog.Window(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(dialog.Window()));
    script.When([&] { return !IsWindowVisible(dialog.Window()); }, 5000,
                [&] {
                  HWND window = dialog.Window();
                  EXPECT_FALSE(IsWindowVisible(window));  // hidden in the tray
                  SendMessageA(window, WM_COMMAND, cmd::kTrayRestore, 0);
                  EXPECT_TRUE(IsWindowVisible(window));
                  EXPECT_FALSE(IsIconic(window));
                  PostMessageA(window, WM_CLOSE, 0, 0);
                });
  });
  EXPECT_TRUE(dialog.Run());
  EXPECT_FALSE(script.WatchdogFired());
}

TEST_F(MainDialogTest, OptionsOpenAboveTheMainWindowThatStaysOnTop) {
  MainDialog dialog(GetModuleHandleA(nullptr), LaunchOptions{});
  MessageScript script;
  script.After(200, [&] {
    HWND window = dialog.Window();
    EXPECT_TRUE(GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);  // AlwaysOnTop default
    PostMessageA(window, WM_COMMAND, cmd::kProgramOptions, 0);
    script.After(300, [&] {
      HWND options = testing::FindDialog("Program options");
      ASSERT_NE(options, nullptr);
      EXPECT_EQ(GetWindow(options, GW_OWNER), dialog.Window());
      EXPECT_TRUE(GetWindowLongPtrA(options, GWL_EXSTYLE) & WS_EX_TOPMOST);
      SendMessageA(GetDlgItem(options, IDCANCEL), BM_CLICK, 0, 0);
      script.After(100, [&] { PostMessageA(dialog.Window(), WM_CLOSE, 0, 0); });
    });
  });
  EXPECT_TRUE(dialog.Run());
  EXPECT_FALSE(script.WatchdogFired());
}

TEST_F(MainDialogTest, ExitCommandClosesTheDialogAndEndsTheTrace) {
  const std::string trace =
      (std::filesystem::temp_directory_path() / "morvane_win32_gui_trace.txt").string();
  std::remove(trace.c_str());
  LaunchOptions options;
  options.traceFile = trace;
  {
    MainDialog dialog(GetModuleHandleA(nullptr), options);
    MessageScript script;
    script.After(200, [&] { PostMessageA(dialog.Window(), WM_COMMAND, cmd::kAppExit, 0); });
    EXPECT_TRUE(dialog.Run());
    EXPECT_FALSE(script.WatchdogFired());
  }
  std::ifstream file(trace);
  std::string line;
  std::string previous;
  std::string last;
  while (std::getline(file, line)) {
    previous = last;
    last = line;
  }
  EXPECT_NE(previous.find("command 57665"), std::string::npos) << previous;
  EXPECT_NE(last.find("closed games=0 wins=0"), std::string::npos) << last;
  file.close();
  std::remove(trace.c_str());
}

TEST_F(MainDialogTest, BugReportWindowIsModalNamesItsFolderAndClears) {
  MainDialog dialog(GetModuleHandleA(nullptr), LaunchOptions{});
  MessageScript script;
  std::string folder;
  script.After(200, [&] {
    PostMessageA(dialog.Window(), WM_COMMAND, cmd::kSubmitBugReport, 0);
    script.After(700, [&] {
      HWND report = FindWindowA("libBRDlg", "Send Bug Report");
      ASSERT_NE(report, nullptr);
      EXPECT_FALSE(IsWindowEnabled(dialog.Window()));
      // The folder field: the one edit control of the window.
      HWND field = FindWindowExA(report, nullptr, "Edit", nullptr);
      ASSERT_NE(field, nullptr);
      folder = TextOf(field);
      PostMessageA(report, WM_CLOSE, 0, 0);
      script.After(300, [&] {
        EXPECT_EQ(FindWindowA("libBRDlg", nullptr), nullptr);
        EXPECT_TRUE(IsWindowEnabled(dialog.Window()));
        EXPECT_EQ(dialog.Logic().StatusText(3), " ");
        PostMessageA(dialog.Window(), WM_CLOSE, 0, 0);
      });
    });
  });
  EXPECT_TRUE(dialog.Run());
  EXPECT_FALSE(script.WatchdogFired());
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "report.txt"));
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

// The real pointer, moved with injected input: a button turns hot and takes the capture when the
// pointer comes over it, and lets both go when the pointer moves on to another window.
TEST_F(MainDialogTest, ButtonsTrackThePointer) {
  MainDialog dialog(GetModuleHandleA(nullptr), LaunchOptions{});
  MessageScript script;
  const auto pointTo = [&](int32_t id) {
    RECT rect{};
    GetWindowRect(GetDlgItem(dialog.Window(), id), &rect);
    platform_.MovePointer((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  };
  script.After(200, [&] {
    pointTo(1003);
    script.When([&] { return dialog.Logic().Button(1003)->IsHot(); }, 5000,
                [&] {
                  HWND autoPlay = GetDlgItem(dialog.Window(), 1003);
                  EXPECT_TRUE(dialog.Logic().Button(1003)->IsHot());
                  EXPECT_EQ(GetCapture(), autoPlay);
                  pointTo(1009);
                  script.When([&] { return !dialog.Logic().Button(1003)->IsHot(); }, 5000,
                              [&] {
                                EXPECT_FALSE(dialog.Logic().Button(1003)->IsHot());
                                EXPECT_NE(GetCapture(), GetDlgItem(dialog.Window(), 1003));
                                platform_.MovePointer(700,
                                                      500);  // away from every window of the tests
                                PostMessageA(dialog.Window(), WM_CLOSE, 0, 0);
                              });
                });
  });
  EXPECT_TRUE(dialog.Run());
  EXPECT_FALSE(script.WatchdogFired());
}

}  // namespace
}  // namespace morvane
