// One D-Bus method call through sd-bus, as the KWin, mutter, desktop-portal and keep-awake code
// make them: the call built, its arguments appended, sent, and its reply and error kept together
// until the caller is done with them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <systemd/sd-bus.h>

namespace morvane::linux_desktop {

// A method call's reply and error, released together.
struct BusReply {
  sd_bus_message* message = nullptr;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  BusReply() = default;
  BusReply(const BusReply&) = delete;
  BusReply& operator=(const BusReply&) = delete;
  ~BusReply();
  // "WHAT: the error's message", or "WHAT: no answer" where the call had none.
  std::string Why(const char* what) const;
};

// Calls `method` on the object `path` of `service`; `append` adds the arguments to the call (an
// sd-bus result, negative on failure). `timeoutUs` 0 is sd-bus's default. True when the call was
// answered without an error.
bool CallBusMethod(sd_bus* bus, const char* service, const char* path, const char* interface,
                   const char* method, uint64_t timeoutUs, BusReply& reply,
                   const std::function<int(sd_bus_message*)>& append);

}  // namespace morvane::linux_desktop
