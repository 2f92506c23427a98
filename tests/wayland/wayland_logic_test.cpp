// The Wayland backend's logic that needs no compositor: sway's IPC framing and window tree, the
// virtual keyboard's keys and keymap, browsers by app_id.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <string>

#include "platform/wayland/sway_ipc.h"
#include "platform/wayland/wayland_browser.h"
#include "platform/wayland/wayland_keys.h"

namespace morvane::wayland {
namespace {

TEST(SwayIpcFraming, HeaderCarriesMagicLengthAndTypeAndDecodesBack) {
  const std::string payload = "[con_id=7] focus";
  const std::string bytes = EncodeSwayMessage(SwayMessage::kRunCommand, payload);
  ASSERT_EQ(bytes.size(), kSwayHeaderSize + payload.size());
  EXPECT_EQ(bytes.substr(0, 6), "i3-ipc");
  EXPECT_EQ(bytes.substr(kSwayHeaderSize), payload);
  const auto header = DecodeSwayHeader(bytes);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->length, payload.size());
  EXPECT_EQ(header->type, 0u);
  const auto tree = DecodeSwayHeader(EncodeSwayMessage(SwayMessage::kGetTree, ""));
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->length, 0u);
  EXPECT_EQ(tree->type, 4u);
}

TEST(SwayIpcFraming, RejectsShortOrForeignHeaders) {
  const std::string good = EncodeSwayMessage(SwayMessage::kGetTree, "");
  for (const std::string& bad :
       {std::string(), good.substr(0, 13), "i3-ipX" + good.substr(6), std::string(14, '\0')}) {
    EXPECT_FALSE(DecodeSwayHeader(bad)) << bad.size();
  }
}

TEST(SwayIpcReplies, CommandsSucceedOnlyWhenEveryOneDid) {
  struct Case {
    const char* reply;
    bool succeeded;
  };
  for (const Case& c :
       {Case{R"([{"success":true}])", true}, Case{R"([{"success":true},{"success":true}])", true},
        Case{R"([{"success":true},{"success":false,"error":"x"}])", false}, Case{R"([])", false},
        Case{R"({"success":true})", false}, Case{"not json", false}}) {
    EXPECT_EQ(SwayCommandsSucceeded(c.reply), c.succeeded) << c.reply;
  }
}

// sway's tree: workspace 1 shown (its output's current one) with a tiled terminal and two floating
// windows (the browser drawn last, so on top); workspace 2 hidden; one window in the scratchpad.
constexpr char kTree[] = R"({
 "id": 1, "type": "root", "name": "root", "nodes": [
  {"id": 2, "type": "output", "name": "__i3", "nodes": [
   {"id": 3, "type": "workspace", "name": "__i3_scratch", "nodes": [], "floating_nodes": [
    {"id": 40, "type": "floating_con", "name": "Notes", "pid": 400, "app_id": "notes",
     "visible": false, "focused": false, "fullscreen_mode": 0,
     "rect": {"x": 0, "y": 0, "width": 300, "height": 200},
     "window_rect": {"x": 0, "y": 0, "width": 300, "height": 200}}]}]},
  {"id": 4, "type": "output", "name": "HEADLESS-1", "current_workspace": "1", "nodes": [
   {"id": 5, "type": "workspace", "name": "1", "nodes": [
    {"id": 10, "type": "con", "name": "term", "pid": 100, "app_id": "foot", "visible": true,
     "focused": false, "fullscreen_mode": 0,
     "rect": {"x": 0, "y": 0, "width": 1600, "height": 1000},
     "window_rect": {"x": 2, "y": 2, "width": 1596, "height": 996}}],
    "floating_nodes": [
    {"id": 12, "type": "floating_con", "name": "Morvane 3.6", "pid": 120, "app_id": "morvane",
     "visible": true, "focused": false, "fullscreen_mode": 0,
     "rect": {"x": 1200, "y": 10, "width": 380, "height": 500},
     "window_rect": {"x": 0, "y": 0, "width": 380, "height": 500}},
    {"id": 11, "type": "floating_con", "name": "Morvane Practice - Chromium", "pid": 110,
     "app_id": "chromium", "visible": true, "focused": true, "fullscreen_mode": 0,
     "rect": {"x": 10, "y": 20, "width": 1000, "height": 730},
     "window_rect": {"x": 0, "y": 30, "width": 1000, "height": 700}}]},
   {"id": 6, "type": "workspace", "name": "2", "nodes": [
    {"id": 20, "type": "con", "name": "Old game", "pid": 200, "app_id": null,
     "window_properties": {"class": "Firefox", "instance": "Navigator"}, "visible": true,
     "focused": false, "fullscreen_mode": 0,
     "rect": {"x": 0, "y": 0, "width": 800, "height": 600},
     "window_rect": {"x": 0, "y": 0, "width": 800, "height": 600}}],
    "floating_nodes": []}]}]})";

TEST(SwayTree, WindowsComeTopmostFirstWithTheirFacts) {
  const std::vector<SwayWindow> windows = ParseSwayTree(kTree);
  ASSERT_EQ(windows.size(), 5u);
  std::vector<int64_t> ids;
  for (const SwayWindow& w : windows) ids.push_back(w.id);
  // Floating above tiled on the shown workspace (the last floating node on top), then hidden.
  EXPECT_EQ(ids, (std::vector<int64_t>{11, 12, 10, 40, 20}));

  const SwayWindow& browser = windows[0];
  EXPECT_EQ(browser.appId, "chromium");
  EXPECT_EQ(browser.title, "Morvane Practice - Chromium");
  EXPECT_EQ(browser.pid, 110);
  EXPECT_EQ(browser.outer, (Rect{10, 20, 1010, 750}));
  EXPECT_EQ(browser.content, (Rect{10, 50, 1010, 750}));  // below sway's 30-row title bar
  EXPECT_TRUE(browser.focused && browser.visible && browser.floating);
  EXPECT_FALSE(browser.scratchpad);

  EXPECT_FALSE(windows[2].floating);
  EXPECT_EQ(windows[2].content, (Rect{2, 2, 1598, 998}));
  EXPECT_TRUE(windows[3].scratchpad);
  EXPECT_FALSE(windows[3].visible);
  EXPECT_FALSE(windows[4].visible);
  EXPECT_EQ(windows[4].appId, "Firefox");  // an XWayland client: its WM_CLASS class
}

TEST(SwayTree, NonTreesGiveNoWindows) {
  for (const char* text : {"", "[]", "{\"id\": 1}", "{broken", "null"}) {
    EXPECT_TRUE(ParseSwayTree(text).empty()) << text;
  }
}

TEST(VirtualKeyboardKeys, PortKeysMapOntoEvdevCodes) {
  struct Case {
    Key key;
    uint32_t code;
    Modifier modifier;
  };
  for (const Case& c :
       {Case{Key::kDigit0, KEY_0, Modifier::kNone}, Case{Key::kMinus, KEY_MINUS, Modifier::kNone},
        Case{Key::kControl, KEY_LEFTCTRL, Modifier::kControl}}) {
    EXPECT_EQ(EvdevKeyFor(c.key), (EvdevKey{c.code, c.modifier})) << static_cast<int>(c.key);
  }
}

TEST(VirtualKeyboardKeys, KeymapNamesDistinctModifierMasks) {
  const auto keymap = MakeVirtualKeymap();
  ASSERT_TRUE(keymap);
  EXPECT_NE(keymap->text.find("xkb_keymap"), std::string::npos);
  const uint32_t masks[] = {keymap->shiftMask, keymap->controlMask, keymap->altMask};
  for (const uint32_t mask : masks) EXPECT_EQ(__builtin_popcount(mask), 1) << mask;
  EXPECT_NE(keymap->shiftMask, keymap->controlMask);
  EXPECT_NE(keymap->controlMask, keymap->altMask);
  EXPECT_EQ(keymap->MaskOf(Modifier::kControl), keymap->controlMask);
  EXPECT_EQ(keymap->MaskOf(Modifier::kNone), 0u);
}

TEST(BrowserAppIds, ClassifiedAndReportedUnderTheCommonClassNames) {
  struct Case {
    const char* appId;
    BrowserKind kind;
    BrowserFamily family;
  };
  for (const Case& c : {
           Case{"chromium", BrowserKind::kChromiumTabbed, BrowserFamily::kChromium},
           Case{"Chromium-browser", BrowserKind::kChromiumTabbed, BrowserFamily::kChromium},
           Case{"google-chrome", BrowserKind::kChromiumTabbed, BrowserFamily::kChromium},
           Case{"brave-browser", BrowserKind::kChromiumTabbed, BrowserFamily::kChromium},
           Case{"chrome-localhost__practice.html-Default", BrowserKind::kChromiumApp,
                BrowserFamily::kChromium},
           Case{"firefox-esr", BrowserKind::kFirefox, BrowserFamily::kFirefox},
           Case{"org.mozilla.firefox", BrowserKind::kFirefox, BrowserFamily::kFirefox},
           Case{"foot", BrowserKind::kNone, BrowserFamily::kOther},
           Case{"", BrowserKind::kNone, BrowserFamily::kOther},
       }) {
    EXPECT_EQ(ClassifyAppId(c.appId), c.kind) << c.appId;
    EXPECT_EQ(x11::FamilyOf(c.kind), c.family) << c.appId;
  }
}

}  // namespace
}  // namespace morvane::wayland
