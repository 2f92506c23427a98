// The backend's own connection to a Wayland compositor and the interfaces it uses: on wlroots
// compositors zwlr_screencopy_manager_v1 to copy the screen into shared memory,
// zwlr_virtual_pointer_v1 and zwp_virtual_keyboard_v1 for input; on KWin org_kde_kwin_fake_input
// for input and org_kde_plasma_window_management for the window list. The input devices are created
// once, when the connection opens, and kept for the connection's life: a compositor may drop the
// events of a device that vanishes right after sending them. Every output the compositor announces
// is known, with its place in the layout, its mode and its scale.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/wayland/kwin_logic.h"
#include "platform/wayland/output_layout.h"

namespace morvane::wayland {

class WaylandConnection {
 public:
  // Connects to `displayName` ($WAYLAND_DISPLAY when empty) and binds the interfaces offered.
  explicit WaylandConnection(const std::string& displayName = {});
  ~WaylandConnection();
  WaylandConnection(const WaylandConnection&) = delete;
  WaylandConnection& operator=(const WaylandConnection&) = delete;

  bool IsOpen() const;
  // The core interfaces Morvane needs that the compositor does not offer, by their names.
  std::vector<std::string> MissingInterfaces() const;
  // Which of the interchangeable parts the compositor offers.
  bool HasScreencopy() const;
  bool HasVirtualDevices() const;  // virtual pointer and keyboard
  bool HasFakeInput() const;
  bool HasWindowList() const;  // org_kde_plasma_window_management

  // The windows of the window list, topmost first, as they are after a round trip.
  std::vector<SwayWindow> PlasmaWindows();
  // Asks the compositor to activate (and unminimise) the window with that handle.
  bool ActivatePlasmaWindow(int64_t id);

  // The outputs as wl_output tells them: the name, the position in the layout (wlroots tells
  // 0,0 for every output), the current mode and the whole-number scale (the logical size is the
  // mode divided by it).
  std::vector<WaylandOutput> Outputs();
  // Copies the logical block `region` (relative to its corner) of `output` (known by its name,
  // else by its layout position); the compositor's picture of it must be `picture` pixels. The
  // `size` pixels from `from` on in that picture go into `pixels` (blue, green, red, unused; rows
  // top-down). The pointer is left out of the picture where the compositor allows that.
  bool CaptureOutput(const WaylandOutput& output, const Rect& region, Size picture, Point from,
                     Size size, uint8_t* pixels, int32_t stride);

  // Input through the virtual devices, or KWin's fake input where there are none; false when
  // neither is there. The virtual pointer goes to `fraction` of the whole layout, KWin's fake
  // input to the logical point `at` (a pixel's top-left corner: KWin hands a pointer half a unit
  // into a pixel to the next one).
  bool MovePointer(const PointerFraction& fraction, LogicalPoint at);
  bool Button(uint32_t evdevButton, bool down);
  // A key with the modifier state that holds after it (xkb masks of the device's keymap).
  bool Key(uint32_t evdevKey, bool down, uint32_t depressedModifiers);
  // The masks of the virtual keyboard's keymap; 0 before the keyboard exists.
  uint32_t ModifierMask(int modifier) const;

  // The Wayland objects (defined in the .cpp file, where the listeners reach them).
  struct State;

 private:
  // The virtual devices, made once and kept; false when the compositor has none.
  bool MakePointer();
  bool MakeKeyboard();

  std::unique_ptr<State> state_;
};

}  // namespace morvane::wayland
