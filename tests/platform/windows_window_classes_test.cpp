// Windows window classes in the port's terms, as the Win32 backend and the simulated desktop
// report them.
#include "platform/windows_window_classes.h"

#include <gtest/gtest.h>

#include <string>

namespace morvane {
namespace {

TEST(WindowsWindowClassesTest, ClassNamesBecomeKinds) {
  struct Case {
    std::string className;
    WindowKind kind;
  };
  using enum BrowserFamily;
  using enum WindowRole;
  const Case cases[] = {
      {"Chrome_WidgetWin_1", {kApplication, kChromium}},
      {"Chrome_WidgetWin_0", {kApplication, kOther}},
      {"MozillaWindowClass", {kApplication, kFirefox}},
      {"IEFrame", {kApplication, kInternetExplorer}},
      {"Notepad", {kApplication, kOther}},
      {"", {kApplication, kOther}},
      // The page window is known in any letter case and within a longer name.
      {"Chrome_RenderWidgetHostHWND", {kBrowserPage, kOther}},
      {"chrome_renderwidgethosthwnd_x", {kBrowserPage, kOther}},
      // Never-game texts are case-sensitive substrings.
      {"#32770", {kNeverGame, kOther}},
      {"ToolbarButtonHost", {kNeverGame, kOther}},
      {"toolbarbuttonhost", {kApplication, kOther}},
      {"libBRDlg", {kNeverGame, kOther}},
      {"Qt5QWindowIcon", {kNeverGame, kOther}},
      // A browser class that also holds a never-game text stays out of the game search.
      {"Chrome_WidgetWin_1 Button", {kNeverGame, kChromium}},
      // Names are read into a 100-character buffer: text past its 99th character is not seen.
      {std::string(99, 'x') + "Button", {kApplication, kOther}},
      {std::string(93, 'x') + "Button", {kNeverGame, kOther}},
      {std::string(82, 'x') + "Chrome_WidgetWin_1", {kApplication, kOther}},
      {std::string(81, 'x') + "Chrome_WidgetWin_1", {kApplication, kChromium}},
  };
  for (const Case& c : cases) {
    const WindowKind kind = KindOfWindowClass(c.className);
    EXPECT_EQ(kind.role, c.kind.role) << c.className;
    EXPECT_EQ(kind.browser, c.kind.browser) << c.className;
  }
}

}  // namespace
}  // namespace morvane
