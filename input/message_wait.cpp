#include "input/message_wait.h"

#include "platform/port.h"

namespace morvane {

void PumpMessages() {
  while (Port().DispatchOneMessage()) {
  }
}

void WaitWithMessages(uint32_t milliseconds) {
  const uint32_t start = Port().TickCount();
  while (Port().TickCount() - start < milliseconds) {
    PumpMessages();
    Port().Sleep(1);
  }
}

}  // namespace morvane
