// Support commands: the pages they open, and the bug report folder with exactly its two files.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/board_notation.h"
#include "imaging/bmp_file.h"
#include "imaging/capture.h"
#include "platform/port.h"
#include "platform/sim/sim_platform.h"
#include "settings/config.h"
#include "support/bug_report.h"
#include "support/support_links.h"
#include "tests/common/scratch_folder.h"

namespace morvane {
namespace {

namespace fs = std::filesystem;

TEST(SupportLinks, EachCommandOpensItsOwnPage) {
  SimPlatform platform;
  ScopedPlatform scoped(platform);
  EXPECT_TRUE(HelpFile());
  EXPECT_TRUE(Forum());
  EXPECT_TRUE(RequestAFeature());
  EXPECT_TRUE(OpenGamePage());
  EXPECT_EQ(platform.OpenedUrls(),
            (std::vector<std::string>{
                std::string(kSupportLinks.instructions), std::string(kSupportLinks.website),
                std::string(kSupportLinks.featureRequest), std::string(kSupportLinks.gamePage)}));
  EXPECT_EQ(
      std::set<std::string>(platform.OpenedUrls().begin(), platform.OpenedUrls().end()).size(), 4u);
  platform.SetUrlsOpen(false);
  EXPECT_FALSE(Forum());
}

using testing_support::ReadBytes;
using testing_support::ScratchFolder;

class BugReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_ = scratch_.Path();
    // Something of the user's beside the settings file, which the report must not touch.
    std::ofstream(parent_ / "Tamsel.ini") << "[SPEED]\nPlaySpeed:=3\n";

    request_.parentFolder = parent_.string();
    request_.time = std::chrono::sys_days{std::chrono::year{2026} / 3 / 7} + std::chrono::hours{9} +
                    std::chrono::minutes{5} + std::chrono::seconds{4};
    request_.version = "3.6-test";
    request_.facts.screenId = 4;
    request_.facts.origin = Point{120, 88};
    request_.facts.boardText = "X...X.....X...";
    std::string error;
    NotatedBoard board;
    ASSERT_TRUE(ParseBoardNotation("5H 9H | KC |  | AS*", board, error)) << error;
    request_.facts.piles = board.board;
    request_.facts.bonusCount = 2;
    request_.settings = {{"PlaySpeed:", "3"}, {"SoundFile:", "a\nb.wav"}};
  }
  ScratchFolder scratch_;
  fs::path parent_;
  BugReportRequest request_;
};

TEST_F(BugReportTest, WritesTheFactsAndTheSnapshotIntoANewFolder) {
  Imaging().windowSnapshot = Bitmap::Create(6, 5);
  Imaging().windowSnapshot.SetPixel(2, 3, MakeColor(10, 200, 30));

  const std::string folder = BugReport(request_);
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(fs::path(folder).parent_path(), parent_);
  EXPECT_EQ(fs::path(folder).filename(), "BugReport-20260307-090504");
  EXPECT_EQ(ScratchFolder::EntriesOf(parent_),
            (std::set<std::string>{"BugReport-20260307-090504", "Tamsel.ini"}));
  EXPECT_EQ(ScratchFolder::EntriesOf(folder),
            (std::set<std::string>{"report.txt", "snapshot.bmp"}));
  EXPECT_EQ(ReadBytes(parent_ / "Tamsel.ini"), std::string("[SPEED]") +
                                                   std::string(kNewFileNewline) + "PlaySpeed:=3" +
                                                   std::string(kNewFileNewline));

  const Bitmap saved = LoadBmpFile((fs::path(folder) / "snapshot.bmp").string());
  ASSERT_FALSE(saved.IsNull());
  EXPECT_EQ(saved.Width(), 6);
  EXPECT_EQ(saved.Height(), 5);
  EXPECT_EQ(saved.GetPixel(2, 3), MakeColor(10, 200, 30));

  const std::string report = ReadBytes(fs::path(folder) / "report.txt");
  for (const char* line :
       {"version: 3.6-test\n", "time: 2026-03-07 09:05:04 UTC\n", "context: hlpmenu\n",
        "screen: 4\n", "origin: 120,88\n", "board text: X...X.....X...\n",
        "piles: 5H 9H | KC |  | AS* ; deal bonus=2\n", "bonus count: 2\n",
        "snapshot: snapshot.bmp (6 x 5)\n", "  PlaySpeed:=3\n", "  SoundFile:=a b.wav\n"}) {
    EXPECT_NE(report.find(line), std::string::npos) << line << "\nin:\n" << report;
  }
}

TEST_F(BugReportTest, NamesAreNeverReusedAndNoSnapshotMeansNoPicture) {
  fs::create_directory(parent_ / "BugReport-20260307-090504");
  std::ofstream(parent_ / "BugReport-20260307-090504-2") << "a file of that name";
  request_.facts = BugReportFacts{};

  const std::string folder = BugReport(request_);
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(fs::path(folder).filename(), "BugReport-20260307-090504-3");
  EXPECT_EQ(ScratchFolder::EntriesOf(folder), std::set<std::string>{"report.txt"});
  EXPECT_TRUE(fs::is_empty(parent_ / "BugReport-20260307-090504"));
  EXPECT_EQ(ReadBytes(parent_ / "BugReport-20260307-090504-2"), "a file of that name");
  const std::string report = ReadBytes(fs::path(folder) / "report.txt");
  EXPECT_NE(report.find("screen: 0\n"), std::string::npos);
  EXPECT_NE(report.find("piles: none\n"), std::string::npos);
  EXPECT_NE(report.find("snapshot: none\n"), std::string::npos);

  // A second report in the same second gets the next free name.
  EXPECT_EQ(fs::path(BugReport(request_)).filename(), "BugReport-20260307-090504-4");
}

TEST_F(BugReportTest, FailsCleanlyWithoutAUsableFolder) {
  request_.parentFolder = (parent_ / "missing").string();
  EXPECT_EQ(BugReport(request_), "");
  request_.parentFolder = "";
  EXPECT_EQ(BugReport(request_), "");
  EXPECT_EQ(ScratchFolder::EntriesOf(parent_), std::set<std::string>{"Tamsel.ini"});
}

TEST_F(BugReportTest, MakesTheUsersDataFolderWhenAskedTo) {
  const fs::path userData = parent_ / "data" / "morvane";
  request_.parentFolder = userData.string();
  request_.makeParentFolder = true;
  const std::string folder = BugReport(request_);
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(fs::path(folder).parent_path(), userData);
  EXPECT_TRUE(fs::is_regular_file(fs::path(folder) / "report.txt"));
}

TEST(BugReportName, UsesUtcDateAndTime) {
  using namespace std::chrono;
  EXPECT_EQ(BugReportFolderName(sys_days{year{1999} / 12 / 31} + hours{23} + minutes{59} +
                                seconds{59} + milliseconds{999}),
            "BugReport-19991231-235959");
  EXPECT_FALSE(ProductVersion().empty());
}

}  // namespace
}  // namespace morvane
