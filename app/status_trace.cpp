#include "app/status_trace.h"

#include <cstdio>

#include "platform/port.h"

namespace morvane {
namespace {

// The trace's one open file; null while no trace is open.
struct StatusTraceState {
  std::FILE* file = nullptr;
};

StatusTraceState& Trace() {
  static StatusTraceState state;
  return state;
}

void WriteLine(const std::string& rest) {
  std::FILE* file = Trace().file;
  if (file == nullptr) return;
  // Line breaks inside a text would split the record; they become spaces.
  std::string line = rest;
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  std::fprintf(file, "%u %s\n", static_cast<unsigned>(Port().TickCount()), line.c_str());
  std::fflush(file);
}

}  // namespace

bool OpenStatusTrace(const std::string& path) {
  CloseStatusTrace();
  if (path.empty()) return false;
  Trace().file = std::fopen(path.c_str(), "ab");
  return Trace().file != nullptr;
}

void CloseStatusTrace() {
  if (Trace().file != nullptr) std::fclose(Trace().file);
  Trace().file = nullptr;
}

bool StatusTraceOpen() {
  return Trace().file != nullptr;
}

void TraceStatus(uint32_t cell, const std::string& text) {
  WriteLine("status " + std::to_string(cell) + " " + text);
}

void TraceCommand(uint32_t id) {
  WriteLine("command " + std::to_string(id));
}

void TraceClosed(int32_t games, int32_t wins) {
  WriteLine("closed games=" + std::to_string(games) + " wins=" + std::to_string(wins));
}

}  // namespace morvane
