// Morvane.exe: installs the Win32 backend, reads the launch options, and runs the main dialog
// until it closes; the program ends with it.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/launch_options.h"
#include "gui/win32/main_dialog.h"
#include "gui/win32/win32_api.h"
#include "platform/port.h"
#include "platform/win32/win32_platform.h"
#include "support/program_info.h"

namespace {

constexpr int kExitBadOptions = 2;
constexpr int kExitNoWindow = 1;

// A windowed program has no console of its own: --help and --version print into the console it
// was started from, or into its redirected output; started from neither, they show a message box.
std::optional<int> AnswerInfoRequest() {
  const morvane::InfoRequest request = morvane::FindInfoRequest(__argc, __argv);
  if (request == morvane::InfoRequest::kNone) return std::nullopt;
  const std::string text = request == morvane::InfoRequest::kVersion
                               ? morvane::VersionText("Morvane")
                               : morvane::LaunchHelpText("Morvane.exe");
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if ((output == nullptr || output == INVALID_HANDLE_VALUE) &&
      AttachConsole(ATTACH_PARENT_PROCESS)) {
    output = GetStdHandle(STD_OUTPUT_HANDLE);
  }
  DWORD written = 0;
  if (output == nullptr || output == INVALID_HANDLE_VALUE ||
      !WriteFile(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr)) {
    MessageBoxA(nullptr, text.c_str(), "Morvane", MB_OK | MB_ICONINFORMATION);
  }
  return 0;
}

std::vector<std::string> CommandLineArguments() {
  std::vector<std::string> args;
  for (int i = 1; i < __argc; ++i) args.emplace_back(__argv[i]);
  return args;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/) {
  if (const std::optional<int> answered = AnswerInfoRequest()) return *answered;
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

  morvane::win32::Win32Platform platform;
  morvane::ScopedPlatform installed(platform);
  bool shown = false;
  {
    morvane::MainDialog dialog(instance, options);
    shown = dialog.Run();
  }
  return shown ? 0 : kExitNoWindow;
}
