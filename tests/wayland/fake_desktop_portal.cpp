#include "tests/wayland/fake_desktop_portal.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cstdlib>

namespace morvane::wayland::fakes {
namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";

FakeDesktopPortal& PortalOf(void* data) {
  return *static_cast<FakeDesktopPortal*>(data);
}

// The caller's unique name as request and session paths spell it: no colon, '_' for '.'.
std::string CallerInPath(sd_bus_message* m) {
  std::string caller;
  const char* sender = sd_bus_message_get_sender(m);
  if (sender == nullptr) return caller;
  for (const char* c = sender[0] == ':' ? sender + 1 : sender; *c != '\0'; ++c) {
    caller += *c == '.' ? '_' : *c;
  }
  return caller;
}

// Reads an a{sv} of options, each value written out as text; false when it is not one.
bool ReadOptions(sd_bus_message* m, FakeDesktopPortal::Options& options) {
  if (sd_bus_message_enter_container(m, 'a', "{sv}") <= 0) return false;
  while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
    const char* key = nullptr;
    char type = 0;
    const char* contents = nullptr;
    if (sd_bus_message_read(m, "s", &key) < 0 || key == nullptr ||
        sd_bus_message_peek_type(m, &type, &contents) < 0 || contents == nullptr) {
      return false;
    }
    std::string value;
    if (contents == std::string("s") || contents == std::string("o")) {
      const char* text = nullptr;
      if (sd_bus_message_enter_container(m, 'v', contents) <= 0 ||
          sd_bus_message_read_basic(m, contents[0], &text) < 0 ||
          sd_bus_message_exit_container(m) < 0) {
        return false;
      }
      value = text != nullptr ? text : "";
    } else if (contents == std::string("u")) {
      uint32_t number = 0;
      if (sd_bus_message_read(m, "v", "u", &number) < 0) return false;
      value = std::to_string(number);
    } else if (contents == std::string("b")) {
      int flag = 0;
      if (sd_bus_message_read(m, "v", "b", &flag) < 0) return false;
      value = flag != 0 ? "true" : "false";
    } else if (sd_bus_message_skip(m, "v") < 0) {
      return false;
    }
    options[key] = value;
    if (sd_bus_message_exit_container(m) < 0) return false;
  }
  return sd_bus_message_exit_container(m) >= 0;
}

// Answers the call with its Request object's path, then sends that request's Response: `fill`
// appends the results dictionary's entries and returns how many it appended (negative: failed).
template <typename Fill>
int AnswerThroughRequest(sd_bus_message* call, const FakeDesktopPortal::Options& options,
                         uint32_t response, Fill fill) {
  const auto token = options.find("handle_token");
  if (token == options.end()) {
    return sd_bus_reply_method_errorf(call, SD_BUS_ERROR_INVALID_ARGS, "no handle_token");
  }
  const std::string request =
      std::string(kPortalPath) + "/request/" + CallerInPath(call) + "/" + token->second;
  int r = sd_bus_reply_method_return(call, "o", request.c_str());
  if (r < 0) return r;
  sd_bus* bus = sd_bus_message_get_bus(call);
  sd_bus_message* signal = nullptr;
  r = sd_bus_message_new_signal(bus, &signal, request.c_str(), "org.freedesktop.portal.Request",
                                "Response");
  if (r >= 0) r = sd_bus_message_append(signal, "u", response);
  if (r >= 0) r = sd_bus_message_open_container(signal, 'a', "{sv}");
  if (r >= 0) r = fill(signal);
  if (r >= 0) r = sd_bus_message_close_container(signal);
  if (r >= 0) r = sd_bus_send(bus, signal, nullptr);
  sd_bus_message_unref(signal);
  return r < 0 ? r : 1;
}

int NoResults(sd_bus_message* /*signal*/) {
  return 0;
}

int CreateSession(sd_bus_message* m, void* /*data*/, sd_bus_error* /*error*/) {
  FakeDesktopPortal::Options options;
  if (!ReadOptions(m, options)) {
    return sd_bus_reply_method_errorf(m, SD_BUS_ERROR_INVALID_ARGS, "bad options");
  }
  const std::string session = std::string(kPortalPath) + "/session/" + CallerInPath(m) + "/" +
                              options["session_handle_token"];
  return AnswerThroughRequest(m, options, 0, [&](sd_bus_message* signal) {
    return sd_bus_message_append(signal, "{sv}", "session_handle", "s", session.c_str());
  });
}

// SelectDevices and SelectSources: (session, options).
int SelectOnSession(sd_bus_message* m, FakeDesktopPortal* recordFor) {
  const char* session = nullptr;
  FakeDesktopPortal::Options options;
  if (sd_bus_message_read(m, "o", &session) < 0 || !ReadOptions(m, options)) {
    return sd_bus_reply_method_errorf(m, SD_BUS_ERROR_INVALID_ARGS, "bad arguments");
  }
  if (recordFor != nullptr) recordFor->RecordSelectDevices(options);
  return AnswerThroughRequest(m, options, 0, NoResults);
}

int SelectDevices(sd_bus_message* m, void* data, sd_bus_error* /*error*/) {
  return SelectOnSession(m, &PortalOf(data));
}

int SelectSources(sd_bus_message* m, void* /*data*/, sd_bus_error* /*error*/) {
  return SelectOnSession(m, nullptr);
}

int Start(sd_bus_message* m, void* data, sd_bus_error* /*error*/) {
  FakeDesktopPortal& portal = PortalOf(data);
  const char* session = nullptr;
  const char* parent = nullptr;
  FakeDesktopPortal::Options options;
  if (sd_bus_message_read(m, "os", &session, &parent) < 0 || !ReadOptions(m, options)) {
    return sd_bus_reply_method_errorf(m, SD_BUS_ERROR_INVALID_ARGS, "bad arguments");
  }
  portal.RecordStart();
  const FakeDesktopPortal::Behaviour& behaviour = portal.behaviour();
  return AnswerThroughRequest(m, options, behaviour.startResponse, [&](sd_bus_message* signal) {
    if (behaviour.startResponse != 0) return 0;
    // Pointer and keyboard, and one 1024 x 768 monitor at the desktop's origin.
    int r = sd_bus_message_append(signal, "{sv}{sv}", "devices", "u", 3u, "streams", "a(ua{sv})", 1,
                                  42u, 2, "position", "(ii)", 0, 0, "size", "(ii)", 1024, 768);
    if (r < 0 || behaviour.restoreToken.empty()) return r < 0 ? r : 2;
    r = sd_bus_message_append(signal, "{sv}", "restore_token", "s", behaviour.restoreToken.c_str());
    return r < 0 ? r : 3;
  });
}

int OpenPipeWireRemote(sd_bus_message* m, void* /*data*/, sd_bus_error* /*error*/) {
  return sd_bus_reply_method_errorf(m, "org.freedesktop.portal.Error.Failed",
                                    "no PipeWire on this bus");
}

int Version(sd_bus* /*bus*/, const char* /*path*/, const char* /*interface*/,
            const char* /*property*/, sd_bus_message* reply, void* data, sd_bus_error* /*error*/) {
  return sd_bus_message_append(reply, "u", PortalOf(data).behaviour().version);
}

int PointerAndKeyboard(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                       sd_bus_error*) {
  return sd_bus_message_append(reply, "u", 3u);
}

int MonitorSources(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                   sd_bus_error*) {
  return sd_bus_message_append(reply, "u", 1u);
}

const sd_bus_vtable kRemoteDesktop[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("version", "u", Version, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("AvailableDeviceTypes", "u", PointerAndKeyboard, 0,
                    SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_METHOD("CreateSession", "a{sv}", "o", CreateSession, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("SelectDevices", "oa{sv}", "o", SelectDevices, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Start", "osa{sv}", "o", Start, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

const sd_bus_vtable kScreenCast[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("AvailableSourceTypes", "u", MonitorSources, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_METHOD("SelectSources", "oa{sv}", "o", SelectSources, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("OpenPipeWireRemote", "oa{sv}", "h", OpenPipeWireRemote,
                  SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

}  // namespace

FakeDesktopPortal::FakeDesktopPortal(Behaviour behaviour) : behaviour_(std::move(behaviour)) {
  if (sd_bus_open_user(&bus_) < 0) {
    bus_ = nullptr;
    problem_ = "no session bus";
    return;
  }
  if (sd_bus_add_object_vtable(bus_, nullptr, kPortalPath, "org.freedesktop.portal.RemoteDesktop",
                               kRemoteDesktop, this) < 0 ||
      sd_bus_add_object_vtable(bus_, nullptr, kPortalPath, "org.freedesktop.portal.ScreenCast",
                               kScreenCast, this) < 0) {
    problem_ = "cannot add the portal's interfaces";
    return;
  }
  if (sd_bus_request_name(bus_, kPortal, 0) < 0) {
    problem_ = "cannot own the portal's name";
    return;
  }
  thread_ = std::thread([this] { Serve(); });
}

FakeDesktopPortal::~FakeDesktopPortal() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  sd_bus_flush_close_unref(bus_);
}

void FakeDesktopPortal::Serve() {
  while (!stop_) {
    const int r = sd_bus_process(bus_, nullptr);
    if (r < 0) return;
    if (r > 0) continue;
    sd_bus_wait(bus_, 50000);
  }
}

std::vector<FakeDesktopPortal::Options> FakeDesktopPortal::SelectDevicesCalls() const {
  std::lock_guard lock(mutex_);
  return selectDevices_;
}

int FakeDesktopPortal::StartCalls() const {
  std::lock_guard lock(mutex_);
  return starts_;
}

void FakeDesktopPortal::RecordSelectDevices(Options options) {
  std::lock_guard lock(mutex_);
  selectDevices_.push_back(std::move(options));
}

void FakeDesktopPortal::RecordStart() {
  std::lock_guard lock(mutex_);
  ++starts_;
}

}  // namespace morvane::wayland::fakes
