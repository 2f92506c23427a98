#include "platform/linux_desktop/sd_bus_call.h"

namespace morvane::linux_desktop {

BusReply::~BusReply() {
  sd_bus_message_unref(message);
  sd_bus_error_free(&error);
}

std::string BusReply::Why(const char* what) const {
  return std::string(what) + ": " + (error.message != nullptr ? error.message : "no answer");
}

bool CallBusMethod(sd_bus* bus, const char* service, const char* path, const char* interface,
                   const char* method, uint64_t timeoutUs, BusReply& reply,
                   const std::function<int(sd_bus_message*)>& append) {
  if (bus == nullptr) return false;
  sd_bus_message* call = nullptr;
  if (sd_bus_message_new_method_call(bus, &call, service, path, interface, method) < 0) {
    return false;
  }
  const bool ok =
      append(call) >= 0 && sd_bus_call(bus, call, timeoutUs, &reply.error, &reply.message) >= 0;
  sd_bus_message_unref(call);
  return ok;
}

}  // namespace morvane::linux_desktop
