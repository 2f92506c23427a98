#include "imaging/embedded_bitmaps.h"

#include <vector>

namespace morvane {
namespace {

// A function-local table, so that registrations from other translation units' static
// initialisers find it constructed whatever the order of initialisation.
std::vector<const EmbeddedBitmap*>& Registry() {
  static std::vector<const EmbeddedBitmap*> entries;
  return entries;
}

}  // namespace

void RegisterEmbeddedBitmaps(const EmbeddedBitmap* table, std::size_t count) {
  if (table == nullptr) return;
  for (std::size_t i = 0; i < count; ++i) Registry().push_back(&table[i]);
}

const EmbeddedBitmap* FindEmbeddedBitmap(uint16_t id) {
  for (const EmbeddedBitmap* entry : Registry()) {
    if (entry->id == id) return entry;
  }
  return nullptr;
}

}  // namespace morvane
