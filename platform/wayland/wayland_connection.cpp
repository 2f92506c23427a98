#include "platform/wayland/wayland_connection.h"

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <linux/input-event-codes.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "fake-input-client-protocol.h"
#include "plasma-window-management-client-protocol.h"
#include "platform/wayland/wayland_keys.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-screencopy-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace morvane::wayland {
namespace {

constexpr int kReplyTimeoutMs = 2000;
constexpr int kFakeKeyGapMs = 20;
constexpr uint32_t kKeymapFormatXkbV1 = 1;  // WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1

uint32_t NowMs() {
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

// A shared-memory file of a given size, mapped.
struct SharedMemory {
  int fd = -1;
  void* data = MAP_FAILED;
  std::size_t size = 0;

  bool Make(std::size_t bytes) {
    Release();
    fd = memfd_create("morvane-shm", MFD_CLOEXEC);
    if (fd < 0) return false;
    if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
      Release();
      return false;
    }
    data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (data == MAP_FAILED) {
      Release();
      return false;
    }
    size = bytes;
    return true;
  }
  void Release() {
    if (data != MAP_FAILED) munmap(data, size);
    if (fd >= 0) close(fd);
    fd = -1;
    data = MAP_FAILED;
    size = 0;
  }
  ~SharedMemory() { Release(); }
};

}  // namespace

struct WaylandConnection::State {
  wl_display* display = nullptr;
  wl_registry* registry = nullptr;
  wl_shm* shm = nullptr;
  wl_seat* seat = nullptr;
  // One output with what it told about itself.
  struct Output {
    wl_output* proxy = nullptr;
    uint32_t globalName = 0;
    std::string name;  // from version 4 on
    Point position{0, 0};
    int32_t transform = 0;
    Size mode{0, 0};
    int32_t scale = 1;
  };
  std::vector<std::unique_ptr<Output>> outputs;
  zwlr_screencopy_manager_v1* screencopy = nullptr;
  zwlr_virtual_pointer_manager_v1* pointerManager = nullptr;
  zwp_virtual_keyboard_manager_v1* keyboardManager = nullptr;
  zwlr_virtual_pointer_v1* pointer = nullptr;
  zwp_virtual_keyboard_v1* keyboard = nullptr;
  org_kde_kwin_fake_input* fakeInput = nullptr;
  org_kde_plasma_window_management* windowManagement = nullptr;
  // One window of the window list with its proxy.
  struct PlasmaWindow {
    PlasmaWindowRecord record;
    org_kde_plasma_window* proxy = nullptr;
  };
  std::vector<std::unique_ptr<PlasmaWindow>> plasmaWindows;
  std::vector<std::string> stackingBottomFirst;
  VirtualKeymap keymap;

  // The frame being copied.
  struct Frame {
    uint32_t format = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t stride = 0;
    bool bufferKnown = false;
    bool yInvert = false;
    bool ready = false;
    bool failed = false;
  } frame;
  SharedMemory frameMemory;
  wl_buffer* frameBuffer = nullptr;
  uint32_t frameBufferWidth = 0, frameBufferHeight = 0, frameBufferStride = 0,
           frameBufferFormat = 0;

  ~State() {
    for (const auto& w : plasmaWindows) org_kde_plasma_window_destroy(w->proxy);
    if (windowManagement != nullptr) org_kde_plasma_window_management_destroy(windowManagement);
    if (fakeInput != nullptr) org_kde_kwin_fake_input_destroy(fakeInput);
    if (frameBuffer != nullptr) wl_buffer_destroy(frameBuffer);
    if (pointer != nullptr) zwlr_virtual_pointer_v1_destroy(pointer);
    if (keyboard != nullptr) zwp_virtual_keyboard_v1_destroy(keyboard);
    if (pointerManager != nullptr) zwlr_virtual_pointer_manager_v1_destroy(pointerManager);
    if (keyboardManager != nullptr) zwp_virtual_keyboard_manager_v1_destroy(keyboardManager);
    if (screencopy != nullptr) zwlr_screencopy_manager_v1_destroy(screencopy);
    for (const auto& o : outputs) wl_output_destroy(o->proxy);
    if (seat != nullptr) wl_seat_destroy(seat);
    if (shm != nullptr) wl_shm_destroy(shm);
    if (registry != nullptr) wl_registry_destroy(registry);
    if (display != nullptr) {
      wl_display_flush(display);
      wl_display_disconnect(display);
    }
  }

  // Reads and dispatches events until `done` holds, the connection fails or the time is up.
  template <typename Done>
  bool DispatchUntil(Done done) {
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kReplyTimeoutMs);
    while (!done()) {
      if (wl_display_dispatch_pending(display) < 0) return false;
      if (done()) break;
      while (wl_display_prepare_read(display) != 0) {
        if (wl_display_dispatch_pending(display) < 0) return false;
      }
      if (wl_display_flush(display) < 0 && errno != EAGAIN) {
        wl_display_cancel_read(display);
        return false;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            until - std::chrono::steady_clock::now())
                            .count();
      if (left <= 0) {
        wl_display_cancel_read(display);
        return false;
      }
      pollfd waiting{wl_display_get_fd(display), POLLIN, 0};
      const int ready = poll(&waiting, 1, static_cast<int>(left));
      if (ready <= 0) {
        wl_display_cancel_read(display);
        if (ready < 0 && errno == EINTR) continue;
        return false;
      }
      if (wl_display_read_events(display) < 0) return false;
    }
    return true;
  }

  bool Roundtrip() {
    bool done = false;
    wl_callback* callback = wl_display_sync(display);
    static const wl_callback_listener listener{
        [](void* data, wl_callback*, uint32_t) { *static_cast<bool*>(data) = true; }};
    wl_callback_add_listener(callback, &listener, &done);
    const bool ok = DispatchUntil([&] { return done; });
    wl_callback_destroy(callback);
    return ok;
  }
};

namespace {

using OutputRecord = WaylandConnection::State::Output;
void OnOutputGeometry(void* data, wl_output*, int32_t x, int32_t y, int32_t, int32_t, int32_t,
                      const char*, const char*, int32_t transform) {
  auto* output = static_cast<OutputRecord*>(data);
  output->position = {x, y};
  output->transform = transform;
}
void OnOutputMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
  if ((flags & WL_OUTPUT_MODE_CURRENT) != 0)
    static_cast<OutputRecord*>(data)->mode = {width, height};
}
void OnOutputDone(void*, wl_output*) {}
void OnOutputScale(void* data, wl_output*, int32_t factor) {
  static_cast<OutputRecord*>(data)->scale = std::max(factor, 1);
}
void OnOutputName(void* data, wl_output*, const char* name) {
  static_cast<OutputRecord*>(data)->name = name != nullptr ? name : "";
}
void OnOutputDescription(void*, wl_output*, const char*) {}
const wl_output_listener kOutputListener{OnOutputGeometry, OnOutputMode, OnOutputDone,
                                         OnOutputScale,    OnOutputName, OnOutputDescription};

using PlasmaWindow = WaylandConnection::State::PlasmaWindow;
PlasmaWindowRecord& RecordOf(void* data) {
  return static_cast<PlasmaWindow*>(data)->record;
}
void OnWindowTitle(void* data, org_kde_plasma_window*, const char* title) {
  RecordOf(data).title = title != nullptr ? title : "";
}
void OnWindowAppId(void* data, org_kde_plasma_window*, const char* appId) {
  RecordOf(data).appId = appId != nullptr ? appId : "";
}
void OnWindowState(void* data, org_kde_plasma_window*, uint32_t flags) {
  RecordOf(data).state = flags;
}
void OnWindowDesktop(void*, org_kde_plasma_window*, int32_t) {}
void OnWindowText(void*, org_kde_plasma_window*, const char*) {}
void OnWindowUnmapped(void* data, org_kde_plasma_window*) {
  RecordOf(data).unmapped = true;
}
void OnWindowInitialState(void* data, org_kde_plasma_window*) {
  RecordOf(data).ready = true;
}
void OnWindowParent(void*, org_kde_plasma_window*, org_kde_plasma_window*) {}
void OnWindowGeometry(void* data, org_kde_plasma_window*, int32_t x, int32_t y, uint32_t width,
                      uint32_t height) {
  RecordOf(data).geometry = {x, y, x + static_cast<int32_t>(width),
                             y + static_cast<int32_t>(height)};
}
void OnWindowIcon(void*, org_kde_plasma_window*) {}
void OnWindowPid(void* data, org_kde_plasma_window*, uint32_t pid) {
  RecordOf(data).pid = static_cast<int32_t>(pid);
}
void OnWindowMenu(void*, org_kde_plasma_window*, const char*, const char*) {}
const org_kde_plasma_window_listener kPlasmaWindowListener{
    OnWindowTitle,    OnWindowAppId,        OnWindowState,  OnWindowDesktop,  OnWindowText,
    OnWindowUnmapped, OnWindowInitialState, OnWindowParent, OnWindowGeometry, OnWindowIcon,
    OnWindowPid,      OnWindowText,         OnWindowText,   OnWindowMenu,     OnWindowText,
    OnWindowText,     OnWindowText};

void OnShowDesktop(void*, org_kde_plasma_window_management*, uint32_t) {}
void OnWindowNumber(void*, org_kde_plasma_window_management*, uint32_t) {}
void OnStackingIds(void*, org_kde_plasma_window_management*, wl_array*) {}
void OnStackingUuids(void* data, org_kde_plasma_window_management*, const char* uuids) {
  static_cast<WaylandConnection::State*>(data)->stackingBottomFirst =
      SplitStackingOrder(uuids != nullptr ? uuids : "");
}
void OnWindowWithUuid(void* data, org_kde_plasma_window_management* management, uint32_t id,
                      const char* uuid) {
  auto* state = static_cast<WaylandConnection::State*>(data);
  if (uuid == nullptr) return;
  auto window = std::make_unique<PlasmaWindow>();
  window->record.id = id;
  window->record.uuid = uuid;
  window->proxy = org_kde_plasma_window_management_get_window_by_uuid(management, uuid);
  org_kde_plasma_window_add_listener(window->proxy, &kPlasmaWindowListener, window.get());
  state->plasmaWindows.push_back(std::move(window));
}
const org_kde_plasma_window_management_listener kWindowManagementListener{
    OnShowDesktop, OnWindowNumber, OnStackingIds, OnStackingUuids, OnWindowWithUuid};

// The window list needs windows by uuid (version 13); the input needs absolute motion and keys
// (version 4).
constexpr uint32_t kWindowManagementVersion = 16;
constexpr uint32_t kWindowManagementNeeded = 13;
constexpr uint32_t kFakeInputVersion = 4;

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t version) {
  auto* state = static_cast<WaylandConnection::State*>(data);
  const std::string_view which = interface;
  if (which == wl_shm_interface.name && state->shm == nullptr) {
    state->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  } else if (which == wl_seat_interface.name && state->seat == nullptr) {
    state->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (which == wl_output_interface.name) {
    auto output = std::make_unique<OutputRecord>();
    output->globalName = name;
    output->proxy = static_cast<wl_output*>(
        wl_registry_bind(registry, name, &wl_output_interface, std::min(version, 4u)));
    wl_output_add_listener(output->proxy, &kOutputListener, output.get());
    state->outputs.push_back(std::move(output));
  } else if (which == zwlr_screencopy_manager_v1_interface.name) {
    // Version 1: the shm buffer's description always comes, and copying may start after it.
    state->screencopy = static_cast<zwlr_screencopy_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_screencopy_manager_v1_interface, 1));
  } else if (which == zwlr_virtual_pointer_manager_v1_interface.name) {
    state->pointerManager = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  } else if (which == zwp_virtual_keyboard_manager_v1_interface.name) {
    state->keyboardManager = static_cast<zwp_virtual_keyboard_manager_v1*>(
        wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
  } else if (which == org_kde_kwin_fake_input_interface.name && version >= kFakeInputVersion &&
             state->fakeInput == nullptr) {
    state->fakeInput = static_cast<org_kde_kwin_fake_input*>(
        wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, kFakeInputVersion));
    org_kde_kwin_fake_input_authenticate(state->fakeInput, "Morvane",
                                         "plays the card game shown in the browser");
  } else if (which == org_kde_plasma_window_management_interface.name &&
             version >= kWindowManagementNeeded && state->windowManagement == nullptr) {
    state->windowManagement = static_cast<org_kde_plasma_window_management*>(
        wl_registry_bind(registry, name, &org_kde_plasma_window_management_interface,
                         std::min(version, kWindowManagementVersion)));
    org_kde_plasma_window_management_add_listener(state->windowManagement,
                                                  &kWindowManagementListener, state);
  }
}
void OnGlobalRemove(void* data, wl_registry*, uint32_t name) {
  auto* state = static_cast<WaylandConnection::State*>(data);
  std::erase_if(state->outputs, [&](const std::unique_ptr<OutputRecord>& o) {
    if (o->globalName != name) return false;
    wl_output_destroy(o->proxy);
    return true;
  });
}
const wl_registry_listener kRegistryListener{OnGlobal, OnGlobalRemove};

using Frame = WaylandConnection::State::Frame;
void OnFrameBuffer(void* data, zwlr_screencopy_frame_v1*, uint32_t format, uint32_t width,
                   uint32_t height, uint32_t stride) {
  auto* frame = static_cast<Frame*>(data);
  frame->format = format;
  frame->width = width;
  frame->height = height;
  frame->stride = stride;
  frame->bufferKnown = true;
}
void OnFrameFlags(void* data, zwlr_screencopy_frame_v1*, uint32_t flags) {
  static_cast<Frame*>(data)->yInvert = (flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT) != 0;
}
void OnFrameReady(void* data, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t) {
  static_cast<Frame*>(data)->ready = true;
}
void OnFrameFailed(void* data, zwlr_screencopy_frame_v1*) {
  static_cast<Frame*>(data)->failed = true;
}
void OnFrameDamage(void*, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t, uint32_t) {}
void OnFrameDmabuf(void*, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t) {}
void OnFrameBufferDone(void*, zwlr_screencopy_frame_v1*) {}
const zwlr_screencopy_frame_v1_listener kFrameListener{
    OnFrameBuffer, OnFrameFlags,  OnFrameReady,     OnFrameFailed,
    OnFrameDamage, OnFrameDmabuf, OnFrameBufferDone};

}  // namespace

WaylandConnection::WaylandConnection(const std::string& displayName)
    : state_(std::make_unique<State>()) {
  state_->display = wl_display_connect(displayName.empty() ? nullptr : displayName.c_str());
  if (state_->display == nullptr) return;
  state_->registry = wl_display_get_registry(state_->display);
  wl_registry_add_listener(state_->registry, &kRegistryListener, state_.get());
  // The globals, then the output's mode.
  if (!state_->Roundtrip() || !state_->Roundtrip()) {
    state_ = std::make_unique<State>();
    return;
  }
  // The devices join the seat now, well before their first events.
  MakePointer();
  MakeKeyboard();
}

WaylandConnection::~WaylandConnection() = default;

bool WaylandConnection::IsOpen() const {
  return state_->display != nullptr && wl_display_get_error(state_->display) == 0;
}

std::vector<std::string> WaylandConnection::MissingInterfaces() const {
  std::vector<std::string> missing;
  if (state_->outputs.empty()) missing.push_back("wl_output");
  if (state_->shm == nullptr) missing.push_back("wl_shm");
  if (state_->seat == nullptr) missing.push_back("wl_seat");
  return missing;
}

bool WaylandConnection::HasScreencopy() const {
  return state_->screencopy != nullptr;
}

bool WaylandConnection::HasVirtualDevices() const {
  return state_->pointerManager != nullptr && state_->keyboardManager != nullptr;
}

bool WaylandConnection::HasFakeInput() const {
  return state_->fakeInput != nullptr;
}

bool WaylandConnection::HasWindowList() const {
  return state_->windowManagement != nullptr;
}

std::vector<SwayWindow> WaylandConnection::PlasmaWindows() {
  State& s = *state_;
  if (!IsOpen() || s.windowManagement == nullptr || !s.Roundtrip()) return {};
  // A second round trip brings the facts of windows announced in the first.
  if (std::any_of(s.plasmaWindows.begin(), s.plasmaWindows.end(),
                  [](const auto& w) { return !w->record.ready; }) &&
      !s.Roundtrip()) {
    return {};
  }
  std::erase_if(s.plasmaWindows, [](const std::unique_ptr<State::PlasmaWindow>& w) {
    if (!w->record.unmapped) return false;
    org_kde_plasma_window_destroy(w->proxy);
    return true;
  });
  std::vector<PlasmaWindowRecord> records;
  for (const auto& w : s.plasmaWindows) records.push_back(w->record);
  return OrderPlasmaWindows(records, s.stackingBottomFirst);
}

bool WaylandConnection::ActivatePlasmaWindow(int64_t id) {
  State& s = *state_;
  if (!IsOpen()) return false;
  for (const auto& w : s.plasmaWindows) {
    if (kPlasmaHandleBase + w->record.id != id || w->record.unmapped) continue;
    org_kde_plasma_window_set_state(w->proxy,
                                    ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ACTIVE |
                                        ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_MINIMIZED,
                                    ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ACTIVE);
    return wl_display_flush(s.display) >= 0 || errno == EAGAIN;
  }
  return false;
}

std::vector<WaylandOutput> WaylandConnection::Outputs() {
  std::vector<WaylandOutput> outputs;
  if (!IsOpen()) return outputs;
  wl_display_dispatch_pending(state_->display);
  for (const auto& o : state_->outputs) {
    // Turned a quarter (transforms 90 and 270, flipped or not), the output is as wide as its mode
    // is high.
    const bool turned = (o->transform & 1) != 0;
    const Size pixels = turned ? Size{o->mode.height, o->mode.width} : o->mode;
    const Rect logical{o->position.x, o->position.y, o->position.x + pixels.width / o->scale,
                       o->position.y + pixels.height / o->scale};
    outputs.push_back({o->name, logical, pixels, static_cast<double>(o->scale), {}});
  }
  return outputs;
}

bool WaylandConnection::CaptureOutput(const WaylandOutput& output, const Rect& region, Size picture,
                                      Point from, Size size, uint8_t* pixels, int32_t stride) {
  State& s = *state_;
  if (!IsOpen() || s.screencopy == nullptr || s.shm == nullptr || region.Empty() ||
      size.width <= 0 || size.height <= 0 || from.x < 0 || from.y < 0 ||
      from.x + size.width > picture.width || from.y + size.height > picture.height) {
    return false;
  }
  wl_display_dispatch_pending(s.display);
  // By name where both know it (wlroots tells every output's position as 0,0), else by position.
  const auto found = std::find_if(s.outputs.begin(), s.outputs.end(), [&](const auto& o) {
    if (!o->name.empty() && !output.name.empty()) return o->name == output.name;
    return o->position == Point{output.logical.left, output.logical.top};
  });
  if (found == s.outputs.end()) return false;
  s.frame = {};
  zwlr_screencopy_frame_v1* frame = zwlr_screencopy_manager_v1_capture_output_region(
      s.screencopy, /*overlay_cursor=*/0, (*found)->proxy, region.left, region.top, region.Width(),
      region.Height());
  zwlr_screencopy_frame_v1_add_listener(frame, &kFrameListener, &s.frame);
  bool ok =
      s.DispatchUntil([&] { return s.frame.bufferKnown || s.frame.failed; }) && !s.frame.failed &&
      s.frame.width == static_cast<uint32_t>(picture.width) &&
      s.frame.height == static_cast<uint32_t>(picture.height) &&
      (s.frame.format == WL_SHM_FORMAT_XRGB8888 || s.frame.format == WL_SHM_FORMAT_ARGB8888) &&
      s.frame.stride >= s.frame.width * 4;
  if (ok && (s.frameBuffer == nullptr || s.frameBufferWidth != s.frame.width ||
             s.frameBufferHeight != s.frame.height || s.frameBufferStride != s.frame.stride ||
             s.frameBufferFormat != s.frame.format)) {
    if (s.frameBuffer != nullptr) wl_buffer_destroy(s.frameBuffer);
    s.frameBuffer = nullptr;
    const std::size_t bytes = static_cast<std::size_t>(s.frame.stride) * s.frame.height;
    ok = s.frameMemory.Make(bytes);
    if (ok) {
      wl_shm_pool* pool = wl_shm_create_pool(s.shm, s.frameMemory.fd, static_cast<int32_t>(bytes));
      s.frameBuffer = wl_shm_pool_create_buffer(
          pool, 0, static_cast<int32_t>(s.frame.width), static_cast<int32_t>(s.frame.height),
          static_cast<int32_t>(s.frame.stride), s.frame.format);
      wl_shm_pool_destroy(pool);
      s.frameBufferWidth = s.frame.width;
      s.frameBufferHeight = s.frame.height;
      s.frameBufferStride = s.frame.stride;
      s.frameBufferFormat = s.frame.format;
    }
  }
  if (ok) {
    zwlr_screencopy_frame_v1_copy(frame, s.frameBuffer);
    ok = s.DispatchUntil([&] { return s.frame.ready || s.frame.failed; }) && s.frame.ready;
  }
  zwlr_screencopy_frame_v1_destroy(frame);
  wl_display_flush(s.display);
  if (!ok) return false;
  const auto* source = static_cast<const uint8_t*>(s.frameMemory.data);
  for (int32_t row = 0; row < size.height; ++row) {
    const int32_t pictureRow = from.y + row;
    const int32_t sourceRow = s.frame.yInvert ? picture.height - 1 - pictureRow : pictureRow;
    std::memcpy(pixels + static_cast<std::ptrdiff_t>(row) * stride,
                source + static_cast<std::size_t>(sourceRow) * s.frame.stride +
                    static_cast<std::size_t>(from.x) * 4,
                static_cast<std::size_t>(size.width) * 4);
  }
  return true;
}

bool WaylandConnection::MakePointer() {
  State& s = *state_;
  if (!IsOpen() || s.pointerManager == nullptr) return false;
  if (s.pointer == nullptr) {
    s.pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(s.pointerManager, s.seat);
    if (!s.Roundtrip()) return false;
  }
  return true;
}

bool WaylandConnection::MakeKeyboard() {
  State& s = *state_;
  if (!IsOpen() || s.keyboardManager == nullptr || s.seat == nullptr) return false;
  if (s.keyboard != nullptr) return true;
  const auto keymap = MakeVirtualKeymap();
  if (!keymap) return false;
  SharedMemory memory;
  const std::size_t size = keymap->text.size() + 1;
  if (!memory.Make(size)) return false;
  std::memcpy(memory.data, keymap->text.c_str(), size);
  s.keymap = *keymap;
  s.keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(s.keyboardManager, s.seat);
  zwp_virtual_keyboard_v1_keymap(s.keyboard, kKeymapFormatXkbV1, memory.fd,
                                 static_cast<uint32_t>(size));
  // The compositor maps the keymap when it reads the request: wait until it has.
  return s.Roundtrip();
}

bool WaylandConnection::MovePointer(const PointerFraction& fraction, LogicalPoint at) {
  State& s = *state_;
  if (s.pointerManager == nullptr && s.fakeInput != nullptr && IsOpen()) {
    org_kde_kwin_fake_input_pointer_motion_absolute(s.fakeInput, wl_fixed_from_double(at.x),
                                                    wl_fixed_from_double(at.y));
    return wl_display_flush(s.display) >= 0 || errno == EAGAIN;
  }
  if (fraction.xExtent == 0 || fraction.yExtent == 0 || !MakePointer()) return false;
  zwlr_virtual_pointer_v1_motion_absolute(s.pointer, NowMs(), fraction.x, fraction.y,
                                          fraction.xExtent, fraction.yExtent);
  zwlr_virtual_pointer_v1_frame(s.pointer);
  return wl_display_flush(s.display) >= 0 || errno == EAGAIN;
}

bool WaylandConnection::Button(uint32_t evdevButton, bool down) {
  State& s = *state_;
  if (s.pointerManager == nullptr && s.fakeInput != nullptr && IsOpen()) {
    org_kde_kwin_fake_input_button(
        s.fakeInput, evdevButton,
        down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    return wl_display_flush(s.display) >= 0 || errno == EAGAIN;
  }
  if (!MakePointer()) return false;
  zwlr_virtual_pointer_v1_button(
      s.pointer, NowMs(), evdevButton,
      down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
  zwlr_virtual_pointer_v1_frame(s.pointer);
  return wl_display_flush(s.display) >= 0 || errno == EAGAIN;
}

bool WaylandConnection::Key(uint32_t evdevKey, bool down, uint32_t depressedModifiers) {
  State& s = *state_;
  // The compositor's own keyboard state follows fake input's modifier keys.
  if (s.keyboardManager == nullptr && s.fakeInput != nullptr && IsOpen()) {
    org_kde_kwin_fake_input_keyboard_key(
        s.fakeInput, evdevKey,
        down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    // KWin hands each key to the focused window with the time it handles it: a round trip and a
    // short pause keep a chord's keys apart, as a hand's are, so that the browser sees the
    // modifier held when the key comes.
    const bool sent = s.Roundtrip();
    std::this_thread::sleep_for(std::chrono::milliseconds(kFakeKeyGapMs));
    return sent;
  }
  if (!MakeKeyboard()) return false;
  zwp_virtual_keyboard_v1_key(
      s.keyboard, NowMs(), evdevKey,
      down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
  zwp_virtual_keyboard_v1_modifiers(s.keyboard, depressedModifiers, 0, 0, 0);
  return wl_display_flush(s.display) >= 0 || errno == EAGAIN;
}

uint32_t WaylandConnection::ModifierMask(int modifier) const {
  if (state_->keyboard == nullptr) {
    // The masks are those of the keymap the keyboard will get.
    static const std::optional<VirtualKeymap> keymap = MakeVirtualKeymap();
    return keymap ? keymap->MaskOf(static_cast<Modifier>(modifier)) : 0;
  }
  return state_->keymap.MaskOf(static_cast<Modifier>(modifier));
}

}  // namespace morvane::wayland
