#include "platform/wayland/kwin_bus.h"

#include <fcntl.h>
#include <poll.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "platform/linux_desktop/sd_bus_call.h"
#include "platform/wayland/kwin_logic.h"

namespace morvane::wayland {

using linux_desktop::BusReply;
using linux_desktop::CallBusMethod;
namespace {

constexpr char kService[] = "org.kde.KWin";
constexpr uint64_t kCallTimeoutUs = 2'000'000;
constexpr int kPictureTimeoutMs = 2000;

// Reads the a{sv} of a ScreenShot2 reply: unsigned and signed integers and strings; other
// values are skipped.
bool ReadMetadata(sd_bus_message* m, ScreenshotMetadata& out) {
  if (sd_bus_message_enter_container(m, 'a', "{sv}") < 0) return false;
  while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
    const char* key = nullptr;
    if (sd_bus_message_read(m, "s", &key) < 0) return false;
    char type = 0;
    const char* contents = nullptr;
    if (sd_bus_message_peek_type(m, &type, &contents) < 0 || contents == nullptr) return false;
    const std::string signature = contents;
    if (sd_bus_message_enter_container(m, 'v', contents) < 0) return false;
    if (signature == "u") {
      uint32_t v = 0;
      if (sd_bus_message_read(m, "u", &v) < 0) return false;
      out.numbers[key] = v;
    } else if (signature == "i") {
      int32_t v = 0;
      if (sd_bus_message_read(m, "i", &v) < 0) return false;
      if (v >= 0) out.numbers[key] = static_cast<uint64_t>(v);
    } else if (signature == "s") {
      const char* v = nullptr;
      if (sd_bus_message_read(m, "s", &v) < 0) return false;
      out.texts[key] = v;
    } else if (sd_bus_message_skip(m, contents) < 0) {
      return false;
    }
    if (sd_bus_message_exit_container(m) < 0 || sd_bus_message_exit_container(m) < 0) return false;
  }
  return sd_bus_message_exit_container(m) >= 0;
}

// Reads `fd` until end of file, `limit` bytes or the time is up.
bool ReadAll(int fd, std::vector<uint8_t>& into, std::size_t limit) {
  const auto until =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kPictureTimeoutMs);
  into.clear();
  uint8_t chunk[65536];
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          until - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) return false;
    pollfd waiting{fd, POLLIN, 0};
    const int ready = poll(&waiting, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (into.size() + static_cast<std::size_t>(got) > limit) return false;
    into.insert(into.end(), chunk, chunk + got);
  }
}

}  // namespace

KWinBus::KWinBus() {
  if (sd_bus_open_user(&bus_) < 0) bus_ = nullptr;
}

KWinBus::~KWinBus() {
  ForgetLastScript();
  sd_bus_flush_close_unref(bus_);
}

bool KWinBus::Answers(const char* path, const char* interface) {
  if (bus_ == nullptr) return false;
  BusReply reply;
  // Introspection lists the interfaces an object has.
  if (sd_bus_call_method(bus_, kService, path, "org.freedesktop.DBus.Introspectable", "Introspect",
                         &reply.error, &reply.message, "") < 0) {
    return false;
  }
  const char* xml = nullptr;
  if (sd_bus_message_read(reply.message, "s", &xml) < 0 || xml == nullptr) return false;
  return std::string(xml).find(std::string("\"") + interface + "\"") != std::string::npos;
}

bool KWinBus::HasScreenshot() {
  if (screenshot_ < 0) {
    screenshot_ = Answers("/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2") ? 1 : 0;
  }
  return screenshot_ == 1;
}

bool KWinBus::HasScripting() {
  if (scripting_ < 0) scripting_ = Answers("/Scripting", "org.kde.kwin.Scripting") ? 1 : 0;
  return scripting_ == 1;
}

bool KWinBus::Capture(int32_t left, int32_t top, int32_t width, int32_t height, uint8_t* pixels,
                      int32_t stride) {
  if (!HasScreenshot() || width <= 0 || height <= 0) return false;
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
  BusReply reply;
  const bool answered = CallBusMethod(
      bus_, kService, "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureArea",
      kCallTimeoutUs, reply, [&](sd_bus_message* call) {
        return sd_bus_message_append(call, "iiuua{sv}h", left, top, static_cast<uint32_t>(width),
                                     static_cast<uint32_t>(height), 2, "native-resolution", "b", 1,
                                     "include-cursor", "b", 0, pipeFds[1]);
      });
  // KWin holds its own copy of the writing end now; ours must go for the read to end.
  close(pipeFds[1]);
  ScreenshotMetadata metadata;
  std::vector<uint8_t> data;
  bool ok = answered && ReadMetadata(reply.message, metadata);
  const auto layout = ok ? ScreenshotLayoutFrom(metadata, static_cast<uint32_t>(width),
                                                static_cast<uint32_t>(height))
                         : std::nullopt;
  ok = layout && ReadAll(pipeFds[0], data, layout->Bytes()) &&
       ConvertScreenshotRows(*layout, data.data(), data.size(), pixels, stride);
  close(pipeFds[0]);
  return ok;
}

void KWinBus::ForgetLastScript() {
  if (!lastScriptName_.empty() && bus_ != nullptr) {
    BusReply reply;
    sd_bus_call_method(bus_, kService, "/Scripting", "org.kde.kwin.Scripting", "unloadScript",
                       &reply.error, &reply.message, "s", lastScriptName_.c_str());
  }
  if (!lastScriptPath_.empty()) unlink(lastScriptPath_.c_str());
  lastScriptName_.clear();
  lastScriptPath_.clear();
}

bool KWinBus::RunScript(const std::string& text) {
  if (!HasScripting()) return false;
  ForgetLastScript();
  char path[] = "/tmp/morvane-kwin-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return false;
  bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  const std::string name =
      "morvane-" + std::to_string(getpid()) + "-" + std::to_string(++scriptsRun_);
  int32_t id = -1;
  if (ok) {
    BusReply reply;
    ok = sd_bus_call_method(bus_, kService, "/Scripting", "org.kde.kwin.Scripting", "loadScript",
                            &reply.error, &reply.message, "ss", path, name.c_str()) >= 0 &&
         sd_bus_message_read(reply.message, "i", &id) >= 0 && id >= 0;
  }
  if (ok) {
    BusReply reply;
    ok = sd_bus_call_method(bus_, kService, "/Scripting", "org.kde.kwin.Scripting", "start",
                            &reply.error, &reply.message, "") >= 0;
  }
  // KWin reads and runs the file after start() answers: both stay until the next script.
  if (id >= 0) {
    lastScriptName_ = name;
    lastScriptPath_ = path;
  } else {
    unlink(path);
  }
  return ok;
}

}  // namespace morvane::wayland
