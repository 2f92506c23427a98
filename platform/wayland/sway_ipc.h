// sway's IPC: a Unix socket ($SWAYSOCK) that carries framed messages, each a 14-byte header
// ("i3-ipc", payload length and message type, both 32-bit in the host's byte order) and a JSON
// payload. The framing and the reading of the window tree are pure functions, tested without a
// compositor; SwayIpc is the connection.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "platform/wayland/output_layout.h"

namespace morvane::wayland {

enum class SwayMessage : uint32_t {
  kRunCommand = 0,
  kGetWorkspaces = 1,
  kGetOutputs = 3,
  kGetTree = 4,
  kGetSeats = 101,
};

inline constexpr std::size_t kSwayHeaderSize = 14;

// One framed message: header and payload.
std::string EncodeSwayMessage(SwayMessage type, std::string_view payload);

struct SwayHeader {
  uint32_t length = 0;
  uint32_t type = 0;
};
// The header at the start of `bytes`; nothing when there are fewer than 14 bytes or the magic
// string is wrong.
std::optional<SwayHeader> DecodeSwayHeader(std::string_view bytes);

// A window (a view, in sway's words) as the tree shows it.
struct SwayWindow {
  int64_t id = 0;    // sway's con_id or KWin's window number, stable for the window's life
  std::string uuid;  // KWin's own name for the window (empty on sway)
  int32_t pid = 0;
  std::string appId;
  std::string title;
  Rect outer;    // the container on the screen, borders and title bar included
  Rect content;  // the client's own surface on the screen
  bool focused = false;
  bool visible = false;  // on a shown workspace and not hidden behind a tab or in the scratchpad
  bool floating = false;
  bool fullscreen = false;
  bool scratchpad = false;  // sent to the scratchpad: sway's counterpart of minimised
};

// The windows of a get_tree reply, topmost first: on each output's shown workspace the
// floating windows (sway draws the last one on top) above the tiled ones, then the windows of
// hidden workspaces and of the scratchpad. Empty when the text is not a tree.
std::vector<SwayWindow> ParseSwayTree(std::string_view json);

// The active outputs of a get_outputs reply, in its order, each with the area its shown workspace
// leaves to windows (from a get_workspaces reply; the whole output where that says nothing).
std::vector<WaylandOutput> ParseSwayOutputs(std::string_view outputsJson,
                                            std::string_view workspacesJson);

// Whether a run_command reply says that every command succeeded.
bool SwayCommandsSucceeded(std::string_view json);

// The connection. Each call sends one message and waits for its reply.
class SwayIpc {
 public:
  // Connects to `socketPath` ($SWAYSOCK when empty); IsOpen() tells whether that worked.
  explicit SwayIpc(std::string socketPath = {});
  ~SwayIpc();
  SwayIpc(const SwayIpc&) = delete;
  SwayIpc& operator=(const SwayIpc&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // The reply's payload; nothing when the connection failed (it is then closed).
  std::optional<std::string> Request(SwayMessage type, std::string_view payload = {});
  // Runs sway commands; true when each succeeded.
  bool Run(const std::string& commands);

 private:
  bool SendAll(const std::string& bytes);
  bool ReceiveAll(char* buffer, std::size_t size);
  void Close();

  int fd_ = -1;
};

}  // namespace morvane::wayland
