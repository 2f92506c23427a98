#include "page_snapshot.h"

#include "imaging/capture.h"
#include "imaging/template_match.h"
#include "practice/autoplay_policy.h"
#include "practice/layout.h"
#include "practice/page_renderer.h"
#include "practice/random.h"
#include "tools/make-pictures/practice_pages.h"
#include "tools/make-pictures/raster.h"

namespace morvane::pictures::testing {

using namespace morvane::practice;

void ShowPage(const Framebuffer& page) {
  Imaging().windowSnapshot = ConvertToDisplayFormat(ToBitmap(page));
  Imaging().matchTolerance = 0;
}

Point FindResource(uint16_t id, const InclusiveRect& rect, int32_t tolerance, int32_t percent) {
  Point found = kNotFound;
  Imaging().matchTolerance = tolerance;
  if (percent < 0) {
    FindResourceInWindow(kGameWindow, id, found, rect);
  } else {
    FindResourceInWindowFuzzy(kGameWindow, id, found, rect, percent);
  }
  Imaging().matchTolerance = 0;
  return found;
}

namespace {

// The game of `seed` played by the seeded policy until it has ended.
Session PlayedOut(uint64_t seed, SessionConfig config) {
  config.firstSeed = seed;
  config.startOnSitePage = false;
  Session s(config);
  Random policy(seed * 31 + 3);
  while (PlayOneStep(s, policy)) {
  }
  return s;
}

std::vector<Page> MakePages() {
  std::vector<Page> pages;
  auto add = [&](std::string name, Session s) {
    Framebuffer picture = RenderPage(s);
    pages.push_back({std::move(name), std::move(s), std::move(picture)});
  };
  add("site page", SitePage());
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    for (int steps : {0, 4, 12, 25, 45}) {
      add("seed " + std::to_string(seed) + " after " + std::to_string(steps),
          RunningGame(seed, steps));
    }
  }
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    Session ended = PlayedOut(seed, {});
    add("seed " + std::to_string(seed) + " ended", ended);
    ended.Click(kControl3Region.Centre());
    add("seed " + std::to_string(seed) + " end screen", ended);
  }
  for (bool won : {false, true}) {
    const std::string outcome = won ? "won" : "lost";
    add("ended " + outcome, EndedGame(won));
    add("end screen " + outcome, EndOfGameScreen(won));
  }
  const OverlayButton buttons[] = {OverlayButton::kContinue, OverlayButton::kContinueGame,
                                   OverlayButton::kBackToGame};
  const char* names[] = {"continue", "continue game", "back to game"};
  for (int b = 0; b < 3; ++b) {
    add(std::string("overlay ") + names[b], SiteOverlay(buttons[b]));
    // The same overlay over the end of a real game.
    SessionConfig config;
    config.overlayEvery = 1;
    config.overlayButtons = {buttons[b]};
    Session s = PlayedOut(static_cast<uint64_t>(20 + b), config);
    s.Click(kControl3Region.Centre());
    s.Click((s.LastGameWon() ? kControl4Region : kControl5Region).Centre());
    add(std::string("overlay ") + names[b] + " after seed " + std::to_string(20 + b), s);
  }
  return pages;
}

}  // namespace

const std::vector<Page>& ManyPages() {
  static const std::vector<Page> pages = MakePages();
  return pages;
}

}  // namespace morvane::pictures::testing
