// Run on the private GNOME desktop with GNOME's own session manager on its session bus
// (gnome_session_manager.sh): the Wayland backend's hold on the desktop is listed by the session
// manager, as GNOME's settings and shell see it, while held and not after, nor once the backend
// has ended, nor once a program holding it was killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux_desktop/keep_awake.h"
#include "platform/wayland/wayland_platform.h"

namespace morvane::wayland {
namespace {

constexpr char kManager[] = "org.gnome.SessionManager";
constexpr char kReason[] = "Playing games unattended";

struct Listed {
  std::string application;
  std::string reason;
  uint32_t flags = 0;
};

// The inhibits GNOME's session manager lists now; nullopt-like failure is reported through
// `ok`.
std::vector<Listed> Inhibitors(bool& ok) {
  std::vector<Listed> listed;
  ok = false;
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) < 0) return listed;
  sd_bus_message* reply = nullptr;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  std::vector<std::string> paths;
  if (sd_bus_call_method(bus, kManager, "/org/gnome/SessionManager", kManager, "GetInhibitors",
                         &error, &reply, "") >= 0 &&
      sd_bus_message_enter_container(reply, 'a', "o") > 0) {
    const char* path = nullptr;
    while (sd_bus_message_read(reply, "o", &path) > 0) paths.emplace_back(path);
    ok = true;
  }
  sd_bus_message_unref(reply);
  sd_bus_error_free(&error);
  for (const std::string& path : paths) {
    Listed one;
    auto text = [&](const char* method, std::string& into) {
      sd_bus_message* answer = nullptr;
      sd_bus_error failure = SD_BUS_ERROR_NULL;
      const char* value = nullptr;
      if (sd_bus_call_method(bus, kManager, path.c_str(), "org.gnome.SessionManager.Inhibitor",
                             method, &failure, &answer, "") >= 0 &&
          sd_bus_message_read(answer, "s", &value) > 0) {
        into = value;
      }
      sd_bus_message_unref(answer);
      sd_bus_error_free(&failure);
    };
    text("GetAppId", one.application);
    text("GetReason", one.reason);
    sd_bus_message* answer = nullptr;
    if (sd_bus_call_method(bus, kManager, path.c_str(), "org.gnome.SessionManager.Inhibitor",
                           "GetFlags", nullptr, &answer, "") >= 0) {
      sd_bus_message_read(answer, "u", &one.flags);
    }
    sd_bus_message_unref(answer);
    listed.push_back(one);
  }
  sd_bus_flush_close_unref(bus);
  return listed;
}

int MorvaneInhibits(const std::vector<Listed>& listed) {
  int count = 0;
  for (const Listed& one : listed) count += one.application == "Morvane" ? 1 : 0;
  return count;
}

TEST(GnomeKeepAwake, GnomesSessionManagerListsTheHoldExactlyWhileHeld) {
  // The backend without the compositor: no screen is asked for, the session bus is GNOME's.
  unsetenv("WAYLAND_DISPLAY");
  auto platform = std::make_unique<WaylandPlatform>(WaylandOptions{});
  bool ok = false;
  ASSERT_EQ(MorvaneInhibits(Inhibitors(ok)), 0);
  ASSERT_TRUE(ok) << "GNOME's session manager does not answer GetInhibitors";

  ASSERT_TRUE(platform->HoldAwake(kReason));
  const std::vector<Listed> held = Inhibitors(ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(MorvaneInhibits(held), 1);
  for (const Listed& one : held) {
    if (one.application != "Morvane") continue;
    EXPECT_EQ(one.reason, kReason);
    EXPECT_EQ(one.flags, 4u | 8u) << "suspend and idle";
  }

  platform->ReleaseAwake();
  EXPECT_EQ(MorvaneInhibits(Inhibitors(ok)), 0);
  EXPECT_TRUE(ok);

  // Held again and never released: the backend's end gives it back.
  ASSERT_TRUE(platform->HoldAwake(kReason));
  EXPECT_EQ(MorvaneInhibits(Inhibitors(ok)), 1);
  platform.reset();
  EXPECT_EQ(MorvaneInhibits(Inhibitors(ok)), 0);
  EXPECT_TRUE(ok);
}

TEST(GnomeKeepAwake, NoHoldOutlivesAProgramKilledWhileHoldingIt) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    linux_desktop::KeepAwake awake("Morvane");
    const char held = awake.Hold(kReason) ? 'y' : 'n';
    if (write(ready[1], &held, 1) != 1) _exit(1);
    pause();  // until killed, never releasing
    _exit(0);
  }
  close(ready[1]);
  char held = 0;
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  close(ready[0]);
  bool ok = false;
  const int whileHeld = MorvaneInhibits(Inhibitors(ok));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_EQ(held, 'y');
  EXPECT_EQ(whileHeld, 1);
  // The session manager drops the hold of a connection that has gone.
  int after = -1;
  for (int i = 0; i < 40 && after != 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    after = MorvaneInhibits(Inhibitors(ok));
  }
  EXPECT_EQ(after, 0);
}

}  // namespace
}  // namespace morvane::wayland
