// Row-wide arithmetic of the fuzzy template search's counting filter, on 16-bit counts.
//
// For one group of template pixels the filter keeps, per image column, how many of the image
// pixels under a row of candidates belong to the group's colours (column counts), turns them into
// per-candidate window counts through prefix sums, and adds to each candidate's lower bound on
// failing pixels the group's shortfall: max(0, members - window count). All counts are taken
// modulo 2^16, which is exact as long as a window holds fewer than 65536 pixels; callers ensure
// that. Bounds add with saturation at 65535.
#pragma once

#include <cstdint>

namespace morvane {

// counts[x] += entering[x] - leaving[x] for x < width; `leaving` may be null (nothing leaves).
void UpdateColumnCounts(uint16_t* counts, const uint8_t* leaving, const uint8_t* entering,
                        int32_t width);
// prefix[0] = 0, prefix[x + 1] = prefix[x] + counts[x] (modulo 2^16), for x < width.
void PrefixSums(const uint16_t* counts, int32_t width, uint16_t* prefix);
// bound[X] += max(0, members - (prefix[X + windowWidth] - prefix[X])), saturating, X < candidates.
void AddShortfalls(const uint16_t* prefix, int32_t windowWidth, int32_t candidates,
                   uint16_t members, uint16_t* bound);
// The first X in [from, candidates) with bound[X] <= allowance; `candidates` when none.
int32_t NextWithinAllowance(const uint16_t* bound, int32_t from, int32_t candidates,
                            uint16_t allowance);

// One-element-at-a-time versions, the reference for the vector ones.
void UpdateColumnCountsScalar(uint16_t* counts, const uint8_t* leaving, const uint8_t* entering,
                              int32_t width);
// Continues from prefix[0] as given: prefix[x + 1] = prefix[x] + counts[x].
void PrefixSumsScalar(const uint16_t* counts, int32_t width, uint16_t* prefix);
void AddShortfallsScalar(const uint16_t* prefix, int32_t windowWidth, int32_t candidates,
                         uint16_t members, uint16_t* bound);
int32_t NextWithinAllowanceScalar(const uint16_t* bound, int32_t from, int32_t candidates,
                                  uint16_t allowance);

}  // namespace morvane
