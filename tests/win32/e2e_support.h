// What the end-to-end tests of Morvane.exe against practice-host.exe share: paths for Windows, the
// host's log, Morvane's status trace, child processes and their windows.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win32/win32_api.h"

namespace morvane {

inline std::string WindowsPath(std::string path) {
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

inline std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

inline bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The practice host's log: moves, screens and finished games with the host's own counts.
struct HostLog {
  std::string path;
  int Moves() const {
    int moves = 0;
    for (const auto& line : ReadLines(path)) moves += StartsWith(line, "move ");
    return moves;
  }
  // The last "game" line's counts.
  void Counts(int& played, int& wins) const {
    played = wins = 0;
    for (const auto& line : ReadLines(path)) {
      if (StartsWith(line, "game ")) {
        std::sscanf(line.c_str(), "game %*d %*s played=%d wins=%d", &played, &wins);
      }
    }
  }
};

// Morvane's status trace: "<tick> status <cell> <text>", "<tick> command <id>", "<tick> closed".
struct Trace {
  std::string path;
  std::string LastStatus(int cell) const {
    std::string last;
    const std::string key = " status " + std::to_string(cell) + " ";
    for (const auto& line : ReadLines(path)) {
      const auto at = line.find(key);
      if (at != std::string::npos) last = line.substr(at + key.size());
    }
    return last;
  }
  bool Has(const std::string& piece) const {
    for (const auto& line : ReadLines(path)) {
      if (line.find(piece) != std::string::npos) return true;
    }
    return false;
  }
  int CountOf(const std::string& piece) const {
    int n = 0;
    for (const auto& line : ReadLines(path)) n += line.find(piece) != std::string::npos;
    return n;
  }
};

class Process {
 public:
  bool Start(const std::string& commandLine, const std::string& folder = {}) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    std::string command = commandLine;
    return ::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            folder.empty() ? nullptr : folder.c_str(), &startup, &info_) != FALSE;
  }
  DWORD Id() const { return info_.dwProcessId; }
  bool WaitForExit(DWORD ms) {
    return info_.hProcess == nullptr || ::WaitForSingleObject(info_.hProcess, ms) == WAIT_OBJECT_0;
  }
  // The exit code of a process that has ended (STILL_ACTIVE while it runs).
  DWORD ExitCode() const {
    DWORD code = STILL_ACTIVE;
    if (info_.hProcess != nullptr) ::GetExitCodeProcess(info_.hProcess, &code);
    return code;
  }
  ~Process() {
    if (info_.hProcess != nullptr) {
      if (!WaitForExit(0)) ::TerminateProcess(info_.hProcess, 1);
      ::CloseHandle(info_.hProcess);
      ::CloseHandle(info_.hThread);
    }
  }

 private:
  PROCESS_INFORMATION info_ = {};
};

// The visible top-level window of a process with the given title (empty: any title).
inline HWND FindProcessWindow(DWORD processId, const std::string& title) {
  struct Search {
    DWORD id;
    const std::string* title;
    HWND found;
  } search{processId, &title, nullptr};
  ::EnumWindows(
      [](HWND hwnd, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(hwnd, &owner);
        char text[256] = {};
        ::GetWindowTextA(hwnd, text, sizeof text);
        if (owner == s->id && ::IsWindowVisible(hwnd) && (s->title->empty() || *s->title == text)) {
          s->found = hwnd;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace morvane
