#include <gtest/gtest.h>
#include <iostream>
#include "imaging/capture.h"
#include "page_snapshot.h"
#include "practice/layout.h"
#include "practice/page_renderer.h"
#include "tools/make-pictures/practice_pages.h"
namespace morvane::pictures::testing {
TEST(Dbg, Overlay) {
  using namespace morvane::practice;
  ShowPage(RenderPage(RunningGame(1, 0)));
  const Point home = FindResource(988, {kPageWidth - 60, 70, kPageWidth, 375}, 45, 15);
  std::cout << "home " << home.x << "," << home.y << "\n";
  const Rect region2 = Offset(home.x, home.y, -609, -60, -183, 183);
  for (auto b : {OverlayButton::kContinue, OverlayButton::kContinueGame, OverlayButton::kBackToGame}) {
    ShowPage(RenderPage(SiteOverlay(b)));
    for (uint16_t id : {993, 994, 989, 990}) {
      Point c = FindResource(id, region2, 55, 20);
      std::cout << int(b) << " " << id << " " << c.x << "," << c.y << "\n";
    }
  }
  std::cout << "button " << kOverlayGameButton.left << "," << kOverlayGameButton.top << " " << kOverlayGameButton.right << "," << kOverlayGameButton.bottom << "\n";
}
}
