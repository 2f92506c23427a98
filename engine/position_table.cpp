#include "engine/position_table.h"

#include <algorithm>
#include <cstring>

namespace morvane {

namespace {

bool SameKey(const uint16_t* a, const uint16_t* b, std::size_t words) {
  return std::memcmp(a, b, words * sizeof(uint16_t)) == 0;
}

}  // namespace

PositionTable::PositionTable(std::size_t keyWords, std::size_t initialBytes, std::size_t maxBytes)
    : keyWords_(keyWords), maxBytes_(maxBytes) {
  const std::size_t startBytes = std::min(initialBytes, maxBytes);
  if (BytesFor(kWays) > maxBytes) return;
  std::size_t slots = kWays;
  while (BytesFor(slots * 2) <= startBytes) slots *= 2;
  slots_.resize(slots);
  keys_.resize(slots * keyWords_);
}

std::size_t PositionTable::BytesFor(std::size_t slots) const {
  return slots * (sizeof(Slot) + keyWords_ * sizeof(uint16_t));
}

const SubtreeSummary* PositionTable::Find(uint64_t hash, const uint16_t* key, int32_t bonusCount,
                                          int remaining) const {
  if (slots_.empty()) return nullptr;
  const std::size_t first = (hash & (slots_.size() / kWays - 1)) * kWays;
  const SubtreeSummary* deeper = nullptr;
  for (std::size_t s = first; s < first + kWays; ++s) {
    const Slot& slot = slots_[s];
    if (slot.remaining == 0 || slot.hash != hash || slot.bonusCount != bonusCount) continue;
    if (slot.remaining < remaining) continue;
    if (slot.remaining > remaining && slot.summary.found && slot.summary.moveCount > remaining) {
      continue;
    }
    if (!SameKey(&keys_[s * keyWords_], key, keyWords_)) continue;
    if (slot.remaining == remaining) return &slot.summary;
    // A deeper subtree that found nothing evaluated nothing at all, so neither does this one.
    deeper = &slot.summary;
  }
  return deeper;
}

void PositionTable::Store(uint64_t hash, const uint16_t* key, int32_t bonusCount, int remaining,
                          const SubtreeSummary& summary) {
  if (slots_.empty()) return;
  if ((stored_ + 1) * 4 > slots_.size() * 3 && BytesFor(slots_.size() * 2) <= maxBytes_) Grow();
  Place(hash, key, bonusCount, remaining, summary);
}

void PositionTable::Place(uint64_t hash, const uint16_t* key, int32_t bonusCount, int remaining,
                          const SubtreeSummary& summary) {
  const std::size_t first = (hash & (slots_.size() / kWays - 1)) * kWays;
  // Free slot first, else the same entry, else the one with the fewest moves below it (the
  // cheapest to search again).
  std::size_t target = first;
  for (std::size_t s = first; s < first + kWays; ++s) {
    const Slot& slot = slots_[s];
    if (slot.remaining == 0) {
      target = s;
      ++stored_;
      break;
    }
    if (slot.hash == hash && slot.bonusCount == bonusCount && slot.remaining == remaining &&
        SameKey(&keys_[s * keyWords_], key, keyWords_)) {
      target = s;
      break;
    }
    if (slot.remaining < slots_[target].remaining) target = s;
  }
  Slot& slot = slots_[target];
  slot.hash = hash;
  slot.bonusCount = bonusCount;
  slot.remaining = static_cast<uint8_t>(remaining);
  slot.summary = summary;
  std::copy(key, key + keyWords_, keys_.begin() + static_cast<std::ptrdiff_t>(target * keyWords_));
}

void PositionTable::Grow() {
  std::vector<Slot> oldSlots(slots_.size() * 2);
  std::vector<uint16_t> oldKeys(oldSlots.size() * keyWords_);
  oldSlots.swap(slots_);
  oldKeys.swap(keys_);
  stored_ = 0;
  for (std::size_t s = 0; s < oldSlots.size(); ++s) {
    const Slot& slot = oldSlots[s];
    if (slot.remaining == 0) continue;
    Place(slot.hash, &oldKeys[s * keyWords_], slot.bonusCount, slot.remaining, slot.summary);
  }
}

}  // namespace morvane
