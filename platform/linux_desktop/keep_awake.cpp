#include "platform/linux_desktop/keep_awake.h"

#include <systemd/sd-bus.h>

#include <utility>

#include "platform/linux_desktop/sd_bus_call.h"

namespace morvane::linux_desktop {
namespace {

constexpr char kScreenSaver[] = "org.freedesktop.ScreenSaver";
constexpr char kScreenSaverPath[] = "/org/freedesktop/ScreenSaver";
constexpr char kSessionManager[] = "org.gnome.SessionManager";
constexpr char kSessionManagerPath[] = "/org/gnome/SessionManager";
// GNOME's inhibit flags: 4 suspending the machine, 8 the session going idle (screen blank, lock).
constexpr uint32_t kInhibitSuspendAndIdle = 4 | 8;
// A service that is there answers at once; a missing one is refused by the bus at once. The limit
// covers a service that hangs, since the calls are made on the user interface thread.
constexpr uint64_t kCallTimeoutUs = 2'000'000;

std::optional<uint32_t> CookieOf(BusReply& reply) {
  uint32_t cookie = 0;
  if (sd_bus_message_read(reply.message, "u", &cookie) < 0) return std::nullopt;
  return cookie;
}

}  // namespace

KeepAwake::KeepAwake(std::string application) : application_(std::move(application)) {}

KeepAwake::~KeepAwake() {
  Release();
}

bool KeepAwake::Hold(const std::string& reason) {
  if (bus_ != nullptr) return true;
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) return false;
  {
    BusReply reply;
    if (CallBusMethod(bus, kScreenSaver, kScreenSaverPath, kScreenSaver, "Inhibit", kCallTimeoutUs,
                      reply, [&](sd_bus_message* call) {
                        return sd_bus_message_append(call, "ss", application_.c_str(),
                                                     reason.c_str());
                      })) {
      screenSaverCookie_ = CookieOf(reply);
    }
  }
  {
    BusReply reply;
    if (CallBusMethod(bus, kSessionManager, kSessionManagerPath, kSessionManager, "Inhibit",
                      kCallTimeoutUs, reply, [&](sd_bus_message* call) {
                        return sd_bus_message_append(call, "susu", application_.c_str(), 0U,
                                                     reason.c_str(), kInhibitSuspendAndIdle);
                      })) {
      sessionManagerCookie_ = CookieOf(reply);
    }
  }
  if (!screenSaverCookie_ && !sessionManagerCookie_) {
    sd_bus_flush_close_unref(bus);
    return false;
  }
  bus_ = bus;
  return true;
}

void KeepAwake::Release() {
  if (bus_ == nullptr) return;
  if (screenSaverCookie_) {
    BusReply reply;
    CallBusMethod(bus_, kScreenSaver, kScreenSaverPath, kScreenSaver, "UnInhibit", kCallTimeoutUs,
                  reply, [&](sd_bus_message* call) {
                    return sd_bus_message_append(call, "u", *screenSaverCookie_);
                  });
  }
  if (sessionManagerCookie_) {
    BusReply reply;
    CallBusMethod(bus_, kSessionManager, kSessionManagerPath, kSessionManager, "Uninhibit",
                  kCallTimeoutUs, reply, [&](sd_bus_message* call) {
                    return sd_bus_message_append(call, "u", *sessionManagerCookie_);
                  });
  }
  screenSaverCookie_.reset();
  sessionManagerCookie_.reset();
  sd_bus_flush_close_unref(bus_);
  bus_ = nullptr;
}

}  // namespace morvane::linux_desktop
