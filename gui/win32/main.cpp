// Morvane.exe: installs the Win32 backend, reads the launch options, and runs the main dialog
// until it closes; the program ends with it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/launch_options.h"
#include "gui/win32/main_dialog.h"
#include "gui/win32/win32_api.h"
#include "platform/port.h"
#include "platform/win32/win32_platform.h"

namespace {

constexpr int kExitBadOptions = 2;
constexpr int kExitNoWindow = 1;

std::vector<std::string> CommandLineArguments() {
  std::vector<std::string> args;
  for (int i = 1; i < __argc; ++i) args.emplace_back(__argv[i]);
  return args;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
  morvane::LaunchOptions options;
  std::string error;
  if (!morvane::ParseLaunchOptions(CommandLineArguments(), options, error)) {
    std::fprintf(stderr, "Morvane: %s\n%s\n", error.c_str(), morvane::LaunchOptionsUsage());
    return kExitBadOptions;
  }

  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_BAR_CLASSES | ICC_STANDARD_CLASSES;
  InitCommonControlsEx(&controls);

  morvane::Win32Platform platform;
  morvane::ScopedPlatform installed(platform);
  bool shown = false;
  {
    morvane::MainDialog dialog(instance, options);
    shown = dialog.Run();
  }
  return shown ? 0 : kExitNoWindow;
}
