// The static library that carries an embedded test bitmap needs one source of its own; nothing
// links against this function.
namespace morvane::testing {
int EmbedFixtureAnchor() {
  return 0;
}
}  // namespace morvane::testing
