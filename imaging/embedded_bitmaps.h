// The registry of .bmp files embedded into the binary at build time. The CMake function
// morvane_embed_bitmaps (cmake/MorvaneEmbedBitmaps.cmake) generates, for each target, a source
// file with the files' bytes and a table of (id, bytes) that registers itself here before main
// runs; LoadResourceBitmap looks ids up here.
#pragma once

#include <cstddef>
#include <cstdint>

namespace morvane {

struct EmbeddedBitmap {
  uint16_t id;
  const uint8_t* data;  // the whole .bmp file
  std::size_t size;
};

// Adds a table; the entries must stay alive for the rest of the run (generated tables are static).
// When an id is registered twice, the first registration is the one found.
void RegisterEmbeddedBitmaps(const EmbeddedBitmap* table, std::size_t count);
// The embedded file with that id; nullptr when there is none.
const EmbeddedBitmap* FindEmbeddedBitmap(uint16_t id);

// Placed at namespace scope by the generated sources.
struct EmbeddedBitmapRegistrar {
  EmbeddedBitmapRegistrar(const EmbeddedBitmap* table, std::size_t count) {
    RegisterEmbeddedBitmaps(table, count);
  }
};

}  // namespace morvane
