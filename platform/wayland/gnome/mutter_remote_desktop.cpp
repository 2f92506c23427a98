#include "platform/wayland/gnome/mutter_remote_desktop.h"

#include <systemd/sd-bus.h>

#include <cstdarg>
#include <ctime>

#include "platform/linux_desktop/sd_bus_call.h"

namespace morvane::wayland {

using linux_desktop::BusReply;
using linux_desktop::CallBusMethod;

namespace {

constexpr const char* kRemoteDesktop = "org.gnome.Mutter.RemoteDesktop";
constexpr const char* kScreenCast = "org.gnome.Mutter.ScreenCast";

// Reads one object path from a reply.
bool ReadPath(sd_bus_message* message, std::string& out) {
  const char* path = nullptr;
  if (sd_bus_message_read(message, "o", &path) < 0 || path == nullptr) return false;
  out = path;
  return true;
}

int OnStreamAdded(sd_bus_message* message, void* data, sd_bus_error* /*error*/) {
  uint32_t node = 0;
  if (sd_bus_message_read(message, "u", &node) >= 0) *static_cast<uint32_t*>(data) = node;
  return 0;
}

uint64_t NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<uint64_t>(t.tv_sec) * 1000 + static_cast<uint64_t>(t.tv_nsec) / 1000000;
}

}  // namespace

MutterRemoteDesktop::MutterRemoteDesktop() {
  if (sd_bus_open_user(&bus_) < 0) bus_ = nullptr;
}

MutterRemoteDesktop::~MutterRemoteDesktop() {
  if (started_) {
    sd_bus_call_method(bus_, kRemoteDesktop, session_.c_str(),
                       "org.gnome.Mutter.RemoteDesktop.Session", "Stop", nullptr, nullptr, "");
  }
  sd_bus_flush_close_unref(bus_);
}

bool MutterRemoteDesktop::Start() {
  if (bus_ == nullptr) {
    error_ = "no session bus";
    return false;
  }
  {
    BusReply reply;
    if (sd_bus_call_method(bus_, kRemoteDesktop, "/org/gnome/Mutter/RemoteDesktop", kRemoteDesktop,
                           "CreateSession", &reply.error, &reply.message, "") < 0 ||
        !ReadPath(reply.message, session_)) {
      error_ = reply.Why("mutter's remote desktop");
      return false;
    }
  }
  std::string sessionId;
  {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    char* id = nullptr;
    if (sd_bus_get_property_string(bus_, kRemoteDesktop, session_.c_str(),
                                   "org.gnome.Mutter.RemoteDesktop.Session", "SessionId", &error,
                                   &id) < 0 ||
        id == nullptr) {
      error_ = "mutter's remote desktop: no session id";
      sd_bus_error_free(&error);
      return false;
    }
    sessionId = id;
    free(id);
  }
  std::string castSession;
  {
    BusReply reply;
    if (sd_bus_call_method(bus_, kScreenCast, "/org/gnome/Mutter/ScreenCast", kScreenCast,
                           "CreateSession", &reply.error, &reply.message, "a{sv}", 1,
                           "remote-desktop-session-id", "s", sessionId.c_str()) < 0 ||
        !ReadPath(reply.message, castSession)) {
      error_ = reply.Why("mutter's screen cast");
      return false;
    }
  }
  {
    // The whole primary monitor, without the pointer drawn into it.
    BusReply reply;
    if (sd_bus_call_method(bus_, kScreenCast, castSession.c_str(),
                           "org.gnome.Mutter.ScreenCast.Session", "RecordMonitor", &reply.error,
                           &reply.message, "sa{sv}", "", 1, "cursor-mode", "u", 0u) < 0 ||
        !ReadPath(reply.message, stream_)) {
      error_ = reply.Why("mutter's monitor stream");
      return false;
    }
  }
  sd_bus_slot* slot = nullptr;
  if (sd_bus_match_signal(bus_, &slot, kScreenCast, stream_.c_str(),
                          "org.gnome.Mutter.ScreenCast.Stream", "PipeWireStreamAdded",
                          &OnStreamAdded, &node_) < 0) {
    error_ = "mutter's screen cast: cannot listen for the stream";
    return false;
  }
  {
    BusReply reply;
    if (sd_bus_call_method(bus_, kRemoteDesktop, session_.c_str(),
                           "org.gnome.Mutter.RemoteDesktop.Session", "Start", &reply.error,
                           &reply.message, "") < 0) {
      sd_bus_slot_unref(slot);
      error_ = reply.Why("mutter's remote desktop session");
      return false;
    }
  }
  started_ = true;
  const uint64_t deadline = NowMs() + 5000;
  while (node_ == 0 && NowMs() < deadline) {
    if (sd_bus_process(bus_, nullptr) > 0) continue;
    sd_bus_wait(bus_, 100000);
  }
  sd_bus_slot_unref(slot);
  if (node_ == 0) error_ = "mutter's screen cast: no stream came";
  return node_ != 0;
}

bool MutterRemoteDesktop::MovePointer(double x, double y) {
  return Call(kRemoteDesktop, session_, "org.gnome.Mutter.RemoteDesktop.Session",
              "NotifyPointerMotionAbsolute", "sdd", stream_.c_str(), x, y);
}

bool MutterRemoteDesktop::SendButton(int32_t code, bool down) {
  return Call(kRemoteDesktop, session_, "org.gnome.Mutter.RemoteDesktop.Session",
              "NotifyPointerButton", "ib", code, static_cast<int>(down));
}

bool MutterRemoteDesktop::SendKeysym(uint32_t keysym, bool down) {
  return Call(kRemoteDesktop, session_, "org.gnome.Mutter.RemoteDesktop.Session",
              "NotifyKeyboardKeysym", "ub", keysym, static_cast<int>(down));
}

bool MutterRemoteDesktop::Call(const char* service, const std::string& path, const char* interface,
                               const char* method, const char* types, ...) {
  if (!started_) return false;
  va_list args;
  va_start(args, types);
  BusReply reply;
  const bool ok = CallBusMethod(
      bus_, service, path.c_str(), interface, method, 0, reply,
      [&](sd_bus_message* call) { return sd_bus_message_appendv(call, types, args); });
  va_end(args);
  if (!ok) error_ = reply.Why(method);
  return ok;
}

}  // namespace morvane::wayland
