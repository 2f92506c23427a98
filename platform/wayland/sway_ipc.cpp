#include "platform/wayland/sway_ipc.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

namespace morvane::wayland {
namespace {

constexpr char kMagic[] = "i3-ipc";
constexpr std::size_t kMagicSize = 6;
// No reply of sway's is larger than this; a header that claims more is taken for garbage.
constexpr uint32_t kMaxPayload = 64u << 20;
constexpr int kReplyTimeoutMs = 2000;

using Json = nlohmann::json;

Rect RectOf(const Json& node, const char* key) {
  const auto it = node.find(key);
  if (it == node.end() || !it->is_object()) return {};
  const int32_t x = it->value("x", 0);
  const int32_t y = it->value("y", 0);
  return {x, y, x + it->value("width", 0), y + it->value("height", 0)};
}

bool IsView(const Json& node) {
  // Views carry a pid and an app_id (null for an X11 client under XWayland, which has
  // window_properties instead); containers of other containers carry neither.
  return node.contains("pid") && (node.contains("app_id") || node.contains("window_properties"));
}

struct Collector {
  std::vector<SwayWindow> shown;
  std::vector<SwayWindow> hidden;
};

struct Walk {
  std::string currentWorkspace;  // the shown workspace of the output being walked
  bool shown = false;
  bool scratchpad = false;
  bool floating = false;
};

void CollectViews(const Json& node, Walk walk, Collector& out);

void CollectChildren(const Json& node, const char* key, const Walk& walk, Collector& out) {
  const auto it = node.find(key);
  if (it == node.end() || !it->is_array()) return;
  // Later floating nodes are drawn above earlier ones: walk them last first (topmost first).
  if (walk.floating) {
    for (auto child = it->rbegin(); child != it->rend(); ++child) CollectViews(*child, walk, out);
  } else {
    for (const Json& child : *it) CollectViews(child, walk, out);
  }
}

void CollectViews(const Json& node, Walk walk, Collector& out) {
  if (!node.is_object()) return;
  const std::string type = node.value("type", "");
  if (type == "output") {
    const auto current = node.find("current_workspace");
    walk.currentWorkspace =
        current != node.end() && current->is_string() ? current->get<std::string>() : "";
  } else if (type == "workspace") {
    // The tree does not say which workspaces show; each output names its current one.
    const std::string name = node.value("name", "");
    walk.scratchpad = name == "__i3_scratch";
    walk.shown = !walk.scratchpad && !name.empty() && name == walk.currentWorkspace;
  }
  if (IsView(node)) {
    SwayWindow window;
    window.id = node.value("id", int64_t{0});
    window.pid = node.value("pid", 0);
    if (node.contains("app_id") && node["app_id"].is_string()) {
      window.appId = node["app_id"].get<std::string>();
    } else if (node.contains("window_properties") && node["window_properties"].is_object()) {
      window.appId = node["window_properties"].value("class", "");
    }
    if (node.contains("name") && node["name"].is_string()) window.title = node["name"];
    window.outer = RectOf(node, "rect");
    const Rect inner = RectOf(node, "window_rect");
    window.content = {window.outer.left + inner.left, window.outer.top + inner.top,
                      window.outer.left + inner.right, window.outer.top + inner.bottom};
    window.focused = node.value("focused", false);
    window.visible = walk.shown && node.value("visible", true);
    window.floating = walk.floating;
    window.fullscreen = node.value("fullscreen_mode", 0) != 0;
    window.scratchpad = walk.scratchpad;
    (window.visible ? out.shown : out.hidden).push_back(std::move(window));
  }
  Walk floatingWalk = walk;
  floatingWalk.floating = true;
  CollectChildren(node, "floating_nodes", floatingWalk, out);
  CollectChildren(node, "nodes", walk, out);
}

}  // namespace

std::vector<WaylandOutput> ParseSwayOutputs(std::string_view outputsJson,
                                            std::string_view workspacesJson) {
  std::vector<WaylandOutput> outputs;
  const Json list = Json::parse(outputsJson, nullptr, false);
  if (!list.is_array()) return outputs;
  const Json workspaces = Json::parse(workspacesJson, nullptr, false);
  for (const Json& node : list) {
    if (!node.is_object() || !node.value("active", false)) continue;
    WaylandOutput output;
    output.name = node.value("name", "");
    output.logical = RectOf(node, "rect");
    const double scale =
        node.contains("scale") && node["scale"].is_number() ? node["scale"].get<double>() : 1.0;
    output.scale = scale > 0 ? scale : 1.0;
    const auto mode = node.find("current_mode");
    if (mode != node.end() && mode->is_object()) {
      output.pixels = {mode->value("width", 0), mode->value("height", 0)};
    }
    // A quarter turn (90 or 270, flipped or not) makes the output as wide as its mode is high.
    const std::string transform = node.value("transform", "normal");
    if (transform.ends_with("90") || transform.ends_with("270")) {
      output.pixels = {output.pixels.height, output.pixels.width};
    }
    if (workspaces.is_array()) {
      for (const Json& w : workspaces) {
        if (w.is_object() && w.value("visible", false) && w.value("output", "") == output.name) {
          output.usable = RectOf(w, "rect");
        }
      }
    }
    outputs.push_back(std::move(output));
  }
  return outputs;
}

std::string EncodeSwayMessage(SwayMessage type, std::string_view payload) {
  std::string bytes(kMagic, kMagicSize);
  const uint32_t length = static_cast<uint32_t>(payload.size());
  const uint32_t code = static_cast<uint32_t>(type);
  bytes.append(reinterpret_cast<const char*>(&length), sizeof length);
  bytes.append(reinterpret_cast<const char*>(&code), sizeof code);
  bytes.append(payload);
  return bytes;
}

std::optional<SwayHeader> DecodeSwayHeader(std::string_view bytes) {
  if (bytes.size() < kSwayHeaderSize || bytes.substr(0, kMagicSize) != kMagic) return std::nullopt;
  SwayHeader header;
  std::memcpy(&header.length, bytes.data() + kMagicSize, sizeof header.length);
  std::memcpy(&header.type, bytes.data() + kMagicSize + 4, sizeof header.type);
  return header;
}

std::vector<SwayWindow> ParseSwayTree(std::string_view json) {
  const Json tree = Json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (!tree.is_object()) return {};
  Collector collector;
  CollectViews(tree, Walk{}, collector);
  // Among the shown windows floating ones lie above tiled ones; the walk met them per workspace
  // in tree order, so sort stably by that one fact.
  std::stable_partition(collector.shown.begin(), collector.shown.end(),
                        [](const SwayWindow& w) { return w.floating || w.fullscreen; });
  std::vector<SwayWindow> all = std::move(collector.shown);
  all.insert(all.end(), collector.hidden.begin(), collector.hidden.end());
  return all;
}

bool SwayCommandsSucceeded(std::string_view json) {
  const Json reply = Json::parse(json, nullptr, false);
  if (!reply.is_array() || reply.empty()) return false;
  return std::all_of(reply.begin(), reply.end(), [](const Json& result) {
    return result.is_object() && result.value("success", false);
  });
}

SwayIpc::SwayIpc(std::string socketPath) {
  if (socketPath.empty()) {
    const char* env = std::getenv("SWAYSOCK");
    if (env == nullptr) return;
    socketPath = env;
  }
  sockaddr_un address{};
  if (socketPath.size() >= sizeof address.sun_path) return;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socketPath.data(), socketPath.size());
  fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return;
  if (connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) Close();
}

SwayIpc::~SwayIpc() {
  Close();
}

void SwayIpc::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

bool SwayIpc::SendAll(const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

bool SwayIpc::ReceiveAll(char* buffer, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    pollfd waiting{fd_, POLLIN, 0};
    const int ready = poll(&waiting, 1, kReplyTimeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t n = recv(fd_, buffer + got, size - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

std::optional<std::string> SwayIpc::Request(SwayMessage type, std::string_view payload) {
  if (!IsOpen()) return std::nullopt;
  if (!SendAll(EncodeSwayMessage(type, payload))) {
    Close();
    return std::nullopt;
  }
  char headerBytes[kSwayHeaderSize];
  if (!ReceiveAll(headerBytes, sizeof headerBytes)) {
    Close();
    return std::nullopt;
  }
  const auto header = DecodeSwayHeader(std::string_view(headerBytes, sizeof headerBytes));
  if (!header || header->type != static_cast<uint32_t>(type) || header->length > kMaxPayload) {
    Close();
    return std::nullopt;
  }
  std::string reply(header->length, '\0');
  if (!ReceiveAll(reply.data(), reply.size())) {
    Close();
    return std::nullopt;
  }
  return reply;
}

bool SwayIpc::Run(const std::string& commands) {
  const auto reply = Request(SwayMessage::kRunCommand, commands);
  return reply && SwayCommandsSucceeded(*reply);
}

}  // namespace morvane::wayland
