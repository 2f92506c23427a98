// A plain xdg-shell window for the backend tests on a Wayland desktop: one top-level window with a
// title and an app_id, filled with one colour, that reports on its standard output when it shows
// and where the pointer enters and moves and every button press and release it receives:
//
//   shown
//   pointer <x> <y>                                   (surface coordinates, whole pixels)
//   button <left|right|middle> <down|up> <x> <y>
//
// It runs as a process of its own, so that the backend sees another program's window. It ends
// when its standard input closes (the test is over, or the test program died) or on SIGTERM.
//
//   morvane-wayland-test-window --title TEXT --app-id ID --size WxH --colour RRGGBB
#include <fcntl.h>
#include <linux/input-event-codes.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "xdg-shell-client-protocol.h"

namespace {

struct Options {
  std::string title = "Test window";
  std::string appId = "morvane-test-window";
  int32_t width = 200;
  int32_t height = 150;
  uint32_t colour = 0xc81e1e;
};

struct Client {
  Options options;
  wl_display* display = nullptr;
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  wl_seat* seat = nullptr;
  uint32_t seatVersion = 0;
  wl_pointer* pointer = nullptr;
  xdg_wm_base* shell = nullptr;
  wl_surface* surface = nullptr;
  xdg_surface* shellSurface = nullptr;
  xdg_toplevel* toplevel = nullptr;
  wl_buffer* buffer = nullptr;
  int32_t bufferWidth = 0;
  int32_t bufferHeight = 0;
  int32_t wantedWidth = 0;
  int32_t wantedHeight = 0;
  bool configured = false;
  bool shown = false;
  bool closed = false;
  double pointerX = 0;
  double pointerY = 0;
};

void Report(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const char* value = argv[i + 1];
    if (name == "--title") {
      options.title = value;
    } else if (name == "--app-id") {
      options.appId = value;
    } else if (name == "--size") {
      if (std::sscanf(value, "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 ||
          options.height <= 0 || options.width > 8192 || options.height > 8192) {
        return false;
      }
    } else if (name == "--colour") {
      char* end = nullptr;
      options.colour = static_cast<uint32_t>(std::strtoul(value, &end, 16)) & 0xffffff;
      if (end == value || *end != '\0') return false;
    } else {
      return false;
    }
  }
  return argc % 2 == 1;
}

// A shared-memory buffer of the given size, filled with the window's colour (XRGB8888).
wl_buffer* MakeBuffer(Client& client, int32_t width, int32_t height) {
  const int32_t stride = width * 4;
  const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
  const int fd = memfd_create("morvane-test-window", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
    close(fd);
    return nullptr;
  }
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (memory == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  auto* pixels = static_cast<uint32_t*>(memory);
  for (std::size_t i = 0; i < bytes / 4; ++i) pixels[i] = 0xff000000u | client.options.colour;
  munmap(memory, bytes);
  wl_shm_pool* pool = wl_shm_create_pool(client.shm, fd, static_cast<int32_t>(bytes));
  wl_buffer* buffer =
      wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);
  return buffer;
}

// Draws at the size the compositor asked for (the window's own when it left the choice to it).
void Draw(Client& client) {
  const int32_t width = client.wantedWidth > 0 ? client.wantedWidth : client.options.width;
  const int32_t height = client.wantedHeight > 0 ? client.wantedHeight : client.options.height;
  if (client.buffer == nullptr || width != client.bufferWidth || height != client.bufferHeight) {
    if (client.buffer != nullptr) wl_buffer_destroy(client.buffer);
    client.buffer = MakeBuffer(client, width, height);
    if (client.buffer == nullptr) {
      Report("error no buffer");
      client.closed = true;
      return;
    }
    client.bufferWidth = width;
    client.bufferHeight = height;
  }
  wl_surface_attach(client.surface, client.buffer, 0, 0);
  wl_surface_damage(client.surface, 0, 0, width, height);
  wl_surface_commit(client.surface);
}

void OnFrameDone(void* data, wl_callback* callback, uint32_t) {
  wl_callback_destroy(callback);
  auto& client = *static_cast<Client*>(data);
  if (!client.shown) {
    client.shown = true;
    Report("shown");
  }
}
const wl_callback_listener kFrameListener = {OnFrameDone};

void OnShellSurfaceConfigure(void* data, xdg_surface* shellSurface, uint32_t serial) {
  auto& client = *static_cast<Client*>(data);
  xdg_surface_ack_configure(shellSurface, serial);
  if (!client.configured) {
    client.configured = true;
    wl_callback_add_listener(wl_surface_frame(client.surface), &kFrameListener, &client);
  }
  Draw(client);
}
const xdg_surface_listener kShellSurfaceListener = {OnShellSurfaceConfigure};

void OnToplevelConfigure(void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array*) {
  auto& client = *static_cast<Client*>(data);
  client.wantedWidth = width;
  client.wantedHeight = height;
}
void OnToplevelClose(void* data, xdg_toplevel*) {
  static_cast<Client*>(data)->closed = true;
}
void OnToplevelBounds(void*, xdg_toplevel*, int32_t, int32_t) {}
void OnToplevelCapabilities(void*, xdg_toplevel*, wl_array*) {}
const xdg_toplevel_listener kToplevelListener = {.configure = OnToplevelConfigure,
                                                 .close = OnToplevelClose,
                                                 .configure_bounds = OnToplevelBounds,
                                                 .wm_capabilities = OnToplevelCapabilities};

void OnPing(void*, xdg_wm_base* shell, uint32_t serial) {
  xdg_wm_base_pong(shell, serial);
}
const xdg_wm_base_listener kShellListener = {OnPing};

void PointerAt(Client& client, wl_fixed_t x, wl_fixed_t y) {
  client.pointerX = wl_fixed_to_double(x);
  client.pointerY = wl_fixed_to_double(y);
  char line[64];
  std::snprintf(line, sizeof line, "pointer %d %d", static_cast<int>(client.pointerX),
                static_cast<int>(client.pointerY));
  Report(line);
}
void OnPointerEnter(void* data, wl_pointer*, uint32_t, wl_surface*, wl_fixed_t x, wl_fixed_t y) {
  PointerAt(*static_cast<Client*>(data), x, y);
}
void OnPointerLeave(void*, wl_pointer*, uint32_t, wl_surface*) {}
void OnPointerMotion(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
  PointerAt(*static_cast<Client*>(data), x, y);
}
void OnPointerButton(void* data, wl_pointer*, uint32_t, uint32_t, uint32_t button, uint32_t state) {
  const auto& client = *static_cast<Client*>(data);
  const char* name = button == BTN_LEFT     ? "left"
                     : button == BTN_RIGHT  ? "right"
                     : button == BTN_MIDDLE ? "middle"
                                            : nullptr;
  if (name == nullptr) return;
  char line[96];
  std::snprintf(line, sizeof line, "button %s %s %d %d", name,
                state == WL_POINTER_BUTTON_STATE_PRESSED ? "down" : "up",
                static_cast<int>(client.pointerX), static_cast<int>(client.pointerY));
  Report(line);
}
void OnPointerAxis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}
void OnPointerFrame(void*, wl_pointer*) {}
void OnPointerAxisSource(void*, wl_pointer*, uint32_t) {}
void OnPointerAxisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
void OnPointerAxisDiscrete(void*, wl_pointer*, uint32_t, int32_t) {}
void OnPointerAxisValue120(void*, wl_pointer*, uint32_t, int32_t) {}
const wl_pointer_listener kPointerListener = {.enter = OnPointerEnter,
                                              .leave = OnPointerLeave,
                                              .motion = OnPointerMotion,
                                              .button = OnPointerButton,
                                              .axis = OnPointerAxis,
                                              .frame = OnPointerFrame,
                                              .axis_source = OnPointerAxisSource,
                                              .axis_stop = OnPointerAxisStop,
                                              .axis_discrete = OnPointerAxisDiscrete,
                                              .axis_value120 = OnPointerAxisValue120};

// Gives the pointer back (a request from seat version 3 on; before, only our proxy goes).
void ReleasePointer(Client& client) {
  if (client.seatVersion >= WL_POINTER_RELEASE_SINCE_VERSION) {
    wl_pointer_release(client.pointer);
  } else {
    wl_pointer_destroy(client.pointer);
  }
  client.pointer = nullptr;
}

void OnSeatCapabilities(void* data, wl_seat* seat, uint32_t capabilities) {
  auto& client = *static_cast<Client*>(data);
  const bool hasPointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
  if (hasPointer && client.pointer == nullptr) {
    client.pointer = wl_seat_get_pointer(seat);
    wl_pointer_add_listener(client.pointer, &kPointerListener, &client);
  } else if (!hasPointer && client.pointer != nullptr) {
    ReleasePointer(client);
  }
}
void OnSeatName(void*, wl_seat*, const char*) {}
const wl_seat_listener kSeatListener = {OnSeatCapabilities, OnSeatName};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t version) {
  auto& client = *static_cast<Client*>(data);
  const std::string_view which = interface;
  if (which == wl_compositor_interface.name) {
    client.compositor =
        static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
  } else if (which == wl_shm_interface.name) {
    client.shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  } else if (which == xdg_wm_base_interface.name) {
    client.shell =
        static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
    xdg_wm_base_add_listener(client.shell, &kShellListener, &client);
  } else if (which == wl_seat_interface.name && client.seat == nullptr) {
    client.seatVersion = version < 5 ? version : 5;
    client.seat = static_cast<wl_seat*>(
        wl_registry_bind(registry, name, &wl_seat_interface, client.seatVersion));
    wl_seat_add_listener(client.seat, &kSeatListener, &client);
  }
}
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

}  // namespace

int main(int argc, char** argv) {
  Client client;
  if (!ParseOptions(argc, argv, client.options)) {
    std::fputs(
        "usage: morvane-wayland-test-window [--title TEXT] [--app-id ID] [--size WxH] "
        "[--colour RRGGBB]\n",
        stderr);
    return 2;
  }
  client.display = wl_display_connect(nullptr);
  if (client.display == nullptr) {
    std::fputs("morvane-wayland-test-window: no Wayland display\n", stderr);
    return 1;
  }
  wl_registry* registry = wl_display_get_registry(client.display);
  wl_registry_add_listener(registry, &kRegistryListener, &client);
  wl_display_roundtrip(client.display);
  if (client.compositor == nullptr || client.shm == nullptr || client.shell == nullptr) {
    std::fputs(
        "morvane-wayland-test-window: the compositor lacks wl_compositor, wl_shm or "
        "xdg_wm_base\n",
        stderr);
    return 1;
  }
  client.surface = wl_compositor_create_surface(client.compositor);
  client.shellSurface = xdg_wm_base_get_xdg_surface(client.shell, client.surface);
  xdg_surface_add_listener(client.shellSurface, &kShellSurfaceListener, &client);
  client.toplevel = xdg_surface_get_toplevel(client.shellSurface);
  xdg_toplevel_add_listener(client.toplevel, &kToplevelListener, &client);
  xdg_toplevel_set_title(client.toplevel, client.options.title.c_str());
  xdg_toplevel_set_app_id(client.toplevel, client.options.appId.c_str());
  wl_surface_commit(client.surface);

  // Wayland events and the standard input, whose end ends the window.
  pollfd fds[2] = {{wl_display_get_fd(client.display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  while (!client.closed) {
    while (wl_display_prepare_read(client.display) != 0)
      wl_display_dispatch_pending(client.display);
    wl_display_flush(client.display);
    if (poll(fds, 2, -1) < 0) {
      wl_display_cancel_read(client.display);
      if (errno == EINTR) continue;
      break;
    }
    if ((fds[0].revents & POLLIN) != 0) {
      if (wl_display_read_events(client.display) != 0) break;
    } else {
      wl_display_cancel_read(client.display);
    }
    if (wl_display_dispatch_pending(client.display) < 0) break;
    if ((fds[0].revents & (POLLERR | POLLHUP)) != 0) break;
    if ((fds[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      char scrap[64];
      if (read(STDIN_FILENO, scrap, sizeof scrap) <= 0) break;
    }
  }
  if (client.buffer != nullptr) wl_buffer_destroy(client.buffer);
  xdg_toplevel_destroy(client.toplevel);
  xdg_surface_destroy(client.shellSurface);
  wl_surface_destroy(client.surface);
  if (client.pointer != nullptr) ReleasePointer(client);
  if (client.seat != nullptr) {
    if (client.seatVersion >= WL_SEAT_RELEASE_SINCE_VERSION) {
      wl_seat_release(client.seat);
    } else {
      wl_seat_destroy(client.seat);
    }
  }
  xdg_wm_base_destroy(client.shell);
  wl_shm_destroy(client.shm);
  wl_compositor_destroy(client.compositor);
  wl_registry_destroy(registry);
  wl_display_disconnect(client.display);
  return 0;
}
