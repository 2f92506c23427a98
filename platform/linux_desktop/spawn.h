// Starting helper programs (the URL opener, a sound player) without a shell: the arguments go to
// the program as they are, and the program runs on by itself, detached from this process.
#pragma once

#include <string>
#include <vector>

namespace morvane::linux_desktop {

// The full path of an executable named `program`, searched in PATH (or taken as it is when it
// holds a slash); empty when there is none.
std::string FindExecutable(const std::string& program);

// Starts `arguments[0]` (a full path) with `arguments` as its argument vector, detached: no child
// is left for this process to reap. True when the program was started (its exec succeeded).
bool SpawnDetached(const std::vector<std::string>& arguments);

}  // namespace morvane::linux_desktop
