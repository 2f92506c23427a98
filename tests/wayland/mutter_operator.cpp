// Works a headless GNOME desktop through mutter's own remote-desktop API, as its user would:
//   morvane-mutter-operator shot FILE.png [FILE.bmp]
//                                              the whole monitor as a picture (and as a BMP file)
//   morvane-mutter-operator click X Y [X Y...]  left clicks at monitor pixels
//   morvane-mutter-operator key CHORD           presses a chord such as ctrl+equal or ctrl+0
//   morvane-mutter-operator answer-consent [--screen-only] [--then-click X Y] [--failure-shot F]
//                                              waits up to 60 s for the desktop portal's consent
//                                              dialog, allows remote interaction (not with
//                                              --screen-only) and shares; then clicks at (X, Y),
//                                              as a user turning back to the browser would; when
//                                              no dialog is answered, the last frame seen goes to F
// It prints how long the first frame took, so that the stream's start-up cost is known.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/bmp_file.h"
#include "imaging/png_file.h"
#include "platform/wayland/gnome/mutter_remote_desktop.h"
#include "platform/wayland/gnome/pipewire_frames.h"

namespace {

using morvane::wayland::MutterRemoteDesktop;
using morvane::wayland::PipeWireFrames;

int Usage() {
  std::fprintf(
      stderr,
      "usage: morvane-mutter-operator shot FILE.png [FILE.bmp] | click X Y [X Y ...] | "
      "key CHORD | answer-consent [--screen-only] [--then-click X Y] [--failure-shot FILE.png]\n");
  return 2;
}

bool ParseNumber(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end != text && *end == '\0';
}

// The monitor's picture (BGRx rows, no padding) as a PNG file; false when it cannot be written.
bool SavePng(const std::string& path, morvane::Size size, const std::vector<uint8_t>& pixels) {
  const auto bytes = morvane::EncodePng(size.width, size.height, morvane::PngPixels::kBgrx, pixels);
  return !bytes.empty() && morvane::WriteFileBytes(path, bytes);
}

int Shot(MutterRemoteDesktop& desktop, const std::string& path, const std::string& bmpPath) {
  const auto start = std::chrono::steady_clock::now();
  PipeWireFrames frames;
  if (!frames.Open(-1, desktop.StreamNode())) {
    std::fprintf(stderr, "%s\n", frames.Error().c_str());
    return 1;
  }
  if (!frames.WaitForFrame(5000)) {
    std::fprintf(stderr, "no frame came from stream %u\n", desktop.StreamNode());
    return 1;
  }
  const auto first = std::chrono::steady_clock::now();
  const morvane::Size size = frames.FrameSize();
  std::vector<uint8_t> pixels(static_cast<size_t>(size.width) * size.height * 4);
  frames.Copy(0, 0, size.width, size.height, pixels.data(), size.width * 4);
  if (!SavePng(path, size, pixels)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }
  if (!bmpPath.empty()) {
    morvane::Bitmap picture = morvane::Bitmap::Create(size.width, size.height);
    for (int32_t y = 0; y < size.height; ++y) {
      std::copy_n(pixels.data() + static_cast<size_t>(y) * size.width * 4, size.width * 4,
                  picture.Row(y));
    }
    if (!morvane::SaveBmp24(picture, bmpPath)) {
      std::fprintf(stderr, "cannot write %s\n", bmpPath.c_str());
      return 1;
    }
  }
  std::printf("%dx%d first frame after %lld ms\n", size.width, size.height,
              static_cast<long long>(
                  std::chrono::duration_cast<std::chrono::milliseconds>(first - start).count()));
  return 0;
}

// The bounding box of the rows of `frame` inside `area` that hold at least `perRow` pixels whose
// red, green and blue are each within `tolerance` of the colour's (a run of a flat surface, not the
// odd anti-aliased pixel of a glyph); empty when no row does.
morvane::Rect ColourBox(const std::vector<uint8_t>& frame, morvane::Size size, morvane::Rect area,
                        uint8_t r, uint8_t g, uint8_t b, int tolerance, int perRow) {
  morvane::Rect box{size.width, size.height, 0, 0};
  area = morvane::Intersection(area, {0, 0, size.width, size.height});
  auto near = [&](uint8_t value, uint8_t target) { return std::abs(value - target) <= tolerance; };
  for (int32_t y = area.top; y < area.bottom; ++y) {
    int32_t count = 0, first = area.right, last = area.left;
    for (int32_t x = area.left; x < area.right; ++x) {
      const uint8_t* p = frame.data() + (static_cast<size_t>(y) * size.width + x) * 4;
      if (near(p[2], r) && near(p[1], g) && near(p[0], b)) {
        ++count;
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
    if (count < perRow) continue;
    box = {std::min(box.left, first), std::min(box.top, y), std::max(box.right, last + 1),
           std::max(box.bottom, y + 1)};
  }
  return box.Empty() ? morvane::Rect{} : box;
}

// The boxes of the flat patches of one colour in `frame`: rows' runs of at least `minRun` pixels
// within `tolerance` of the colour (gaps of up to 12 other pixels, such as a label's strokes, are
// bridged), joined with the runs they overlap in the rows just above. Unlike ColourBox, two
// buttons of the same colour far apart give two boxes.
std::vector<morvane::Rect> ColourPatches(const std::vector<uint8_t>& frame, morvane::Size size,
                                         uint8_t r, uint8_t g, uint8_t b, int tolerance,
                                         int minRun) {
  constexpr int32_t kBridge = 12, kRowGap = 3;
  auto near = [&](uint8_t value, uint8_t target) { return std::abs(value - target) <= tolerance; };
  std::vector<morvane::Rect> patches;
  for (int32_t y = 0; y < size.height; ++y) {
    int32_t runStart = -1, lastMatch = -1;
    auto endRun = [&] {
      if (runStart < 0 || lastMatch + 1 - runStart < minRun) return;
      const morvane::Rect run{runStart, y, lastMatch + 1, y + 1};
      for (morvane::Rect& patch : patches) {
        if (patch.bottom + kRowGap >= y && patch.left < run.right && run.left < patch.right) {
          patch = {std::min(patch.left, run.left), patch.top, std::max(patch.right, run.right),
                   y + 1};
          return;
        }
      }
      patches.push_back(run);
    };
    for (int32_t x = 0; x < size.width; ++x) {
      const uint8_t* p = frame.data() + (static_cast<size_t>(y) * size.width + x) * 4;
      if (!(near(p[2], r) && near(p[1], g) && near(p[0], b))) continue;
      if (runStart >= 0 && x - lastMatch > kBridge + 1) {
        endRun();
        runStart = -1;
      }
      if (runStart < 0) runStart = x;
      lastMatch = x;
    }
    endRun();
  }
  return patches;
}

// Moves first and presses after a pause, and holds the button a moment: GTK's switch ignored a
// move, press and release sent back to back.
bool LeftClick(MutterRemoteDesktop& desktop, morvane::Point at) {
  constexpr int32_t kLeftButton = 272;
  if (!desktop.MovePointer(at.x, at.y)) return false;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  if (!desktop.SendButton(kLeftButton, true)) return false;
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  return desktop.SendButton(kLeftButton, false);
}

// A fresh look at the monitor: a remote-desktop session of its own and its stream. mutter sends a
// frame only when the screen changes, so a long-lived stream's newest frame is not always what
// the screen shows now; a new stream starts with the screen as it is.
struct Look {
  std::unique_ptr<MutterRemoteDesktop> desktop = std::make_unique<MutterRemoteDesktop>();
  std::unique_ptr<PipeWireFrames> frames = std::make_unique<PipeWireFrames>();
  std::string error;

  bool Open() {
    if (!desktop->Start()) {
      error = desktop->Error();
      return false;
    }
    if (!frames->Open(-1, desktop->StreamNode())) {
      error = frames->Error();
      return false;
    }
    return true;
  }
};

// The portal's GNOME dialog: a blue Share button at its top right and, below it, a switch "Allow
// remote interaction" that is off at first (a light grey track). Both are found from the picture.
// The clicks go through `clicker`, the session the program started with.
int AnswerConsent(MutterRemoteDesktop& clicker, bool allowInput,
                  const std::optional<morvane::Point>& thenClick, const std::string& failureShot) {
  // Morvane waits for the answer as long as the user takes; a minute is ample for the dialog to
  // show even on a busy machine.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  constexpr auto kLookFor = std::chrono::seconds(4);
  std::string lastSeen = "no consent dialog";
  int looks = 0, framesSeen = 0;
  auto nextHeaderClick = std::chrono::steady_clock::now();
  std::vector<uint8_t> frame;
  morvane::Size size{};
  while (std::chrono::steady_clock::now() < deadline) {
    Look look;
    ++looks;
    if (!look.Open()) {
      lastSeen = "no look at the monitor: " + look.error;
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      continue;
    }
    PipeWireFrames& frames = *look.frames;
    const auto lookEnds = std::min(deadline, std::chrono::steady_clock::now() + kLookFor);
    while (std::chrono::steady_clock::now() < lookEnds) {
      if (!frames.WaitForFrame(500)) continue;
      ++framesSeen;
      size = frames.FrameSize();
      frame.resize(static_cast<size_t>(size.width) * size.height * 4);
      frames.Copy(0, 0, size.width, size.height, frame.data(), size.width * 4);
      auto buttonSized = [](const morvane::Rect& box) {
        return box.Width() >= 30 && box.Width() <= 200 && box.Height() >= 16 && box.Height() <= 60;
      };
      auto findButton = [&](uint8_t r, uint8_t g, uint8_t b) {
        for (const morvane::Rect& patch : ColourPatches(frame, size, r, g, b, 6, 20)) {
          if (buttonSized(patch)) return patch;
        }
        return morvane::Rect{};
      };
      const morvane::Rect share = findButton(53, 132, 228);
      if (!buttonSized(share)) {
        // A window that opened after the dialog (Morvane's own, when the machine is busy) may
        // have taken the focus: the dialog's header then shows at half strength, Share a pale
        // blue. A user clicks the dialog first; so does this, on the header left of Share.
        const morvane::Rect pale = findButton(152, 191, 239);
        if (buttonSized(pale) && std::chrono::steady_clock::now() >= nextHeaderClick) {
          const morvane::Point header{pale.left - 40, pale.Centre().y};
          if (!LeftClick(clicker, header)) break;
          nextHeaderClick = std::chrono::steady_clock::now() + std::chrono::seconds(2);
          lastSeen = "the dialog behind another window (pale Share button at " +
                     std::to_string(pale.Centre().x) + "," + std::to_string(pale.Centre().y) +
                     "), clicked its header at " + std::to_string(header.x) + "," +
                     std::to_string(header.y);
          std::printf("%s\n", lastSeen.c_str());
          std::fflush(stdout);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        continue;
      }
      const morvane::Rect below{share.left - 200, share.bottom, share.right, share.bottom + 400};
      const morvane::Rect track = ColourBox(frame, size, below, 225, 225, 225, 2, 12);
      if (track.Width() < 24 || track.Width() > 90 || track.Height() < 12 || track.Height() > 40) {
        // The dialog fades in: its colours settle a few frames after the button first shows.
        lastSeen = "the Share button at " + std::to_string(share.Centre().x) + "," +
                   std::to_string(share.Centre().y) + " but no switch below it";
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        continue;
      }
      // The switch turns blue when on; click it until it does. Before another click a fresh
      // look makes sure that it is still off (a second click would turn it off again).
      auto isOn = [&](const std::vector<uint8_t>& picture) {
        const morvane::Rect lit = ColourBox(picture, size, track, 63, 138, 230, 12, 8);
        return lit.Width() * 2 >= track.Width();
      };
      bool on = !allowInput;
      for (int attempt = 0; attempt < 3 && !on; ++attempt) {
        if (!LeftClick(clicker, track.Centre())) break;
        for (int wait = 0; wait < 10 && !on; ++wait) {
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          frames.WaitForFrame(200);
          frames.Copy(0, 0, size.width, size.height, frame.data(), size.width * 4);
          on = isOn(frame);
        }
        Look check;
        if (!on && check.Open() && check.frames->WaitForFrame(3000) &&
            check.frames->FrameSize() == size) {
          check.frames->Copy(0, 0, size.width, size.height, frame.data(), size.width * 4);
          on = isOn(frame);
        }
      }
      if (!on) {
        lastSeen = "the switch at " + std::to_string(track.Centre().x) + "," +
                   std::to_string(track.Centre().y) + " did not turn on";
        break;
      }
      if (!LeftClick(clicker, share.Centre())) break;
      if (allowInput) {
        std::printf("allowed remote interaction (switch at %d,%d) and shared (button at %d,%d)\n",
                    track.Centre().x, track.Centre().y, share.Centre().x, share.Centre().y);
      } else {
        std::printf("shared the screen only (button at %d,%d)\n", share.Centre().x,
                    share.Centre().y);
      }
      if (thenClick) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (!LeftClick(clicker, *thenClick)) {
          std::fprintf(stderr, "the click at %d,%d failed: %s\n", thenClick->x, thenClick->y,
                       clicker.Error().c_str());
          return 1;
        }
      }
      return 0;
    }
    if (lastSeen.starts_with("the switch at") || !clicker.Error().empty()) break;
  }
  if (!failureShot.empty() && !frame.empty()) SavePng(failureShot, size, frame);
  std::fprintf(stderr, "consent not given: %s (%d frames over %d looks at the monitor)%s%s\n",
               lastSeen.c_str(), framesSeen, looks, clicker.Error().empty() ? "" : "; ",
               clicker.Error().c_str());
  return 1;
}

// A chord such as "ctrl+equal": the modifiers go down first and up last, 60 ms between key events
// (mutter loses keys sent back to back).
int Key(MutterRemoteDesktop& desktop, const std::string& chord) {
  struct Name {
    const char* text;
    uint32_t keysym;
  };
  constexpr Name kNames[] = {{"ctrl", 0xffe3},   {"shift", 0xffe1}, {"alt", 0xffe9},
                             {"equal", 0x3d},    {"minus", 0x2d},   {"plus", 0x2b},
                             {"0", 0x30},        {"t", 0x74},       {"w", 0x77},
                             {"Return", 0xff0d}, {"Escape", 0xff1b}};
  std::vector<uint32_t> keys;
  size_t start = 0;
  while (start <= chord.size()) {
    const size_t end = std::min(chord.find('+', start), chord.size());
    const std::string part = chord.substr(start, end - start);
    const auto* name = std::find_if(std::begin(kNames), std::end(kNames),
                                    [&](const Name& n) { return part == n.text; });
    if (name == std::end(kNames)) {
      std::fprintf(stderr, "unknown key '%s' in %s\n", part.c_str(), chord.c_str());
      return 2;
    }
    keys.push_back(name->keysym);
    start = end + 1;
  }
  auto send = [&](uint32_t keysym, bool down) {
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    return desktop.SendKeysym(keysym, down);
  };
  bool ok = true;
  for (const uint32_t key : keys) ok = send(key, true) && ok;
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) ok = send(*key, false) && ok;
  if (!ok) std::fprintf(stderr, "%s\n", desktop.Error().c_str());
  return ok ? 0 : 1;
}

int Click(MutterRemoteDesktop& desktop, int argc, char** argv) {
  if (argc < 2 || argc % 2 != 0) return Usage();
  for (int i = 0; i < argc; i += 2) {
    double x = 0, y = 0;
    if (!ParseNumber(argv[i], x) || !ParseNumber(argv[i + 1], y)) return Usage();
    if (!LeftClick(desktop, {static_cast<int32_t>(x), static_cast<int32_t>(y)})) {
      std::fprintf(stderr, "%s\n", desktop.Error().c_str());
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command != "shot" && command != "click" && command != "key" && command != "answer-consent") {
    return Usage();
  }
  if ((command == "shot" && argc != 3 && argc != 4) || (command == "key" && argc != 3)) {
    return Usage();
  }
  bool allowInput = true;
  std::optional<morvane::Point> thenClick;
  std::string failureShot;
  if (command == "answer-consent") {
    for (int i = 2; i < argc; ++i) {
      const std::string option = argv[i];
      double x = 0, y = 0;
      if (option == "--screen-only") {
        allowInput = false;
      } else if (option == "--then-click" && i + 2 < argc && ParseNumber(argv[i + 1], x) &&
                 ParseNumber(argv[i + 2], y)) {
        thenClick = morvane::Point{static_cast<int32_t>(x), static_cast<int32_t>(y)};
        i += 2;
      } else if (option == "--failure-shot" && i + 1 < argc) {
        failureShot = argv[++i];
      } else {
        return Usage();
      }
    }
  }
  MutterRemoteDesktop desktop;
  if (!desktop.Start()) {
    std::fprintf(stderr, "%s\n", desktop.Error().c_str());
    return 1;
  }
  if (command == "answer-consent") {
    return AnswerConsent(desktop, allowInput, thenClick, failureShot);
  }
  if (command == "key") return Key(desktop, argv[2]);
  if (command == "shot") return Shot(desktop, argv[2], argc == 4 ? argv[3] : "");
  return Click(desktop, argc - 2, argv + 2);
}
