// Keeping the desktop awake where the program is built without sd-bus: no way to ask, nothing held.
#include "platform/linux_desktop/keep_awake.h"

#include <utility>

namespace morvane::linux_desktop {

KeepAwake::KeepAwake(std::string application) : application_(std::move(application)) {}
KeepAwake::~KeepAwake() = default;
bool KeepAwake::Hold(const std::string& /*reason*/) {
  return false;
}
void KeepAwake::Release() {}

}  // namespace morvane::linux_desktop
