// The best-scored items that keep different cards: at most `capacity` of them, best first, one per
// card group. An item of a group already held replaces it only when it scores higher, and among
// equal scores the item offered first stays ahead.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace morvane::strong {

template <typename Item>
class BestPerGroup {
 public:
  void Reset(std::size_t capacity) {
    capacity_ = capacity;
    items_.clear();
    scores_.clear();
    groups_.clear();
  }
  // Whether an item of this score could be kept (asked before its group is worked out).
  bool Wants(double score) const {
    return capacity_ > 0 && (items_.size() < capacity_ || score > scores_.back());
  }
  void Offer(Item item, double score, uint64_t group) {
    if (!Wants(score)) return;
    const auto same = std::find(groups_.begin(), groups_.end(), group);
    if (same != groups_.end()) {
      const auto at = same - groups_.begin();
      if (score <= scores_[static_cast<std::size_t>(at)]) return;
      items_.erase(items_.begin() + at);
      scores_.erase(scores_.begin() + at);
      groups_.erase(same);
    }
    std::size_t at = scores_.size();
    while (at > 0 && scores_[at - 1] < score) --at;
    const auto offset = static_cast<std::ptrdiff_t>(at);
    items_.insert(items_.begin() + offset, std::move(item));
    scores_.insert(scores_.begin() + offset, score);
    groups_.insert(groups_.begin() + offset, group);
    if (items_.size() > capacity_) {
      items_.pop_back();
      scores_.pop_back();
      groups_.pop_back();
    }
  }
  std::vector<Item>& Items() { return items_; }

 private:
  std::size_t capacity_ = 0;
  std::vector<Item> items_;
  std::vector<double> scores_;
  std::vector<uint64_t> groups_;
};

}  // namespace morvane::strong
