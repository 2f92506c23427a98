// Frames of one PipeWire video stream (a monitor that a screen-cast session shares), kept open for
// the life of the object: opening a stream costs far more than a frame, so the stream stays
// connected and every capture copies from the newest frame it delivered.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/geometry.h"

namespace morvane::wayland {

class PipeWireFrames {
 public:
  PipeWireFrames();
  ~PipeWireFrames();
  PipeWireFrames(const PipeWireFrames&) = delete;
  PipeWireFrames& operator=(const PipeWireFrames&) = delete;

  // Connects to stream node `node` through `remoteFd` (a PipeWire remote handed out by a portal,
  // which this object then owns) or, with -1, through the user's PipeWire daemon. False with
  // Error() said when PipeWire cannot be reached.
  bool Open(int remoteFd, uint32_t node);
  // Waits up to `timeoutMs` for a frame newer than the last one copied; false when none came.
  bool WaitForFrame(uint32_t timeoutMs);
  // The newest frame's size; empty before the first frame.
  Size FrameSize() const;
  // Copies a block of the newest frame (blue, green, red, unused per pixel; rows `stride` bytes
  // apart); parts outside the frame are black. False before the first frame.
  bool Copy(int32_t left, int32_t top, int32_t width, int32_t height, uint8_t* pixels,
            int32_t stride);
  const std::string& Error() const { return error_; }

 private:
  struct Stream;
  std::unique_ptr<Stream> stream_;
  std::string error_;
};

}  // namespace morvane::wayland
