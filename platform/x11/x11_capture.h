// Copies blocks of the screen (the root window) into 32-bit blue-green-red buffers. Shared memory
// (MIT-SHM) when the server offers it and it works, a plain XGetImage otherwise.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>
#include <cstdint>

namespace morvane::x11 {

class ScreenGrabber {
 public:
  // `allowSharedMemory` false makes every copy go through XGetImage.
  ScreenGrabber(Display* display, bool allowSharedMemory);
  ~ScreenGrabber();
  ScreenGrabber(const ScreenGrabber&) = delete;
  ScreenGrabber& operator=(const ScreenGrabber&) = delete;

  // The port's capture: the block at (left, top), `width` x `height`, rows `stride` bytes apart,
  // black where it lies outside the screen. False for a block or buffer that makes no sense, or
  // when the server refused the copy.
  bool Grab(int32_t left, int32_t top, int32_t width, int32_t height, uint8_t* pixels,
            int32_t stride);

  // Whether copies currently go through shared memory (it is dropped after a failure).
  bool UsingSharedMemory() const { return sharedMemory_; }

 private:
  bool GrabShared(int x, int y, int width, int height, uint8_t* out, int32_t stride);
  bool GrabPlain(int x, int y, int width, int height, uint8_t* out, int32_t stride);
  bool EnsureSegment(std::size_t bytes);
  void ReleaseSegment();

  Display* display_;
  Window root_;
  Visual* visual_;
  int depth_;
  bool sharedMemory_ = false;
  XShmSegmentInfo segment_{};
  std::size_t segmentBytes_ = 0;
  bool attached_ = false;
};

}  // namespace morvane::x11
