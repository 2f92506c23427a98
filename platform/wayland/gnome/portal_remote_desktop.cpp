#include "platform/wayland/gnome/portal_remote_desktop.h"

#include <fcntl.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cstdarg>
#include <ctime>

#include "platform/linux_desktop/sd_bus_call.h"

namespace morvane::wayland {

using linux_desktop::BusReply;
using linux_desktop::CallBusMethod;

namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kRemoteDesktop = "org.freedesktop.portal.RemoteDesktop";
constexpr const char* kScreenCast = "org.freedesktop.portal.ScreenCast";
constexpr uint32_t kPointerAndKeyboard = 1 | 2;
constexpr uint32_t kMonitor = 1;

uint64_t NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<uint64_t>(t.tv_sec) * 1000 + static_cast<uint64_t>(t.tv_nsec) / 1000000;
}

// Reads the value of a dictionary entry whose key was just read: a 32-bit unsigned number.
bool ReadUint(sd_bus_message* m, uint32_t& out) {
  return sd_bus_message_enter_container(m, 'v', "u") > 0 &&
         sd_bus_message_read(m, "u", &out) >= 0 && sd_bus_message_exit_container(m) >= 0;
}

bool ReadString(sd_bus_message* m, std::string& out) {
  char type = 0;
  const char* contents = nullptr;
  if (sd_bus_message_peek_type(m, &type, &contents) < 0 || contents == nullptr) return false;
  const char kind = contents[0];
  if ((kind != 's' && kind != 'o') || sd_bus_message_enter_container(m, 'v', contents) <= 0) {
    return false;
  }
  const char* text = nullptr;
  if (sd_bus_message_read_basic(m, kind, &text) < 0 || text == nullptr) return false;
  out = text;
  return sd_bus_message_exit_container(m) >= 0;
}

bool ReadPair(sd_bus_message* m, int32_t& a, int32_t& b) {
  return sd_bus_message_enter_container(m, 'v', "(ii)") > 0 &&
         sd_bus_message_read(m, "(ii)", &a, &b) >= 0 && sd_bus_message_exit_container(m) >= 0;
}

// One stream of a Start answer: (node, {position, size, ...}).
bool ReadStream(sd_bus_message* m, uint32_t& node, Rect& rect) {
  if (sd_bus_message_read(m, "u", &node) < 0) return false;
  if (sd_bus_message_enter_container(m, 'a', "{sv}") <= 0) return false;
  int32_t x = 0, y = 0, width = 0, height = 0;
  while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
    const char* key = nullptr;
    if (sd_bus_message_read(m, "s", &key) < 0 || key == nullptr) return false;
    const std::string name = key;
    bool ok = true;
    if (name == "position") {
      ok = ReadPair(m, x, y);
    } else if (name == "size") {
      ok = ReadPair(m, width, height);
    } else {
      ok = sd_bus_message_skip(m, "v") >= 0;
    }
    if (!ok || sd_bus_message_exit_container(m) < 0) return false;
  }
  if (sd_bus_message_exit_container(m) < 0) return false;
  rect = {x, y, x + width, y + height};
  return true;
}

}  // namespace

struct PortalRemoteDesktop::Answer {
  bool arrived = false;
  uint32_t response = 2;
  sd_bus_message* results = nullptr;  // the Response signal, read up to its results
  Answer() = default;
  Answer(const Answer&) = delete;
  Answer& operator=(const Answer&) = delete;
  ~Answer() { sd_bus_message_unref(results); }

  static int OnResponse(sd_bus_message* m, void* data, sd_bus_error* /*error*/) {
    auto* self = static_cast<Answer*>(data);
    if (self->arrived) return 0;
    uint32_t response = 2;
    if (sd_bus_message_read(m, "u", &response) < 0) response = 2;
    self->response = response;
    self->results = sd_bus_message_ref(m);
    self->arrived = true;
    return 0;
  }
};

PortalRemoteDesktop::PortalRemoteDesktop() {
  if (sd_bus_open_user(&bus_) < 0) {
    bus_ = nullptr;
    return;
  }
  const char* unique = nullptr;
  if (sd_bus_get_unique_name(bus_, &unique) >= 0 && unique != nullptr) {
    // Request paths spell the caller's unique name without its colon and with '_' for '.'.
    for (const char* c = unique + 1; *c != '\0'; ++c) sender_ += *c == '.' ? '_' : *c;
  }
}

PortalRemoteDesktop::~PortalRemoteDesktop() {
  if (bus_ != nullptr && !session_.empty()) {
    sd_bus_call_method(bus_, kPortal, session_.c_str(), "org.freedesktop.portal.Session", "Close",
                       nullptr, nullptr, "");
  }
  sd_bus_flush_close_unref(bus_);
}

bool PortalRemoteDesktop::Offered() {
  if (bus_ == nullptr) return false;
  uint32_t devices = 0, sources = 0;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  const bool answered =
      sd_bus_get_property_trivial(bus_, kPortal, kPortalPath, kRemoteDesktop,
                                  "AvailableDeviceTypes", &error, 'u', &devices) >= 0 &&
      sd_bus_get_property_trivial(bus_, kPortal, kPortalPath, kScreenCast, "AvailableSourceTypes",
                                  &error, 'u', &sources) >= 0;
  sd_bus_error_free(&error);
  return answered && (devices & kPointerAndKeyboard) == kPointerAndKeyboard &&
         (sources & kMonitor) != 0;
}

bool PortalRemoteDesktop::Request(const char* interface, const char* method,
                                  const std::string& token, uint32_t timeoutMs, Answer& answer,
                                  const char* types, ...) {
  const std::string expected =
      std::string("/org/freedesktop/portal/desktop/request/") + sender_ + "/" + token;
  // Listen before calling: the answer may come before the call returns.
  sd_bus_slot* slot = nullptr;
  if (sd_bus_match_signal(bus_, &slot, kPortal, expected.c_str(), "org.freedesktop.portal.Request",
                          "Response", &Answer::OnResponse, &answer) < 0) {
    error_ = std::string("the desktop portal: cannot listen for the answer to ") + method;
    return false;
  }
  va_list args;
  va_start(args, types);
  const bool ok = CallV(interface, method, false, types, args);
  va_end(args);
  const uint64_t deadline = NowMs() + timeoutMs;
  const auto stopped = [this] { return stop_ != nullptr && stop_->load(); };
  while (ok && !answer.arrived && NowMs() < deadline && !stopped()) {
    if (sd_bus_process(bus_, nullptr) > 0) continue;
    sd_bus_wait(bus_, 100000);
  }
  sd_bus_slot_unref(slot);
  if (!ok) return false;
  if (!answer.arrived) {
    error_ = stopped() ? std::string("stopped while waiting for the desktop portal")
                       : std::string("the desktop portal did not answer ") + method + " in time";
    return false;
  }
  if (answer.response != 0) {
    error_ = answer.response == 1 ? "the user did not allow it" : "the desktop portal refused it";
    return false;
  }
  return true;
}

uint32_t PortalRemoteDesktop::Version() {
  if (bus_ == nullptr) return 0;
  uint32_t version = 0;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  if (sd_bus_get_property_trivial(bus_, kPortal, kPortalPath, kRemoteDesktop, "version", &error,
                                  'u', &version) < 0) {
    version = 0;
  }
  sd_bus_error_free(&error);
  return version;
}

bool PortalRemoteDesktop::Start(uint32_t consentTimeoutMs, const std::string& restoreToken,
                                const std::atomic<bool>* stop) {
  if (bus_ == nullptr) {
    error_ = "no session bus";
    return false;
  }
  stop_ = stop;
  restoreToken_.clear();
  // Sessions are kept (persist_mode 2: until the user revokes them) from version 2 on.
  const bool keepable = Version() >= 2;
  const std::string tag = std::to_string(getpid());
  auto token = [&] { return "morvane" + tag + "_" + std::to_string(++requests_); };
  {
    Answer answer;
    const std::string request = token();
    if (!Request(kRemoteDesktop, "CreateSession", request, 5000, answer, "a{sv}", 2, "handle_token",
                 "s", request.c_str(), "session_handle_token", "s", ("morvane" + tag).c_str())) {
      return false;
    }
    if (sd_bus_message_enter_container(answer.results, 'a', "{sv}") > 0) {
      while (sd_bus_message_enter_container(answer.results, 'e', "sv") > 0) {
        const char* key = nullptr;
        sd_bus_message_read(answer.results, "s", &key);
        if (key != nullptr && std::string(key) == "session_handle") {
          ReadString(answer.results, session_);
        } else {
          sd_bus_message_skip(answer.results, "v");
        }
        sd_bus_message_exit_container(answer.results);
      }
    }
    if (session_.empty()) {
      error_ = "the desktop portal gave no session";
      return false;
    }
  }
  {
    Answer answer;
    const std::string request = token();
    constexpr uint32_t kKeptUntilRevoked = 2;
    bool asked = false;
    if (!keepable) {
      asked = Request(kRemoteDesktop, "SelectDevices", request, 5000, answer, "oa{sv}",
                      session_.c_str(), 2, "handle_token", "s", request.c_str(), "types", "u",
                      kPointerAndKeyboard);
    } else if (restoreToken.empty()) {
      asked = Request(kRemoteDesktop, "SelectDevices", request, 5000, answer, "oa{sv}",
                      session_.c_str(), 3, "handle_token", "s", request.c_str(), "types", "u",
                      kPointerAndKeyboard, "persist_mode", "u", kKeptUntilRevoked);
    } else {
      asked = Request(kRemoteDesktop, "SelectDevices", request, 5000, answer, "oa{sv}",
                      session_.c_str(), 4, "handle_token", "s", request.c_str(), "types", "u",
                      kPointerAndKeyboard, "persist_mode", "u", kKeptUntilRevoked, "restore_token",
                      "s", restoreToken.c_str());
    }
    if (!asked) return false;
  }
  {
    Answer answer;
    const std::string request = token();
    if (!Request(kScreenCast, "SelectSources", request, 5000, answer, "oa{sv}", session_.c_str(), 3,
                 "handle_token", "s", request.c_str(), "types", "u", kMonitor, "multiple", "b",
                 0)) {
      return false;
    }
  }
  Answer answer;
  const std::string request = token();
  if (!Request(kRemoteDesktop, "Start", request, consentTimeoutMs, answer, "osa{sv}",
               session_.c_str(), "", 1, "handle_token", "s", request.c_str())) {
    return false;
  }
  uint32_t devices = 0;
  bool haveStream = false;
  sd_bus_message* m = answer.results;
  if (sd_bus_message_enter_container(m, 'a', "{sv}") > 0) {
    while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
      const char* key = nullptr;
      sd_bus_message_read(m, "s", &key);
      const std::string name = key != nullptr ? key : "";
      if (name == "devices") {
        ReadUint(m, devices);
      } else if (name == "restore_token") {
        ReadString(m, restoreToken_);
      } else if (name == "streams" && sd_bus_message_enter_container(m, 'v', "a(ua{sv})") > 0) {
        if (sd_bus_message_enter_container(m, 'a', "(ua{sv})") > 0) {
          while (sd_bus_message_enter_container(m, 'r', "ua{sv}") > 0) {
            uint32_t node = 0;
            Rect rect;
            if (ReadStream(m, node, rect) && !haveStream) {
              node_ = node;
              streamRect_ = rect;
              haveStream = true;
            }
            sd_bus_message_exit_container(m);
          }
          sd_bus_message_exit_container(m);
        }
        sd_bus_message_exit_container(m);
      } else {
        sd_bus_message_skip(m, "v");
      }
      sd_bus_message_exit_container(m);
    }
  }
  if (!haveStream) {
    error_ = "the desktop portal shared no monitor";
    return false;
  }
  if ((devices & kPointerAndKeyboard) != kPointerAndKeyboard) {
    error_ = "the user shared the screen but did not allow remote interaction";
    return false;
  }
  return true;
}

int PortalRemoteDesktop::OpenPipeWireRemote() {
  if (bus_ == nullptr || session_.empty()) return -1;
  BusReply reply;
  if (!CallBusMethod(bus_, kPortal, kPortalPath, kScreenCast, "OpenPipeWireRemote", 0, reply,
                     [&](sd_bus_message* call) {
                       return sd_bus_message_append(call, "oa{sv}", session_.c_str(), 0);
                     })) {
    error_ = "the desktop portal: " + reply.Why("OpenPipeWireRemote");
    return -1;
  }
  int received = -1;
  if (sd_bus_message_read(reply.message, "h", &received) < 0 || received < 0) return -1;
  // The message owns the descriptor it carries.
  return fcntl(received, F_DUPFD_CLOEXEC, 3);
}

bool PortalRemoteDesktop::CallV(const char* interface, const char* method, bool forSession,
                                const char* types, va_list args) {
  BusReply reply;
  const bool ok = CallBusMethod(
      bus_, kPortal, kPortalPath, interface, method, 0, reply, [&](sd_bus_message* call) {
        // The input calls start with the session and empty options.
        if (forSession) {
          const int r = sd_bus_message_append(call, "oa{sv}", session_.c_str(), 0);
          if (r < 0) return r;
        }
        return sd_bus_message_appendv(call, types, args);
      });
  if (!ok) error_ = "the desktop portal: " + reply.Why(method);
  return ok;
}

bool PortalRemoteDesktop::Notify(const char* method, const char* types, ...) {
  if (bus_ == nullptr || session_.empty()) return false;
  va_list args;
  va_start(args, types);
  const bool ok = CallV(kRemoteDesktop, method, true, types, args);
  va_end(args);
  return ok;
}

bool PortalRemoteDesktop::MovePointer(double x, double y) {
  return Notify("NotifyPointerMotionAbsolute", "udd", node_, x, y);
}

bool PortalRemoteDesktop::SendButton(int32_t code, bool down) {
  return Notify("NotifyPointerButton", "iu", code, down ? 1u : 0u);
}

bool PortalRemoteDesktop::SendKeycode(int32_t code, bool down) {
  return Notify("NotifyKeyboardKeycode", "iu", code, down ? 1u : 0u);
}

}  // namespace morvane::wayland
