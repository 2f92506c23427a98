// Web pages, sound and the executable's path for the Win32 backend.
#include "platform/win32/win32_api.h"
#include "platform/win32/win32_platform.h"

// After <windows.h>, which these need.
#include <knownfolders.h>
#include <mmsystem.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

namespace morvane::win32 {

bool Win32Platform::OpenUrl(const std::string& url) {
  if (url.empty()) return false;
  const auto result = reinterpret_cast<INT_PTR>(
      ::ShellExecuteA(nullptr, "open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;  // values up to 32 are error codes
}

bool Win32Platform::PlayWavAsync(const std::string& path) {
  if (path.empty()) return false;
  // An asynchronous start reports success before the file is opened: check that it is there.
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return false;
  }
  return ::sndPlaySoundA(path.c_str(), SND_ASYNC | SND_NODEFAULT) != FALSE;
}

std::string Win32Platform::ExecutablePath() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    if (path.size() >= 32768) return {};  // longer than any Windows path
    path.resize(path.size() * 2);         // cut off: try a larger buffer
  }
}

std::string Win32Platform::UserFolder(UserFolderKind kind) {
  const KNOWNFOLDERID& id =
      kind == UserFolderKind::kSettings ? FOLDERID_RoamingAppData : FOLDERID_LocalAppData;
  PWSTR wide = nullptr;
  std::string folder;
  if (SUCCEEDED(::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &wide)) && wide != nullptr) {
    // The program's paths are ANSI text (GetModuleFileNameA): the same code page here.
    const int size = ::WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size > 1) {
      folder.resize(static_cast<std::size_t>(size));
      ::WideCharToMultiByte(CP_ACP, 0, wide, -1, folder.data(), size, nullptr, nullptr);
      folder.resize(static_cast<std::size_t>(size - 1));
    }
  }
  ::CoTaskMemFree(wide);
  return folder;
}

}  // namespace morvane::win32
