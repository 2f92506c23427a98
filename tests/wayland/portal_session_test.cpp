// Run on the private GNOME desktop (scripts/with-wayland.sh --compositor gnome) while
// morvane-mutter-operator answers the consent dialog: a portal session shares the monitor, its
// frames arrive through the portal's PipeWire remote, and the portal takes pointer and key input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/wayland/gnome/pipewire_frames.h"
#include "platform/wayland/gnome/portal_remote_desktop.h"

namespace morvane::wayland {
namespace {

TEST(GnomePortal, SharesTheMonitorAndTakesInput) {
  PortalRemoteDesktop portal;
  ASSERT_TRUE(portal.Offered());
  ASSERT_TRUE(portal.Start(30000)) << portal.Error();
  const Rect monitor = portal.StreamRect();
  EXPECT_EQ(monitor.left, 0);
  EXPECT_EQ(monitor.top, 0);
  ASSERT_GT(monitor.Width(), 0);
  ASSERT_GT(monitor.Height(), 0);

  PipeWireFrames frames;
  const int remote = portal.OpenPipeWireRemote();
  ASSERT_GE(remote, 0) << portal.Error();
  ASSERT_TRUE(frames.Open(remote, portal.StreamNode())) << frames.Error();
  ASSERT_TRUE(frames.WaitForFrame(5000));
  EXPECT_EQ(frames.FrameSize(), (Size{monitor.Width(), monitor.Height()}));

  // A block that reaches past the monitor's right edge: the part outside is black, the part
  // inside is the desktop (never all black).
  const int32_t width = 64, height = 8;
  std::vector<uint8_t> block(static_cast<size_t>(width) * height * 4, 0xAB);
  ASSERT_TRUE(frames.Copy(monitor.right - width / 2, 0, width, height, block.data(), width * 4));
  bool insideLit = false;
  for (int32_t x = 0; x < width / 2; ++x) {
    insideLit = insideLit || block[x * 4] != 0 || block[x * 4 + 1] != 0 || block[x * 4 + 2] != 0;
  }
  EXPECT_TRUE(insideLit);
  for (int32_t x = width / 2; x < width; ++x) {
    EXPECT_EQ(block[x * 4] | block[x * 4 + 1] | block[x * 4 + 2] | block[x * 4 + 3], 0) << x;
  }

  EXPECT_TRUE(portal.MovePointer(monitor.Width() - 1, monitor.Height() - 1)) << portal.Error();
  EXPECT_TRUE(portal.SendButton(273, true)) << portal.Error();
  EXPECT_TRUE(portal.SendButton(273, false)) << portal.Error();
  constexpr int32_t kLeftShift = 42;
  EXPECT_TRUE(portal.SendKeycode(kLeftShift, true)) << portal.Error();
  EXPECT_TRUE(portal.SendKeycode(kLeftShift, false)) << portal.Error();
}

}  // namespace
}  // namespace morvane::wayland
