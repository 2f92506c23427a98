// practice-host.exe: the practice game in a browser-like window, for Morvane's tests under Wine and
// for practising without the game site. See host_options.h for the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "practice-host/host_options.h"
#include "practice-host/host_window.h"

int main(int argc, char** argv) {
  using namespace morvane::practice_host;
  std::vector<std::string> args(argv + 1, argv + argc);
  HostOptions options;
  std::string error;
  if (!ParseHostOptions(args, options, error)) {
    std::fprintf(stderr, "practice-host: %s\n", error.c_str());
    return 2;
  }
  std::FILE* log = nullptr;
  if (!options.logFile.empty()) {
    log = std::fopen(options.logFile.c_str(), "a");
    if (log == nullptr) {
      std::fprintf(stderr, "practice-host: cannot open %s\n", options.logFile.c_str());
      return 2;
    }
  }
  // Like Chromium, the host is aware of the display's DPI: Windows neither scales its pictures
  // nor hides the DPI from it.
  ::SetProcessDPIAware();
  int status = 1;
  {
    HostWindow window(options, log);
    if (window.Create(options)) {
      MSG message;
      while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
      }
      status = 0;
    } else {
      std::fprintf(stderr, "practice-host: cannot create the window\n");
    }
  }
  if (log != nullptr) std::fclose(log);
  return status;
}
