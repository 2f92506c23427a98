// Keeping the desktop awake through the X11 backend, as the desktop's session services see it: a
// private session bus with recording stand-ins for the screen saver's and GNOME's inhibit services.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/x11/x11_platform.h"
#include "tests/common/private_session_bus.h"
#include "tests/x11/recording_inhibit_services.h"

namespace morvane::x11 {
namespace {

using testing_support::PrivateSessionBus;
using testing_support::RecordingInhibitServices;
using Service = RecordingInhibitServices::Service;

constexpr char kReason[] = "Playing games unattended";

class KeepAwakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(bus_.Address().empty()) << "dbus-daemon did not start";
    platform_ = std::make_unique<X11Platform>();
  }
  // The stand-ins first (they need the bus), the platform before them.
  void TearDown() override { platform_.reset(); }

  PrivateSessionBus bus_;
  std::unique_ptr<X11Platform> platform_;
};

std::vector<std::string> ServicesOf(const std::vector<RecordingInhibitServices::Inhibit>& held) {
  std::vector<std::string> services;
  for (const auto& inhibit : held) services.push_back(inhibit.service);
  return services;
}

TEST_F(KeepAwakeTest, BothServicesHoldExactlyWhileHeld) {
  RecordingInhibitServices services(Service::kGrants, Service::kGrants);
  ASSERT_EQ(services.Problem(), "");
  EXPECT_TRUE(services.Held().empty());

  ASSERT_TRUE(platform_->HoldAwake(kReason));
  auto held = services.Held();
  ASSERT_EQ(ServicesOf(held), (std::vector<std::string>{"screensaver", "gnome-session"}));
  for (const auto& inhibit : held) {
    EXPECT_EQ(inhibit.application, "Morvane");
    EXPECT_EQ(inhibit.reason, kReason);
    EXPECT_EQ(inhibit.holder, held.front().holder) << "both held by one connection";
  }
  EXPECT_EQ(held[1].flags, 4u | 8u) << "GNOME: suspend and idle";

  // Holding again while held asks for nothing more.
  EXPECT_TRUE(platform_->HoldAwake(kReason));
  EXPECT_EQ(services.Held().size(), 2u);
  EXPECT_EQ(services.Calls("screensaver Inhibit"), 1);
  EXPECT_EQ(services.Calls("gnome-session Inhibit"), 1);

  platform_->ReleaseAwake();
  EXPECT_TRUE(services.Held().empty());
  EXPECT_EQ(services.Calls("screensaver UnInhibit"), 1);
  EXPECT_EQ(services.Calls("gnome-session Uninhibit"), 1);
  // Releasing again gives back nothing more.
  platform_->ReleaseAwake();
  EXPECT_EQ(services.Calls("screensaver UnInhibit"), 1);
  EXPECT_EQ(services.Calls("gnome-session Uninhibit"), 1);

  // A second run of auto-play holds again, and gives back what it took.
  ASSERT_TRUE(platform_->HoldAwake(kReason));
  EXPECT_EQ(services.Held().size(), 2u);
  platform_->ReleaseAwake();
  EXPECT_TRUE(services.Held().empty());
}

TEST_F(KeepAwakeTest, TheBackendGivesBackWhatItHoldsWhenItEnds) {
  RecordingInhibitServices services(Service::kGrants, Service::kGrants);
  ASSERT_EQ(services.Problem(), "");
  ASSERT_TRUE(platform_->HoldAwake(kReason));
  ASSERT_EQ(services.Held().size(), 2u);
  platform_.reset();
  EXPECT_TRUE(services.Held().empty());
}

// What each desktop offers, and whether Morvane then holds the desktop awake.
struct Desktop {
  const char* name;
  Service screenSaver;
  Service gnomeSession;
  std::vector<std::string> held;  // the services holding an inhibit while held
};

TEST_F(KeepAwakeTest, HeldThroughWhateverServiceTheDesktopOffers) {
  const std::vector<Desktop> desktops = {
      {"screen saver only (KDE, Xfce, ...)", Service::kGrants, Service::kAbsent, {"screensaver"}},
      {"GNOME's session manager only", Service::kAbsent, Service::kGrants, {"gnome-session"}},
      {"screen saver refusing", Service::kRefuses, Service::kGrants, {"gnome-session"}},
      {"session manager refusing", Service::kGrants, Service::kRefuses, {"screensaver"}},
      {"both refusing", Service::kRefuses, Service::kRefuses, {}},
      {"neither service on the bus", Service::kAbsent, Service::kAbsent, {}},
  };
  for (const Desktop& desktop : desktops) {
    SCOPED_TRACE(desktop.name);
    RecordingInhibitServices services(desktop.screenSaver, desktop.gnomeSession);
    ASSERT_EQ(services.Problem(), "");
    EXPECT_EQ(platform_->HoldAwake(kReason), !desktop.held.empty());
    EXPECT_EQ(ServicesOf(services.Held()), desktop.held);
    platform_->ReleaseAwake();
    EXPECT_TRUE(services.Held().empty());
  }
}

TEST_F(KeepAwakeTest, NoSessionBusHoldsNothing) {
  const std::string address = bus_.Address();
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/morvane-test-bus", 1);
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string runtimeBefore = runtime != nullptr ? runtime : "";
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_FALSE(platform_->HoldAwake(kReason));
  platform_->ReleaseAwake();  // nothing held: nothing happens
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  EXPECT_FALSE(platform_->HoldAwake(kReason));
  setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  if (runtime != nullptr) setenv("XDG_RUNTIME_DIR", runtimeBefore.c_str(), 1);
}

}  // namespace
}  // namespace morvane::x11
