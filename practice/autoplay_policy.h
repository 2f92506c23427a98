// A fixed, seeded way of playing the practice game through its mouse input, for tools and tests:
// a discard when one exists, else a drag, else a bonus removal, else a deal; ties are broken by
// the seeded generator.
#pragma once

#include "practice/random.h"
#include "practice/session.h"

namespace morvane::practice {

// Plays one step on the game screen of an unfinished game. Returns false when it had nothing to
// do (another screen, or the game has ended).
bool PlayOneStep(Session& session, Random& random);

}  // namespace morvane::practice
