#include "tests/x11/recording_inhibit_services.h"

#include <systemd/sd-bus.h>

#include <algorithm>
#include <utility>

namespace morvane::testing_support {
namespace {

using Handler = RecordingInhibitServices::Handler;

Handler& HandlerOf(void* data) {
  return *static_cast<Handler*>(data);
}

std::string SenderOf(sd_bus_message* m) {
  const char* sender = sd_bus_message_get_sender(m);
  return sender != nullptr ? sender : "";
}

int Refuse(sd_bus_message* m) {
  return sd_bus_reply_method_errorf(m, SD_BUS_ERROR_ACCESS_DENIED, "inhibiting is not allowed");
}

int ScreenSaverInhibit(sd_bus_message* m, void* data, sd_bus_error* /*error*/) {
  Handler& handler = HandlerOf(data);
  handler.self->Record(std::string(handler.service) + " Inhibit");
  const char* application = nullptr;
  const char* reason = nullptr;
  if (const int r = sd_bus_message_read(m, "ss", &application, &reason); r < 0) return r;
  if (!handler.grants) return Refuse(m);
  const uint32_t cookie =
      handler.self->Grant({handler.service, 0, application, reason, 0, SenderOf(m)});
  return sd_bus_reply_method_return(m, "u", cookie);
}

int SessionInhibit(sd_bus_message* m, void* data, sd_bus_error* /*error*/) {
  Handler& handler = HandlerOf(data);
  handler.self->Record(std::string(handler.service) + " Inhibit");
  const char* application = nullptr;
  uint32_t toplevel = 0;
  const char* reason = nullptr;
  uint32_t flags = 0;
  if (const int r = sd_bus_message_read(m, "susu", &application, &toplevel, &reason, &flags);
      r < 0) {
    return r;
  }
  if (!handler.grants) return Refuse(m);
  const uint32_t cookie =
      handler.self->Grant({handler.service, 0, application, reason, flags, SenderOf(m)});
  return sd_bus_reply_method_return(m, "u", cookie);
}

// UnInhibit (the screen saver's spelling) and Uninhibit (GNOME's): an unknown cookie is an error,
// as the real services answer.
int Uninhibit(sd_bus_message* m, void* data, sd_bus_error* /*error*/) {
  Handler& handler = HandlerOf(data);
  handler.self->Record(std::string(handler.service) + " " + sd_bus_message_get_member(m));
  uint32_t cookie = 0;
  if (const int r = sd_bus_message_read(m, "u", &cookie); r < 0) return r;
  if (!handler.self->GiveBack(handler.service, cookie)) {
    return sd_bus_reply_method_errorf(m, SD_BUS_ERROR_INVALID_ARGS, "no inhibit %u", cookie);
  }
  return sd_bus_reply_method_return(m, "");
}

const sd_bus_vtable kScreenSaver[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Inhibit", "ss", "u", ScreenSaverInhibit, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("UnInhibit", "u", "", Uninhibit, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END,
};

const sd_bus_vtable kSessionManager[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Inhibit", "susu", "u", SessionInhibit, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Uninhibit", "u", "", Uninhibit, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END,
};

}  // namespace

RecordingInhibitServices::RecordingInhibitServices(Service screenSaver, Service gnomeSession)
    : screenSaver_{this, "screensaver", screenSaver == Service::kGrants},
      gnomeSession_{this, "gnome-session", gnomeSession == Service::kGrants} {
  if (sd_bus_open_user(&bus_) < 0) {
    bus_ = nullptr;
    problem_ = "no session bus";
    return;
  }
  if (screenSaver != Service::kAbsent &&
      (sd_bus_add_object_vtable(bus_, nullptr, "/org/freedesktop/ScreenSaver",
                                "org.freedesktop.ScreenSaver", kScreenSaver, &screenSaver_) < 0 ||
       sd_bus_request_name(bus_, "org.freedesktop.ScreenSaver", 0) < 0)) {
    problem_ = "cannot serve org.freedesktop.ScreenSaver";
    return;
  }
  if (gnomeSession != Service::kAbsent &&
      (sd_bus_add_object_vtable(bus_, nullptr, "/org/gnome/SessionManager",
                                "org.gnome.SessionManager", kSessionManager, &gnomeSession_) < 0 ||
       sd_bus_request_name(bus_, "org.gnome.SessionManager", 0) < 0)) {
    problem_ = "cannot serve org.gnome.SessionManager";
    return;
  }
  thread_ = std::thread([this] { Serve(); });
}

RecordingInhibitServices::~RecordingInhibitServices() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  sd_bus_flush_close_unref(bus_);
}

void RecordingInhibitServices::Serve() {
  while (!stop_) {
    const int r = sd_bus_process(bus_, nullptr);
    if (r < 0) return;
    if (r > 0) continue;
    sd_bus_wait(bus_, 50000);
  }
}

std::vector<RecordingInhibitServices::Inhibit> RecordingInhibitServices::Held() const {
  std::lock_guard lock(mutex_);
  return held_;
}

int RecordingInhibitServices::Calls(const std::string& method) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count(calls_.begin(), calls_.end(), method));
}

void RecordingInhibitServices::Record(const std::string& method) {
  std::lock_guard lock(mutex_);
  calls_.push_back(method);
}

uint32_t RecordingInhibitServices::Grant(Inhibit inhibit) {
  std::lock_guard lock(mutex_);
  inhibit.cookie = nextCookie_++;
  held_.push_back(std::move(inhibit));
  return held_.back().cookie;
}

bool RecordingInhibitServices::GiveBack(const char* service, uint32_t cookie) {
  std::lock_guard lock(mutex_);
  const auto found = std::find_if(held_.begin(), held_.end(), [&](const Inhibit& inhibit) {
    return inhibit.cookie == cookie && inhibit.service == service;
  });
  if (found == held_.end()) return false;
  held_.erase(found);
  return true;
}

}  // namespace morvane::testing_support
