// The KWin services Morvane reaches over the session D-Bus: screen copies through
// org.kde.KWin.ScreenShot2 (CaptureArea, the picture coming through a pipe) and scripts through
// org.kde.kwin.Scripting, which move and size windows. KWin grants screen copies only to programs
// whose installed desktop entry lists the service (X-KDE-DBUS-Restricted-Interfaces).
#pragma once

#include <cstdint>
#include <string>

struct sd_bus;

namespace morvane::wayland {

class KWinBus {
 public:
  // Connects to the session bus ($DBUS_SESSION_BUS_ADDRESS).
  KWinBus();
  ~KWinBus();
  KWinBus(const KWinBus&) = delete;
  KWinBus& operator=(const KWinBus&) = delete;

  // Whether KWin answers with ScreenShot2 / with scripting (asked once, when first needed).
  bool HasScreenshot();
  bool HasScripting();

  // Copies a block of the screen (inside it) into `pixels` as blue, green, red, unused.
  bool Capture(int32_t left, int32_t top, int32_t width, int32_t height, uint8_t* pixels,
               int32_t stride);
  // Loads, runs and unloads a KWin script (JavaScript); true when KWin took it.
  bool RunScript(const std::string& text);

 private:
  bool Answers(const char* path, const char* interface);
  // Unloads the script run last and deletes its file.
  void ForgetLastScript();

  sd_bus* bus_ = nullptr;
  int screenshot_ = -1;  // -1 unknown, 0 no, 1 yes
  int scripting_ = -1;
  unsigned scriptsRun_ = 0;
  std::string lastScriptName_;
  std::string lastScriptPath_;
};

}  // namespace morvane::wayland
