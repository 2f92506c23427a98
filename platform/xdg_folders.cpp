#include "platform/xdg_folders.h"

#include <string_view>

namespace morvane {
namespace {

bool IsAbsolute(const char* path) {
  return path != nullptr && path[0] == '/';
}

}  // namespace

std::string XdgUserFolder(UserFolderKind kind, const char* xdgValue, const char* home) {
  if (IsAbsolute(xdgValue)) return xdgValue;
  if (!IsAbsolute(home)) return {};
  std::string folder = home;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (folder == "/") folder.clear();
  folder += kind == UserFolderKind::kSettings ? "/.config" : "/.local/share";
  return folder;
}

}  // namespace morvane
