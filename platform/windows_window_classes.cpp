#include "platform/windows_window_classes.h"

#include <algorithm>
#include <cctype>

namespace morvane {
namespace {

// Length of the buffer a class name is read into, terminator included.
constexpr std::size_t kClassBuffer = 100;

constexpr char kChromiumClass[] = "Chrome_WidgetWin_1";
constexpr char kFirefoxClass[] = "MozillaWindowClass";
constexpr char kInternetExplorerClass[] = "IEFrame";
constexpr char kPageClassLower[] = "chrome_renderwidgethosthwnd";

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

const std::vector<std::string> kNeverGameWindowClasses = {
    "ThumbnailClass",
    "Button",
    "Shell_TrayWnd",
    "Progman",
    "SysListView32",
    "SHELLDLL_DefView",
    "SysHeader",
    "CabinetWClass",
    "Desktop User Picture",
    "DV2ControlHost",
    "SideBar",
    "tooltips_class",
    "WorkerW",
    "Internet Explorer_Hidden",
    "ComboLBox",
    "ThumbnailStackClass",
    "#32770",
    "libBRDlg",
    "TCallMonitorForm",
    "HwndWrapper",
    "WindowsForms",
    "ACMON",
    "YahooBuddyMain",
    "ROCKETDOCK",
    "wndclass NumLock OSD",
    "BasicWindow",
    "TStarForm",
    "RfFloatingBar",
    "TForm1",
    "Afx:0000000000400000:0",
    "CompatWindowDesktop",
    "StartMenuSearchPane",
    "MagnifierWindow",
    "SymHTMLDialog",
    "Windows.UI.Core.CoreWindow",
    "PokkiSimpleAppClass",
    "OSKMainClass",
    "CisMainWizard",
    "OtakuSoftware",
    "Qt5QWindow",
};

WindowKind KindOfWindowClass(const std::string& className) {
  WindowKind kind;
  if (Contains(Lower(className), kPageClassLower)) kind.role = WindowRole::kBrowserPage;
  std::string name = className;
  if (name.size() >= kClassBuffer) name.resize(kClassBuffer - 1);
  if (Contains(name, kChromiumClass)) {
    kind.browser = BrowserFamily::kChromium;
  } else if (Contains(name, kFirefoxClass)) {
    kind.browser = BrowserFamily::kFirefox;
  } else if (Contains(name, kInternetExplorerClass)) {
    kind.browser = BrowserFamily::kInternetExplorer;
  }
  if (kind.role == WindowRole::kApplication &&
      std::any_of(kNeverGameWindowClasses.begin(), kNeverGameWindowClasses.end(),
                  [&](const std::string& excluded) { return Contains(name, excluded); })) {
    kind.role = WindowRole::kNeverGame;
  }
  return kind;
}

}  // namespace morvane
