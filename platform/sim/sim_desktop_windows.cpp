#include "platform/sim/sim_desktop_windows.h"

#include <memory>

namespace morvane {

WindowHandle AddPlainWindow(SimPlatform& desktop, const std::string& className,
                            const std::string& title, const Rect& rect, Color color) {
  SimWindowDesc desc;
  desc.className = className;
  desc.title = title;
  desc.rect = rect;
  desc.content = std::make_shared<SimSolidContent>(color);
  return desktop.AddWindow(desc);
}

WindowHandle AddApplicationWindow(SimPlatform& desktop, const Rect& rect,
                                  const std::string& title) {
  return AddPlainWindow(desktop, "Notepad", title, rect, MakeColor(250, 250, 250));
}

WindowHandle AddStandardDialog(SimPlatform& desktop, const Rect& rect, const std::string& title) {
  return AddPlainWindow(desktop, "#32770", title, rect, MakeColor(240, 240, 240));
}

WindowHandle AddStoreWindow(SimPlatform& desktop, const Rect& rect) {
  return AddPlainWindow(desktop, "ApplicationFrameWindow", "Microsoft Store", rect,
                        MakeColor(32, 96, 160));
}

WindowHandle AddTaskbar(SimPlatform& desktop) {
  const Size screen = desktop.ScreenSize();
  SimWindowDesc desc;
  desc.className = "Shell_TrayWnd";
  desc.rect = {0, screen.height - 40, screen.width, screen.height};
  desc.content = std::make_shared<SimSolidContent>(MakeColor(24, 28, 40));
  desc.topmost = true;
  return desktop.AddWindow(desc);
}

WindowHandle AddUntitledWindow(SimPlatform& desktop, const Rect& rect) {
  return AddPlainWindow(desktop, "UntitledClass", "", rect, MakeColor(120, 40, 120));
}

WindowHandle AddInternetExplorerWindow(SimPlatform& desktop, const Rect& rect) {
  return AddPlainWindow(desktop, "IEFrame", "Practice - Internet Explorer", rect,
                        MakeColor(200, 220, 250));
}

WindowHandle AddFirefoxWindow(SimPlatform& desktop, const Rect& rect) {
  return AddPlainWindow(desktop, "MozillaWindowClass", "Practice - Mozilla Firefox", rect,
                        MakeColor(255, 150, 40));
}

WindowHandle AddPopUp(SimPlatform& desktop, const Rect& rect,
                      const std::shared_ptr<SimButtonCountingContent>& counter) {
  SimWindowDesc desc;
  desc.className = "Notification";
  desc.rect = rect;
  desc.content = counter;
  desc.topmost = true;
  return desktop.AddWindow(desc);
}

WindowHandle AddLockScreen(SimPlatform& desktop, bool listed) {
  const Size screen = desktop.ScreenSize();
  SimWindowDesc desc;
  desc.className = "LockScreen";
  desc.rect = {0, 0, screen.width, screen.height};
  desc.content = std::make_shared<SimSolidContent>(MakeColor(0, 0, 0));
  desc.topmost = true;
  desc.unlisted = !listed;
  return desktop.AddWindow(desc);
}

}  // namespace morvane
