// The main dialog beside a browser on a scaled display: AutoPlay asked for at start-up waits for
// the zoom reset and its verified Ctrl+minus steps, then plays a whole game whose count equals the
// page's; at a scale no zoom level cancels, the state line gives the advice within a few seconds
// and nothing is clicked.
#include <gtest/gtest.h>

#include "app/launch_options.h"
#include "app/status_texts.h"
#include "tests/app/app_fixture.h"

namespace morvane {
namespace {

class DisplayScaleTest : public AppFixture {
 protected:
  // Start-up with AutoPlay asked for and one game to play, the browser opening on a display of
  // `scale`; the game must end at `zoom` with the dialog's count equal to the page's.
  void PlayOneGameAt(int32_t scale, int zoom) {
    desktop.SetDisplayScalePercent(scale);
    dialog->OnInitDialog(192);
    LaunchOptions options;
    options.autoPlay = true;
    options.quitAfterGames = 1;
    ASSERT_TRUE(dialog->ApplyLaunchOptions(options));
    OpenBrowser(4);
    ASSERT_TRUE(RunUntil([&] { return view.closes > 0; }, 30 * 60 * 1000))
        << "never closed; state " << dialog->StatusText(kStateCell);
    EXPECT_EQ(browser->ZoomPercent(), zoom);
    EXPECT_EQ(browser->ZoomResetCount(), 1);
    EXPECT_EQ(browser->CurrentSession().GamesPlayed(), 1);
    EXPECT_EQ(dialog->Stats().Games(), 1);
    EXPECT_EQ(dialog->Stats().Wins(), browser->CurrentSession().GamesWon());
  }
};

TEST_F(DisplayScaleTest, AutoPlayWaitsForTheZoomFitThenPlaysAGameAt150) {
  PlayOneGameAt(150, 67);
}

TEST_F(DisplayScaleTest, AutoPlayWaitsForTheZoomFitThenPlaysAGameAt200) {
  PlayOneGameAt(200, 50);
}

TEST_F(DisplayScaleTest, AScaleWithoutZoomGetsTheAdviceAndNothingIsClicked) {
  desktop.SetDisplayScalePercent(175);
  dialog->OnInitDialog(192);
  LaunchOptions options;
  options.autoPlay = true;
  ASSERT_TRUE(dialog->ApplyLaunchOptions(options));
  OpenBrowser(4);
  const uint64_t opened = desktop.Clock().Elapsed();
  ASSERT_TRUE(RunUntil(
      [&] {
        return dialog->StatusText(kStateCell) == "Set display scaling to 100, 125, 150 or 200 %";
      },
      10000));
  EXPECT_LE(desktop.Clock().Elapsed() - opened, 1000u) << "shown at the first monitor tick";
  Run(60000);
  EXPECT_EQ(dialog->StatusText(kStateCell), "Set display scaling to 100, 125, 150 or 200 %");
  EXPECT_EQ(InjectedButtonDowns(), 0);
  EXPECT_FALSE(GlobalPlayFlags().autoPlay);
  EXPECT_EQ(browser->CurrentSession().GamesPlayed(), 0);
}

}  // namespace
}  // namespace morvane
