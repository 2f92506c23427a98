// The X11 backend's connection, properties, time, timers and shell services. The window manager
// part is in x11_windows.cpp, input in x11_input.cpp.
#include "platform/x11/x11_platform.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

#include "platform/linux_desktop/desktop_services.h"
#include "platform/x11/x11_capture.h"
#include "platform/x11/x11_error_trap.h"

namespace morvane::x11 {
namespace {

// A window property as the server hands it out (up to `longs` 32-bit units of it), freed with the
// object. `read` is false when the request failed.
struct PropertyValue {
  PropertyValue(Display* display, Window window, Atom property, long longs, Atom wanted) {
    read = XGetWindowProperty(display, window, property, 0, longs, False, wanted, &type, &format,
                              &count, &remaining, &data) == Success;
  }
  ~PropertyValue() {
    if (data != nullptr) XFree(data);
  }
  PropertyValue(const PropertyValue&) = delete;
  PropertyValue& operator=(const PropertyValue&) = delete;

  bool read = false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
};

}  // namespace

X11Platform::X11Platform(X11Options options)
    : options_(std::move(options)), errorHandler_(std::make_unique<ErrorHandlerScope>()) {
  display_ = XOpenDisplay(options_.displayName.empty() ? nullptr : options_.displayName.c_str());
  if (display_ == nullptr) return;
  root_ = DefaultRootWindow(display_);
  grabber_ = std::make_unique<ScreenGrabber>(display_, options_.allowSharedMemory);
}

X11Platform::~X11Platform() {
  grabber_.reset();
  if (display_ != nullptr) XCloseDisplay(display_);
}

bool X11Platform::CapturesWithSharedMemory() const {
  return grabber_ && grabber_->UsingSharedMemory();
}

Atom X11Platform::AtomFor(const char* name) {
  auto found = atoms_.find(name);
  if (found != atoms_.end()) return found->second;
  const Atom atom = XInternAtom(display_, name, False);
  atoms_.emplace(name, atom);
  return atom;
}

std::optional<std::vector<unsigned long>> X11Platform::ReadCardinals(Window window, Atom property,
                                                                     Atom type) {
  const PropertyValue value(display_, window, property, 4096, type);
  if (!value.read || value.data == nullptr || value.type != type || value.format != 32) {
    return std::nullopt;
  }
  // Format-32 data arrives as an array of C longs, whatever their width.
  const auto* longs = reinterpret_cast<const unsigned long*>(value.data);
  return std::vector<unsigned long>(longs, longs + value.count);
}

std::optional<std::string> X11Platform::ReadText(Window window, Atom property, Atom type) {
  const PropertyValue value(display_, window, property, 65536, type);
  if (!value.read || value.data == nullptr || value.type != type || value.format != 8) {
    return std::nullopt;
  }
  return std::string(reinterpret_cast<const char*>(value.data), value.count);
}

bool X11Platform::HasWindowManager() {
  if (!IsOpen()) return false;
  const Atom check = AtomFor("_NET_SUPPORTING_WM_CHECK");
  const auto onRoot = ReadCardinals(root_, check, XA_WINDOW);
  if (!onRoot || onRoot->empty() || (*onRoot)[0] == 0) return false;
  // A stale property outlives a window manager that died; its check window then is gone.
  const auto onChild = ReadCardinals(static_cast<Window>((*onRoot)[0]), check, XA_WINDOW);
  return onChild && !onChild->empty() && (*onChild)[0] == (*onRoot)[0];
}

// --- Screen --------------------------------------------------------------------------------------

Size X11Platform::ScreenSize() {
  if (!IsOpen()) return {};
  const int screen = DefaultScreen(display_);
  return {DisplayWidth(display_, screen), DisplayHeight(display_, screen)};
}

bool X11Platform::CaptureScreen(int32_t left, int32_t top, int32_t width, int32_t height,
                                uint8_t* pixels, int32_t stride) {
  if (!IsOpen()) return false;
  return grabber_->Grab(left, top, width, height, pixels, stride);
}

// --- Time ----------------------------------------------------------------------------------------

uint64_t X11Platform::NowMs() const {
  return linux_desktop::MonotonicMs();
}

uint32_t X11Platform::TickCount() {
  return static_cast<uint32_t>(NowMs());
}

void X11Platform::Sleep(uint32_t milliseconds) {
  if (IsOpen()) XFlush(display_);
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// --- Messages and timers -------------------------------------------------------------------------

bool X11Platform::DispatchOneMessage() {
  if (IsOpen() && XPending(display_) > 0) {
    // The backend selects no input of its own; what arrives (mapping changes and the like) is
    // taken off the queue so that it cannot pile up.
    XEvent event;
    XNextEvent(display_, &event);
    return true;
  }
  return timers_.RunNextDue(NowMs());
}

bool X11Platform::ArmTimer(uint32_t id, uint32_t intervalMs, TimerCallback onExpiry) {
  timers_.Arm(id, intervalMs, std::move(onExpiry), NowMs());
  return true;
}

void X11Platform::KillTimer(uint32_t id) {
  timers_.Kill(id);
}

// --- Shell and sound -----------------------------------------------------------------------------

bool X11Platform::OpenUrl(const std::string& url) {
  return linux_desktop::OpenUrl(url);
}

bool X11Platform::PlayWavAsync(const std::string& path) {
  return linux_desktop::PlayWav(path, linux_desktop::SoundPlayers::kAlsaFirst);
}

std::string X11Platform::ExecutablePath() {
  return linux_desktop::ExecutablePath();
}

std::string X11Platform::UserFolder(UserFolderKind kind) {
  return linux_desktop::UserFolder(kind);
}

bool X11Platform::HoldAwake(const std::string& reason) {
  return keepAwake_.Hold(reason);
}

void X11Platform::ReleaseAwake() {
  keepAwake_.Release();
}

}  // namespace morvane::x11
