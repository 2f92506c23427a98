// The page child of a Chromium window: where the page lies inside the browser's X window (see
// README.md for the method and its measurements).
#include <X11/Xatom.h>

#include <algorithm>
#include <vector>

#include "platform/x11/x11_capture.h"
#include "platform/x11/x11_handles.h"
#include "platform/x11/x11_platform.h"
#include "platform/x11/x11_tree.h"

namespace morvane::x11 {
namespace {

// First page row of a tabbed Chromium window at scale 1 (measured on Chromium 156 with its own
// frame, tab strip and toolbar, no bookmark bar, maximised or not), used until the window's pixels
// have shown it.
constexpr int32_t kDefaultChromiumPageTop = 87;
// How far down the toolbar's separator line is looked for.
constexpr int32_t kPageTopSearchRows = 300;

}  // namespace

bool X11Platform::IsCovered(Window browser, const Rect& area) {
  // Root children are in true stacking order, bottom to top, override-redirect popups included.
  const Window frame = FrameOf(browser);
  const TreeQuery query = QueryTree(display_, root_);
  auto self = std::find(query.children.begin(), query.children.end(), frame);
  if (self == query.children.end()) return true;
  for (auto it = self + 1; it != query.children.end(); ++it) {
    Rect rect;
    if (IsShowing(*it) && OuterRect(*it, rect) && rect.Intersects(area)) return true;
  }
  return false;
}

int32_t X11Platform::PageTopOffset(Window browser, const Rect& inner) {
  const auto memo = pageTops_.find(browser);
  const int32_t known = memo != pageTops_.end() ? memo->second.offset : kDefaultChromiumPageTop;
  const int32_t width = inner.Width();
  const int32_t rows = std::min(inner.Height(), kPageTopSearchRows);
  const Size screen = ScreenSize();
  const Rect band{inner.left, inner.top, inner.right, inner.top + rows};
  // The pixels tell the truth only where the toolbar itself shows on the screen.
  if (width <= 0 || rows < 3 || band.left < 0 || band.top < 0 || band.right > screen.width ||
      band.bottom > screen.height || !IsShowing(browser) || IsMinimizedClient(browser) ||
      IsCovered(browser, band)) {
    return known;
  }
  std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * 4 * rows);
  if (!grabber_->Grab(band.left, band.top, width, rows, pixels.data(), width * 4)) return known;
  const std::optional<int32_t> top = FindPageTop(pixels.data(), width, rows, width * 4);
  if (!top) return known;
  const int32_t snapped = SnapChromiumPageTop(*top);
  pageTops_[browser].offset = snapped;
  return snapped;
}

bool X11Platform::PageRect(Window browser, Rect& out) {
  const BrowserKind kind = BrowserOf(browser);
  if (kind != BrowserKind::kChromiumTabbed && kind != BrowserKind::kChromiumApp) return false;
  Rect client;
  if (!ClientRect(browser, client)) return false;
  // Chromium draws its own border (and shadow room) inside the window and tells how wide it is.
  Rect inner = client;
  const auto extents = ReadCardinals(browser, AtomFor("_GTK_FRAME_EXTENTS"), XA_CARDINAL);
  if (extents && extents->size() >= 4) {
    // Another program may have written anything there: no border is wider than the window.
    const int32_t width = client.Width();
    const int32_t height = client.Height();
    auto clamp = [](unsigned long value, int32_t limit) {
      return static_cast<int32_t>(
          std::min<unsigned long>(value, static_cast<unsigned long>(limit)));
    };
    inner.left += clamp((*extents)[0], width);
    inner.right -= clamp((*extents)[1], width);
    inner.top += clamp((*extents)[2], height);
    inner.bottom -= clamp((*extents)[3], height);
  }
  if (kind == BrowserKind::kChromiumTabbed) inner.top += PageTopOffset(browser, inner);
  inner.right = std::max(inner.right, inner.left);
  inner.bottom = std::max(inner.bottom, inner.top);
  // On a display scaled by a fraction the page Chromium draws may be a pixel or two wider and
  // taller than the room between its borders (it rounds its own pixels up).
  const int32_t scale = ChromiumScalePercent(browser);
  inner.right = inner.left + ChromiumPageExtent(client.Width(), inner.Width(), scale);
  inner.bottom = inner.top + ChromiumPageExtent(client.Height(), inner.Height(), scale);
  out = inner;
  return true;
}

int32_t X11Platform::ChromiumScalePercent(Window browser) {
  const auto memo = pageTops_.find(browser);
  if (memo != pageTops_.end()) {
    if (const auto scale = ScaleFromChromiumPageTop(memo->second.offset)) return *scale;
  }
  const auto resources = ReadText(root_, XA_RESOURCE_MANAGER, XA_STRING);
  if (resources) {
    if (const auto scale = ScaleFromResources(*resources)) return *scale;
  }
  return 0;
}

int32_t X11Platform::DisplayScalePercent(WindowHandle window) {
  if (!IsOpen()) return 0;
  const Window xid = XidOf(window);
  if (xid != 0 && BrowserOf(xid) == BrowserKind::kChromiumTabbed) {
    Rect page;
    PageRect(xid, page);  // measures the page's first row where the toolbar shows
    return ChromiumScalePercent(xid);
  }
  const auto resources = ReadText(root_, XA_RESOURCE_MANAGER, XA_STRING);
  if (resources) {
    if (const auto scale = ScaleFromResources(*resources)) return *scale;
  }
  return 0;
}

}  // namespace morvane::x11
