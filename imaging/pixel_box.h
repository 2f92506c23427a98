// Colour-box tests over raw pixel rows: the building blocks of the template search's row scans.
// A box is an inclusive range per channel (blue, green, red); a pixel lies in it when each of its
// three channels does. Rows hold three (blue, green, red) or four (blue, green, red, unused) bytes
// a pixel; the fourth byte never takes part in a test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace morvane {

struct ColorBox {
  uint8_t lo[3] = {0, 0, 0};  // blue, green, red
  uint8_t hi[3] = {255, 255, 255};

  bool Contains(const uint8_t* pixel) const {
    return pixel[0] >= lo[0] && pixel[0] <= hi[0] && pixel[1] >= lo[1] && pixel[1] <= hi[1] &&
           pixel[2] >= lo[2] && pixel[2] <= hi[2];
  }
};

// mask[i] = 1 when pixel i of the first `count` pixels lies in the box (0 otherwise), or the
// reverse when `outside` is set.
void MarkPixelsInBox(const uint8_t* row, int bytesPerPixel, int32_t count, const ColorBox& box,
                     bool outside, uint8_t* mask);

// One pixel test applied along a row of candidates: for candidate X the pixel at x = X + dx of
// `row` must lie in `box`.
struct RowProbe {
  const uint8_t* row = nullptr;
  int32_t dx = 0;
  ColorBox box;
};
// The first X in [from, to) that passes every one of the `count` probes; `to` when none does.
int32_t FindPassingCandidate(const RowProbe* probes, int count, int bytesPerPixel, int32_t from,
                             int32_t to);

// Counts failing pixels for four side-by-side candidates of an image with four bytes a pixel, the
// candidate corners lying at corner, corner + 4, corner + 8 and corner + 12. Each added test is
// one template pixel: its box and the byte offset of its image pixel from the candidate's corner.
class QuadFailureCounter {
 public:
  void Clear();
  void Add(const ColorBox& box, std::ptrdiff_t offset);
  bool IsEmpty() const { return offsets_.empty(); }
  // Bit i set when candidate i has at most `allowance` failing pixels among the tests added. Stops
  // counting once every candidate is settled either way.
  int Accepted(const uint8_t* corner, int32_t allowance) const;
  int AcceptedScalar(const uint8_t* corner, int32_t allowance) const;

 private:
  struct alignas(16) Bounds {
    uint8_t lo[16];
    uint8_t hi[16];
  };
  std::vector<Bounds> bounds_;
  std::vector<ColorBox> boxes_;
  std::vector<std::ptrdiff_t> offsets_;
};

// The same operations one pixel at a time: the reference the vector versions are tested against.
int32_t FindPassingCandidateScalar(const RowProbe* probes, int count, int bytesPerPixel,
                                   int32_t from, int32_t to);
void MarkPixelsInBoxScalar(const uint8_t* row, int bytesPerPixel, int32_t count,
                           const ColorBox& box, bool outside, uint8_t* mask);

}  // namespace morvane
