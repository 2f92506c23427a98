// The dialog's shell: initialisation, settings loading, the menu and tray commands, the bug report,
// closing, the launch options and the status trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/launch_options.h"
#include "app/status_texts.h"
#include "app/status_trace.h"
#include "practice/session.h"
#include "settings/program_options.h"
#include "support/bug_report.h"
#include "support/support_links.h"
#include "tests/app/app_fixture.h"
#include "tests/common/scratch_folder.h"

namespace morvane {
namespace {

using testing_support::ReadBytes;
using testing_support::ScratchFolder;
using testing_support::WriteBytes;

class ShellTest : public AppFixture {
 protected:
  ShellTest() { desktop.SetExecutablePath(folder.File("Morvane")); }
  ~ShellTest() override { CloseStatusTrace(); }

  std::string SettingsFile() const { return folder.File("Tamsel.ini"); }

  // Everything a command can leave behind, in one line.
  std::string Observed() const {
    std::ostringstream out;
    for (const std::string& url : desktop.OpenedUrls()) out << "url " << url << ";";
    if (view.aboutRuns) out << "about " << view.aboutRuns << ";";
    if (view.optionsRuns) out << "options " << view.optionsRuns << ";";
    for (const bool foreground : view.restores) out << "restore " << foreground << ";";
    if (view.trayRemovals) out << "tray removed " << view.trayRemovals << ";";
    if (view.closes) out << "closed " << view.closes << ";";
    if (!view.bugReportFolders.empty()) out << "bug report window;";
    if (view.captions.count(kCollapseButton)) out << "caption " << view.captions.at(1006) << ";";
    if (!view.topmostCalls.empty()) out << "topmost;";
    return out.str();
  }

  ScratchFolder folder;
};

struct CommandCase {
  uint32_t id;
  bool known;
  std::string observed;
};

class CommandTable : public ShellTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandTable, EachCommandDoesItsOwnThing) {
  const CommandCase c = GetParam();
  dialog->OnInitDialog(Rect{0, 0, 227, 328});
  dialog->OnInitDialog(192);
  view.topmostCalls.clear();
  EXPECT_EQ(dialog->OnCommand(c.id), c.known);
  EXPECT_EQ(Observed(), c.observed);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandTable,
    ::testing::Values(
        CommandCase{cmd::kInstructions, true,
                    "url " + std::string(kSupportLinks.instructions) + ";"},
        CommandCase{cmd::kWebsite, true, "url " + std::string(kSupportLinks.website) + ";"},
        CommandCase{cmd::kRequestFeature, true,
                    "url " + std::string(kSupportLinks.featureRequest) + ";"},
        CommandCase{cmd::kRoomQuelvo, true, "url " + std::string(kSupportLinks.gamePage) + ";"},
        CommandCase{cmd::kAbout, true, "about 1;"},
        // The options dialog cancelled: nothing reloaded, no topmost placement.
        CommandCase{cmd::kProgramOptions, true, "options 1;"},
        CommandCase{cmd::kTrayOptions, true, "options 1;"},
        CommandCase{cmd::kTrayRestore, true, "restore 0;"},
        CommandCase{cmd::kAppExit, true, "tray removed 1;closed 1;"},
        CommandCase{cmd::kSubmitBugReport, true, "bug report window;"},
        CommandCase{cmd::kCollapse, true, "caption Expand;"},
        // Without a game the three play commands change nothing.
        CommandCase{cmd::kAutoPlay, true, ""}, CommandCase{cmd::kShowHint, true, ""},
        CommandCase{cmd::kPlayHint, true, ""}, CommandCase{cmd::kBoardDisplay, false, ""},
        CommandCase{0, false, ""}, CommandCase{32773, false, ""},
        CommandCase{cmd::kTrayCallbackMessage, false, ""}));

TEST_F(ShellTest, OptionsOkReloadsTheFileAndPlacesTheWindow) {
  dialog->OnInitDialog(192);
  ASSERT_EQ(view.topmostCalls, (std::vector<std::pair<bool, bool>>{{true, true}}));
  view.onOptionsDialog = [] {
    CProgramOptions options(ProgramSettings());
    options.Initialize();
    options.SetAlwaysOnTop(false);
    options.SpeedChanged(7);
    options.PlayTimeSelected(3);
    return options.Ok(CConfig());
  };
  ProgramSettings().AlwaysHint = false;  // in memory only: the reload puts back the file's value
  EXPECT_TRUE(dialog->OnCommand(cmd::kProgramOptions));
  EXPECT_EQ(view.topmostCalls.back(), (std::pair<bool, bool>{false, false}));
  EXPECT_FALSE(ProgramSettings().AlwaysOnTop);
  EXPECT_EQ(ProgramSettings().PlaySpeed, 7);
  EXPECT_EQ(ProgramSettings().PlayTime, 3);
  EXPECT_FALSE(ProgramSettings().AlwaysHint);  // the dialog showed and saved the record's value

  // Cancelled: the file may have changed behind the dialog's back, the record stays.
  WriteBytes(SettingsFile(), "[SPEED]\nPlaySpeed:=9\n");
  view.onOptionsDialog = [] { return false; };
  const std::size_t placements = view.topmostCalls.size();
  EXPECT_TRUE(dialog->OnCommand(cmd::kTrayOptions));
  EXPECT_EQ(ProgramSettings().PlaySpeed, 7);
  EXPECT_EQ(view.topmostCalls.size(), placements);
}

struct StartCase {
  const char* name;
  const char* ini;           // nullptr: no settings file
  bool knownExecutable;      // the program knows its own path
  int32_t playSpeed;         // loaded
  bool topmost;              // placement at start-up (made foreground only when topmost)
  std::string playedSuffix;  // the sound played, relative to the program folder; "" none
};

class StartUp : public ShellTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartUp, LoadsTheSettingsPlacesTheWindowAndPlaysTheSound) {
  const StartCase c = GetParam();
  if (!c.knownExecutable) desktop.SetExecutablePath("");
  if (c.ini != nullptr) WriteBytes(SettingsFile(), c.ini);
  const std::string before = c.ini != nullptr ? ReadBytes(SettingsFile()) : "";
  dialog->OnInitDialog(192);
  EXPECT_EQ(ProgramSettings().PlaySpeed, c.playSpeed);
  EXPECT_EQ(view.topmostCalls, (std::vector<std::pair<bool, bool>>{{c.topmost, c.topmost}}));
  std::vector<std::string> expectedSounds;
  if (!c.playedSuffix.empty()) {
    expectedSounds.push_back(folder.Path().string() + "/" + c.playedSuffix);
  }
  EXPECT_EQ(desktop.PlayedSounds(), expectedSounds);
  if (c.ini != nullptr)
    EXPECT_EQ(ReadBytes(SettingsFile()), before) << "loading never writes";
  else
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}

INSTANTIATE_TEST_SUITE_P(
    Files, StartUp,
    ::testing::Values(
        StartCase{"NoFile", nullptr, true, 2, true, ""},
        StartCase{"UnknownProgramPath", "[SOUND]\nPlaySoundOnStart2:=1\n", false, 2, true, ""},
        StartCase{"SpeedTooLow", "[SPEED]\nPlaySpeed:=0\n[GENERAL]\nAlwaysOnTop:=0\n", true, 2,
                  false, ""},
        StartCase{"SpeedTooHigh", "[SPEED]\nPlaySpeed:=11\n", true, 2, true, ""},
        StartCase{"SpeedNotANumber", "[SPEED]\nPlaySpeed:=fast\n", true, 2, true, ""},
        StartCase{"SlowestSpeed", "[speed]\nplayspeed:=10\n", true, 10, true, ""},
        StartCase{"KeyWithoutColon", "[SPEED]\nPlaySpeed=5\n[GENERAL]\nAlwaysOnTop=0\n", true, 2,
                  true, ""},
        StartCase{"DefaultSound", "[SOUND]\nPlaySoundOnStart2:=1\n", true, 2, true, "Tamsel.wav"},
        StartCase{"SoundInASubfolder",
                  "[SOUND]\nPlaySoundOnStart2:=1\nSoundFile:=sounds\\start.wav\n", true, 2, true,
                  "sounds/start.wav"},
        StartCase{"EmptySoundFile", "[SOUND]\nPlaySoundOnStart2:=1\nSoundFile:=\n", true, 2, true,
                  ""},
        StartCase{"SoundChoiceUnderTheOldKey", "[SOUND]\nPlaySoundOnStart:=1\n", true, 2, true,
                  "Tamsel.wav"},
        StartCase{"OldKeyBesideTheNewOne", "[SOUND]\nPlaySoundOnStart:=1\nPlaySoundOnStart2:=0\n",
                  true, 2, true, ""},
        StartCase{"QuotedSoundPath",
                  "[SOUND]\nPlaySoundOnStart2:=1\nSoundFile:= \"sounds\\start.wav\" \n", true, 2,
                  true, "sounds/start.wav"}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; });

TEST_F(ShellTest, StartUpLayoutFollowsTheResolution) {
  const struct {
    int32_t dpiSum;
    std::optional<Rect> boardDisplay;
    Size window;
  } cases[] = {{192, std::nullopt, {227, 331}},
               {240, Rect{8, 11, 228, 191}, {233, 387}},
               {250, Rect{8, 11, 228, 191}, {233, 396}},
               {300, Rect{8, 11, 228, 191}, {233, 455}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpiSum);
    view.windowRect = {40, 50, 40 + 227, 50 + 331};
    view.boardDisplayRect.reset();
    view.buttonRects.clear();
    dialog->OnInitDialog(c.dpiSum);
    EXPECT_EQ(view.boardDisplayRect, c.boardDisplay);
    EXPECT_EQ(view.windowRect, (Rect{40, 50, 40 + c.window.width, 50 + c.window.height}));
    EXPECT_EQ(view.buttonRects[kShowHintButton], (Rect{10, 233, 107, 267}));
    EXPECT_EQ(view.buttonRects[kPlayHintButton], (Rect{10, 268, 107, 302}));
    EXPECT_EQ(view.buttonRects[kAutoPlayButton], (Rect{121, 233, 218, 267}));
    EXPECT_EQ(view.buttonRects[kCollapseButton], (Rect{121, 268, 218, 302}));
  }
  // The loop's start-up ran too; the mouse jitter was seeded from the clock.
  EXPECT_EQ(dialog->StatusText(kGamesCell), "Games: 0");
  EXPECT_EQ(view.Interval(timer::kMonitor), 500u);
  EXPECT_EQ(GlobalInputRandom().state, static_cast<uint32_t>(wallSeconds));
}

TEST_F(ShellTest, BugReportBesideTheSettingsFileThenTheWindow) {
  dialog->OnInitDialog(192);
  std::string cellDuringWindow;
  view.onBugReportWindow = [&](const std::string&) {
    cellDuringWindow = dialog->StatusText(kScreenCell);
  };
  ASSERT_TRUE(dialog->OnCommand(cmd::kSubmitBugReport));
  ASSERT_EQ(view.bugReportFolders.size(), 1u);
  const std::filesystem::path report(view.bugReportFolders[0]);
  EXPECT_EQ(report.parent_path(), folder.Path());
  const std::string text = ReadBytes((report / "report.txt").string());
  EXPECT_NE(text.find("screen: 0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  PlaySpeed:=2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("version: " + ProductVersion()), std::string::npos) << text;
  EXPECT_EQ(cellDuringWindow, "") << "no screen identified: cell 3 untouched before the report";
  EXPECT_EQ(dialog->StatusText(kScreenCell), " ");

  // With the game located the window opens while cell 3 names the screen.
  OpenBrowser();
  ASSERT_TRUE(RunUntil([&] { return dialog->Screen().IsReady(); }, 30000));
  dialog->OnCommand(cmd::kSubmitBugReport);
  const Point origin = dialog->Screen().GetOrigin();
  EXPECT_EQ(cellDuringWindow, ScreenText(GlobalLocateState().screenId, origin.x, origin.y));
  EXPECT_EQ(dialog->StatusText(kScreenCell), " ");

  // No folder can be made when the program does not know where it lives: the window says so.
  desktop.SetExecutablePath("");
  dialog->OnCommand(cmd::kSubmitBugReport);
  EXPECT_EQ(view.bugReportFolders.back(), "");
}

struct ParseCase {
  std::vector<std::string> args;
  bool ok;
  std::string traceFile;
  bool autoPlay;
  int32_t games;
  bool strong = false;
};

TEST(LaunchOptions, ParsesTheThreeOptions) {
  const ParseCase cases[] = {
      {{}, true, "", false, 0},
      {{"--autoplay"}, true, "", true, 0},
      {{"--trace", "t.log", "--games", "3"}, true, "t.log", false, 3},
      {{"--games=12", "--trace=a b.txt", "--autoplay"}, true, "a b.txt", true, 12},
      {{"--games", "2147483647"}, true, "", false, 2147483647},
      {{"--games", "0"}, false, "", false, 0},
      {{"--games", "-1"}, false, "", false, 0},
      {{"--games", "3x"}, false, "", false, 0},
      {{"--games", "2147483648"}, false, "", false, 0},
      {{"--games"}, false, "", false, 0},
      {{"--trace"}, false, "", false, 0},
      {{"--trace="}, false, "", false, 0},
      {{"--autoplay=1"}, false, "", false, 0},
      {{"--speed", "3"}, false, "", false, 0},
      {{"autoplay"}, false, "", false, 0},
      {{"--strong", "--autoplay"}, true, "", true, 0, true},
      {{"--strong=1"}, false, "", false, 0},
  };
  for (const ParseCase& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    LaunchOptions options;
    std::string error;
    ASSERT_EQ(ParseLaunchOptions(c.args, options, error), c.ok);
    EXPECT_EQ(error.empty(), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(options.traceFile, c.traceFile);
    EXPECT_EQ(options.autoPlay, c.autoPlay);
    EXPECT_EQ(options.quitAfterGames, c.games);
    EXPECT_EQ(options.strongPlay, c.strong);
  }
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The tick and the rest of a trace line; the tick must be a number.
std::string WithoutTick(const std::string& line) {
  const std::size_t space = line.find(' ');
  EXPECT_NE(space, std::string::npos) << line;
  EXPECT_EQ(line.find_first_not_of("0123456789"), space) << line;
  return line.substr(space + 1);
}

// AutoPlay asked for before the game shows starts once it can be played; the trace records the
// commands and each status change; the dialog closes at the end of the first game without starting
// the next one.
TEST_F(ShellTest, LaunchOptionsPlayOneGameTraceItAndClose) {
  ProgramSettings().PlaySpeed = 1;
  WriteBytes(SettingsFile(), "[SPEED]\nPlaySpeed:=1\n");
  dialog->OnInitDialog(192);
  const std::string trace = folder.File("trace.log");
  WriteBytes(trace, "earlier line\n");
  LaunchOptions options;
  options.traceFile = trace;
  options.autoPlay = true;
  options.quitAfterGames = 1;
  ASSERT_TRUE(dialog->ApplyLaunchOptions(options));
  Run(2000);
  EXPECT_FALSE(GlobalPlayFlags().autoPlay) << "no game yet";

  // The browser opens zoomed, behind the dialog: the press waits for the zoom reset, for which
  // the game window is brought to the front.
  OpenBrowser(3);
  browser->SetZoomPercent(110);
  desktop.SetForegroundWindow(view.dialogWindow);
  ASSERT_TRUE(RunUntil([&] { return view.closes > 0; }, 30 * 60 * 1000)) << "never closed";
  EXPECT_EQ(browser->ZoomResetCount(), 1);
  EXPECT_EQ(browser->ZoomPercent(), 100);
  const practice::Session& session = browser->CurrentSession();
  EXPECT_EQ(session.GamesPlayed(), 1);
  EXPECT_EQ(dialog->Stats().Games(), 1);
  EXPECT_EQ(view.trayRemovals, 1);
  EXPECT_FALSE(StatusTraceOpen()) << "closed with the dialog";
  const int downs = InjectedButtonDowns();
  Run(3000);
  EXPECT_EQ(session.CurrentScreen(), practice::Screen::kEndOfGame) << "next game not started";
  EXPECT_EQ(InjectedButtonDowns(), downs);

  const std::vector<std::string> lines = Lines(ReadBytes(trace));
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "earlier line") << "appended";
  std::vector<std::string> records;
  for (std::size_t i = 1; i < lines.size(); ++i) records.push_back(WithoutTick(lines[i]));
  auto position = [&](const std::string& record) {
    return std::find(records.begin(), records.end(), record) - records.begin();
  };
  const auto count = [&](const std::string& record) {
    return std::count(records.begin(), records.end(), record);
  };
  // Pressed once, when the game was ready.
  EXPECT_EQ(count("command 1003"), 1);
  EXPECT_EQ(count("status 0 Game Not Found"), 1) << "changes only";
  EXPECT_LT(position("status 0 Game Not Found"), position("command 1003"));
  EXPECT_LT(position("command 1003"), position("status 0 Playing..."));
  EXPECT_LT(position("status 0 Playing..."), position("status 2 Games: 1"));
  EXPECT_EQ(records.back(), "closed games=1 wins=" + std::to_string(session.GamesWon()));
  // "Wins: 0" was written before the trace was opened.
  EXPECT_EQ(count("status 4 Wins: " + std::to_string(session.GamesWon())),
            session.GamesWon() > 0 ? 1 : 0);
}

TEST_F(ShellTest, TraceThatCannotBeOpenedIsReported) {
  dialog->OnInitDialog(192);
  LaunchOptions options;
  options.traceFile = folder.File("no-such-folder/trace.log");
  EXPECT_FALSE(dialog->ApplyLaunchOptions(options));
  EXPECT_FALSE(StatusTraceOpen());
  // Closing works without a trace.
  dialog->OnClose();
  EXPECT_EQ(view.closes, 1);
}

}  // namespace
}  // namespace morvane
