// The consent kept between runs on GNOME: PortalScreen against a fake desktop portal on a private
// session bus. Where the portal keeps sessions (RemoteDesktop version 2 on), the first session asks
// to be kept, its restore token lands in the settings file (readable by the user only, never
// printed), the next session hands it back, and a session that gives none leaves nothing kept.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/wayland/gnome/portal_screen.h"
#include "tests/wayland/fake_desktop_portal.h"

namespace morvane::wayland {
namespace {

using fakes::FakeDesktopPortal;
using fakes::PrivateSessionBus;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Key;
using ::testing::Not;
using ::testing::Pair;

class PortalRestoreToken : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(bus_.Address().empty()) << "dbus-daemon did not start";
    folder_ = std::filesystem::temp_directory_path() /
              ("morvane-portal-token-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder_);
    tokenFile_ = (folder_ / "Morvane" / "desktop-portal-session").string();
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // One run of the program's portal session against a portal that behaves as told; the options
  // of its SelectDevices call, and the session's state once the portal has answered.
  struct Run {
    FakeDesktopPortal::Options selectDevices;
    PortalScreen::State state = PortalScreen::State::kAsking;
    std::string problem;
    std::string printed;  // everything the run wrote to stdout and stderr
  };
  Run RunSession(FakeDesktopPortal::Behaviour behaviour) {
    Run run;
    FakeDesktopPortal portal(std::move(behaviour));
    EXPECT_EQ(portal.Problem(), "");
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    {
      PortalScreen screen(tokenFile_);
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (screen.Poll() == PortalScreen::State::kAsking &&
             std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      run.state = screen.Poll();
      run.problem = screen.Problem();
    }
    run.printed = ::testing::internal::GetCapturedStdout();
    run.printed += ::testing::internal::GetCapturedStderr();
    const auto calls = portal.SelectDevicesCalls();
    EXPECT_EQ(calls.size(), 1u);
    if (!calls.empty()) run.selectDevices = calls.front();
    return run;
  }

  std::optional<std::string> Kept() const {
    std::ifstream in(tokenFile_);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text;
  }
  void Keep(const std::string& token) {
    std::filesystem::create_directories(std::filesystem::path(tokenFile_).parent_path());
    std::ofstream(tokenFile_) << token << '\n';
  }
  mode_t KeptMode() const {
    struct stat info {};
    if (stat(tokenFile_.c_str(), &info) != 0) return 0;
    return info.st_mode & 0777;
  }

  PrivateSessionBus bus_;
  std::filesystem::path folder_;
  std::string tokenFile_;
};

// The session is allowed but the test portal has no PipeWire: the run ends refused on the remote,
// after the token was dealt with.
void ExpectSessionAllowed(const std::string& problem) {
  EXPECT_THAT(problem, HasSubstr("OpenPipeWireRemote"));
}

TEST_F(PortalRestoreToken, FirstSessionIsKeptAndTheNextHandsItsTokenBack) {
  // A world-readable file left where the new token is first written must not make it readable.
  std::filesystem::create_directories(std::filesystem::path(tokenFile_).parent_path());
  std::ofstream(tokenFile_ + ".new") << "stale\n";
  std::filesystem::permissions(tokenFile_ + ".new", std::filesystem::perms(0644));

  const Run first = RunSession({.version = 2, .restoreToken = "first-token-3f2a"});
  ExpectSessionAllowed(first.problem);
  EXPECT_THAT(first.selectDevices, Contains(Pair("persist_mode", "2")));
  EXPECT_THAT(first.selectDevices, Not(Contains(Key("restore_token"))));
  EXPECT_EQ(Kept(), "first-token-3f2a\n");
  EXPECT_EQ(KeptMode(), 0600u);
  EXPECT_THAT(first.printed, Not(HasSubstr("first-token")));
  EXPECT_THAT(first.problem, Not(HasSubstr("first-token")));

  const Run second = RunSession({.version = 2, .restoreToken = "second-token-9c1e"});
  ExpectSessionAllowed(second.problem);
  EXPECT_THAT(second.selectDevices, Contains(Pair("persist_mode", "2")));
  EXPECT_THAT(second.selectDevices, Contains(Pair("restore_token", "first-token-3f2a")));
  EXPECT_EQ(Kept(), "second-token-9c1e\n");
  EXPECT_EQ(KeptMode(), 0600u);
  EXPECT_THAT(second.printed, Not(HasSubstr("token-")));

  // The portal no longer keeps it (revoked, or given up): nothing stays kept.
  const Run third = RunSession({.version = 2, .restoreToken = {}});
  ExpectSessionAllowed(third.problem);
  EXPECT_THAT(third.selectDevices, Contains(Pair("restore_token", "second-token-9c1e")));
  EXPECT_EQ(Kept(), std::nullopt);
}

// With a token kept from before: what is sent, and what stays kept after the answer.
struct KeptTokenCase {
  const char* name;
  FakeDesktopPortal::Behaviour portal;
  bool asksToKeep;                  // persist_mode 2 and the kept token sent
  std::optional<std::string> kept;  // the file afterwards
  const char* problem;              // what the run ends with
};

void PrintTo(const KeptTokenCase& c, std::ostream* out) {
  *out << c.name;
}

class PortalRestoreTokenCases : public PortalRestoreToken,
                                public ::testing::WithParamInterface<KeptTokenCase> {};

TEST_P(PortalRestoreTokenCases, SendsAndKeeps) {
  const KeptTokenCase& c = GetParam();
  Keep("kept-token-77d0");
  const Run run = RunSession(c.portal);
  if (c.asksToKeep) {
    EXPECT_THAT(run.selectDevices, Contains(Pair("persist_mode", "2")));
    EXPECT_THAT(run.selectDevices, Contains(Pair("restore_token", "kept-token-77d0")));
  } else {
    EXPECT_THAT(run.selectDevices, Not(Contains(Key("persist_mode"))));
    EXPECT_THAT(run.selectDevices, Not(Contains(Key("restore_token"))));
  }
  EXPECT_EQ(Kept(), c.kept);
  EXPECT_THAT(run.problem, HasSubstr(c.problem));
  EXPECT_THAT(run.printed, Not(HasSubstr("kept-token")));
}

INSTANTIATE_TEST_SUITE_P(
    , PortalRestoreTokenCases,
    ::testing::Values(
        // A portal that keeps no sessions is asked for none, and the old token is let go.
        KeptTokenCase{"VersionOneKeepsNothing",
                      {.version = 1, .startResponse = 0, .restoreToken = {}},
                      false,
                      std::nullopt,
                      "OpenPipeWireRemote"},
        // The user says no: the session that was kept stays kept for the next start.
        KeptTokenCase{"RefusedLeavesTheKeptToken",
                      {.version = 2, .startResponse = 1, .restoreToken = {}},
                      true,
                      "kept-token-77d0\n",
                      "did not allow"}),
    [](const ::testing::TestParamInfo<KeptTokenCase>& info) { return info.param.name; });

}  // namespace
}  // namespace morvane::wayland
