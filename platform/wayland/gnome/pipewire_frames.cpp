#include "platform/wayland/gnome/pipewire_frames.h"

#include <pipewire/pipewire.h>
#include <spa/param/video/format-utils.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <vector>

namespace morvane::wayland {

struct PipeWireFrames::Stream {
  pw_thread_loop* loop = nullptr;
  pw_context* context = nullptr;
  pw_core* core = nullptr;
  pw_stream* stream = nullptr;
  spa_hook listener{};
  spa_video_format format = SPA_VIDEO_FORMAT_UNKNOWN;
  spa_rectangle negotiated{};  // the frame size the stream agreed on

  std::mutex mutex;
  std::condition_variable arrived;
  std::vector<uint8_t> frame;  // blue, green, red, unused; rows size.width * 4 bytes apart
  Size size;
  uint64_t delivered = 0;  // frames taken from the stream
  uint64_t seen = 0;       // the frame a caller waited for last

  static void OnParamChanged(void* data, uint32_t id, const spa_pod* param);
  static void OnProcess(void* data);
  void Take(const spa_buffer& buffer);
};

namespace {

bool SwapsRedAndBlue(spa_video_format format) {
  return format == SPA_VIDEO_FORMAT_RGBx || format == SPA_VIDEO_FORMAT_RGBA;
}

}  // namespace

void PipeWireFrames::Stream::OnParamChanged(void* data, uint32_t id, const spa_pod* param) {
  auto* self = static_cast<Stream*>(data);
  if (param == nullptr || id != SPA_PARAM_Format) return;
  spa_video_info_raw info{};
  if (spa_format_video_raw_parse(param, &info) < 0) return;
  self->format = info.format;
  self->negotiated = info.size;
  // Buffers the process can read directly: shared memory, not GPU buffers.
  uint8_t storage[256];
  spa_pod_builder builder{};
  spa_pod_builder_init(&builder, storage, sizeof storage);
  const spa_pod* buffers = static_cast<const spa_pod*>(spa_pod_builder_add_object(
      &builder, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_dataType,
      SPA_POD_CHOICE_FLAGS_Int((1 << SPA_DATA_MemPtr) | (1 << SPA_DATA_MemFd))));
  pw_stream_update_params(self->stream, &buffers, 1);
}

void PipeWireFrames::Stream::OnProcess(void* data) {
  auto* self = static_cast<Stream*>(data);
  pw_buffer* newest = nullptr;
  // Only the newest queued frame matters; older ones go straight back.
  while (pw_buffer* next = pw_stream_dequeue_buffer(self->stream)) {
    if (newest != nullptr) pw_stream_queue_buffer(self->stream, newest);
    newest = next;
  }
  if (newest == nullptr) return;
  self->Take(*newest->buffer);
  pw_stream_queue_buffer(self->stream, newest);
}

void PipeWireFrames::Stream::Take(const spa_buffer& buffer) {
  if (buffer.n_datas < 1) return;
  const spa_data& plane = buffer.datas[0];
  if (plane.data == nullptr || plane.chunk == nullptr || plane.chunk->size == 0) return;
  if ((plane.chunk->flags & SPA_CHUNK_FLAG_CORRUPTED) != 0) return;
  const int32_t stride = plane.chunk->stride;
  if (stride <= 0) return;
  const uint32_t offset = plane.chunk->offset % std::max<uint32_t>(plane.maxsize, 1);
  const uint32_t bytes = std::min(plane.chunk->size, plane.maxsize - offset);
  const int32_t width = std::min<int32_t>(static_cast<int32_t>(negotiated.width), stride / 4);
  const int32_t rows = std::min<int32_t>(static_cast<int32_t>(negotiated.height),
                                         static_cast<int32_t>(bytes / stride));
  if (width <= 0 || rows <= 0) return;
  const auto* source = static_cast<const uint8_t*>(plane.data) + offset;
  const bool swap = SwapsRedAndBlue(format);
  std::lock_guard lock(mutex);
  size = {width, rows};
  frame.resize(static_cast<size_t>(width) * rows * 4);
  for (int32_t y = 0; y < rows; ++y) {
    const uint8_t* from = source + static_cast<size_t>(y) * stride;
    uint8_t* to = frame.data() + static_cast<size_t>(y) * width * 4;
    if (!swap) {
      std::memcpy(to, from, static_cast<size_t>(width) * 4);
      continue;
    }
    for (int32_t x = 0; x < width; ++x) {
      to[x * 4 + 0] = from[x * 4 + 2];
      to[x * 4 + 1] = from[x * 4 + 1];
      to[x * 4 + 2] = from[x * 4 + 0];
      to[x * 4 + 3] = 0;
    }
  }
  ++delivered;
  arrived.notify_all();
}

PipeWireFrames::PipeWireFrames() = default;

PipeWireFrames::~PipeWireFrames() {
  if (!stream_) return;
  Stream& s = *stream_;
  if (s.loop != nullptr) pw_thread_loop_lock(s.loop);
  if (s.stream != nullptr) pw_stream_destroy(s.stream);
  if (s.core != nullptr) pw_core_disconnect(s.core);
  if (s.loop != nullptr) {
    pw_thread_loop_unlock(s.loop);
    pw_thread_loop_stop(s.loop);
  }
  if (s.context != nullptr) pw_context_destroy(s.context);
  if (s.loop != nullptr) pw_thread_loop_destroy(s.loop);
}

bool PipeWireFrames::Open(int remoteFd, uint32_t node) {
  static std::once_flag initialised;
  std::call_once(initialised, [] { pw_init(nullptr, nullptr); });
  if (stream_) {
    error_ = "the stream is open already";
    if (remoteFd >= 0) close(remoteFd);
    return false;
  }
  stream_ = std::make_unique<Stream>();
  Stream& s = *stream_;
  s.loop = pw_thread_loop_new("morvane-frames", nullptr);
  if (s.loop == nullptr) {
    error_ = "PipeWire: no thread loop";
    if (remoteFd >= 0) close(remoteFd);
    return false;
  }
  s.context = pw_context_new(pw_thread_loop_get_loop(s.loop), nullptr, 0);
  if (s.context == nullptr || pw_thread_loop_start(s.loop) < 0) {
    error_ = "PipeWire: no context";
    if (remoteFd >= 0) close(remoteFd);
    return false;
  }
  pw_thread_loop_lock(s.loop);
  s.core = remoteFd >= 0 ? pw_context_connect_fd(s.context, remoteFd, nullptr, 0)
                         : pw_context_connect(s.context, nullptr, 0);
  if (s.core == nullptr) {
    pw_thread_loop_unlock(s.loop);
    error_ = "PipeWire: cannot connect to the daemon";
    return false;
  }
  s.stream = pw_stream_new(s.core, "morvane-screen",
                           pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY,
                                             "Capture", PW_KEY_MEDIA_ROLE, "Screen", nullptr));
  static const pw_stream_events events = [] {
    pw_stream_events e{};
    e.version = PW_VERSION_STREAM_EVENTS;
    e.param_changed = &Stream::OnParamChanged;
    e.process = &Stream::OnProcess;
    return e;
  }();
  pw_stream_add_listener(s.stream, &s.listener, &events, &s);

  uint8_t storage[1024];
  spa_pod_builder builder{};
  spa_pod_builder_init(&builder, storage, sizeof storage);
  spa_rectangle preferred{1920, 1080}, smallest{1, 1}, largest{16384, 16384};
  spa_fraction rate{30, 1}, slowest{0, 1}, fastest{1000, 1};
  const spa_pod* format = static_cast<const spa_pod*>(spa_pod_builder_add_object(
      &builder, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType,
      SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype, SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw),
      SPA_FORMAT_VIDEO_format,
      SPA_POD_CHOICE_ENUM_Id(5, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRA,
                             SPA_VIDEO_FORMAT_RGBx, SPA_VIDEO_FORMAT_RGBA),
      SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&preferred, &smallest, &largest),
      SPA_FORMAT_VIDEO_framerate, SPA_POD_CHOICE_RANGE_Fraction(&rate, &slowest, &fastest)));
  const int connected = pw_stream_connect(
      s.stream, PW_DIRECTION_INPUT, node,
      static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS),
      &format, 1);
  pw_thread_loop_unlock(s.loop);
  if (connected < 0) {
    error_ = "PipeWire: cannot connect to stream " + std::to_string(node);
    return false;
  }
  return true;
}

bool PipeWireFrames::WaitForFrame(uint32_t timeoutMs) {
  if (!stream_) return false;
  Stream& s = *stream_;
  std::unique_lock lock(s.mutex);
  const bool fresh = s.arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                        [&] { return s.delivered > s.seen; });
  s.seen = s.delivered;
  return fresh;
}

Size PipeWireFrames::FrameSize() const {
  if (!stream_) return {};
  std::lock_guard lock(stream_->mutex);
  return stream_->size;
}

bool PipeWireFrames::Copy(int32_t left, int32_t top, int32_t width, int32_t height, uint8_t* pixels,
                          int32_t stride) {
  if (!stream_ || width <= 0 || height <= 0) return false;
  Stream& s = *stream_;
  std::lock_guard lock(s.mutex);
  if (s.delivered == 0) return false;
  const Rect frame{0, 0, s.size.width, s.size.height};
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* to = pixels + static_cast<size_t>(y) * stride;
    std::memset(to, 0, static_cast<size_t>(width) * 4);
    const int32_t sy = top + y;
    if (sy < frame.top || sy >= frame.bottom) continue;
    const int32_t from = std::max(left, frame.left);
    const int32_t to_x = std::min(left + width, frame.right);
    if (from >= to_x) continue;
    std::memcpy(to + static_cast<size_t>(from - left) * 4,
                s.frame.data() + (static_cast<size_t>(sy) * s.size.width + from) * 4,
                static_cast<size_t>(to_x - from) * 4);
  }
  return true;
}

}  // namespace morvane::wayland
