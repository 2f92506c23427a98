#include "platform/sim/sim_browser.h"

#include <algorithm>

namespace morvane {
namespace {

constexpr Color kTabStrip = MakeColor(32, 33, 36);
constexpr Color kActiveTab = MakeColor(53, 54, 58);
constexpr Color kAddressField = MakeColor(24, 25, 28);
constexpr Color kFrameEdge = MakeColor(70, 72, 78);
constexpr int32_t kTabStripHeight = 34;
constexpr Color kBubble = MakeColor(248, 249, 250);
constexpr Color kBubbleEdge = MakeColor(160, 164, 170);
constexpr Color kBubbleButton = MakeColor(26, 115, 232);
// Another tab's page: a plain page with a dark heading bar.
constexpr Color kOtherPage = MakeColor(255, 255, 255);
constexpr Color kOtherHeading = MakeColor(60, 64, 67);

}  // namespace

class SimBrowser::FrameContent : public SimWindowContent {
 public:
  explicit FrameContent(SimBrowser& browser) : browser_(browser) {}

  void Paint(SimCanvas& canvas) override {
    const Size size = canvas.WindowSize();
    const int32_t toolbar = browser_.options_.toolbarHeight;
    canvas.Fill(kFrameEdge);
    canvas.FillRect({0, 0, size.width - 1, std::min(kTabStripHeight, toolbar) - 1}, kTabStrip);
    canvas.FillRect({8, 6, std::min(248, size.width - 1), std::min(kTabStripHeight, toolbar) - 1},
                    kActiveTab);
    canvas.FillRect({0, kTabStripHeight, size.width - 1, toolbar - 1}, kActiveTab);
    canvas.FillRect({96, kTabStripHeight + 8, size.width - 97, toolbar - 9}, kAddressField);
    if (browser_.page_ == kNoWindow) browser_.PaintPage(canvas, browser_.PageAreaInFrame(size));
  }

  bool OnMouse(const SimMouseEvent& event) override {
    if (browser_.page_ != kNoWindow) return false;
    const Rect area = browser_.PageAreaInFrame(browser_.FrameSize());
    if (browser_.otherTab_) return false;
    return browser_.view_.OnMouse(
        event, {event.windowPoint.x - area.left, event.windowPoint.y - area.top});
  }

  bool OnKey(const SimKeyEvent& event) override { return browser_.HandleKey(event); }
  void OnResize(Size) override { browser_.LayoutPage(); }
  // Moved to a monitor of another scale: the page is drawn at the new device-pixel ratio, the
  // window keeps its size, and the zoom stays what it was.
  void OnDisplayScale(int32_t percent) override {
    if (browser_.options_.scalePercent != 0) return;
    browser_.view_.SetScalePercent(percent > 0 ? percent : 100);
    browser_.RepaintPage();
  }
  bool NeedsPaint() const override {
    return browser_.page_ == kNoWindow && browser_.ZoomBubbleShown() != browser_.bubblePainted_;
  }

 private:
  SimBrowser& browser_;
};

class SimBrowser::PageContent : public SimWindowContent {
 public:
  explicit PageContent(SimBrowser& browser) : browser_(browser) {}

  void Paint(SimCanvas& canvas) override {
    const Size size = canvas.WindowSize();
    browser_.PaintPage(canvas, {0, 0, size.width, size.height});
  }
  bool OnMouse(const SimMouseEvent& event) override {
    return !browser_.otherTab_ && browser_.view_.OnMouse(event, event.windowPoint);
  }
  bool NeedsPaint() const override { return browser_.ZoomBubbleShown() != browser_.bubblePainted_; }

 private:
  SimBrowser& browser_;
};

SimBrowser::SimBrowser(SimPlatform& desktop, SimBrowserOptions options)
    : desktop_(desktop), options_(std::move(options)), view_(options_.session) {
  view_.SetZoomPercent(options_.zoomPercent);
  SimWindowDesc frame;
  frame.className = options_.className;
  frame.title = options_.title;
  frame.rect = options_.rect;
  frame.content = std::make_shared<FrameContent>(*this);
  frame_ = desktop_.AddWindow(frame);
  // The scale of the monitor it opens on, unless the options name one.
  const int scale =
      options_.scalePercent != 0 ? options_.scalePercent : desktop_.DisplayScalePercent(frame_);
  view_.SetScalePercent(scale > 0 ? scale : 100);
  if (!options_.pageClassName.empty()) {
    SimWindowDesc page;
    page.className = options_.pageClassName;
    page.parent = frame_;
    page.content = std::make_shared<PageContent>(*this);
    page_ = desktop_.AddWindow(page);
    LayoutPage();
  }
}

SimBrowser::~SimBrowser() {
  if (IsOpen()) desktop_.RemoveWindow(frame_);
}

bool SimBrowser::IsOpen() const {
  return desktop_.FindWindow(frame_) != nullptr;
}

Size SimBrowser::FrameSize() const {
  const SimWindowDesc* frame = desktop_.FindWindow(frame_);
  if (frame == nullptr) return {};
  return {frame->rect.Width(), frame->rect.Height()};
}

Rect SimBrowser::PageAreaInFrame(Size frameSize) const {
  const int32_t b = options_.border;
  const int32_t left = b;
  const int32_t top = options_.toolbarHeight;
  return {left, top, std::max(left, frameSize.width - b), std::max(top, frameSize.height - b)};
}

Rect SimBrowser::PageArea() const {
  const SimWindowDesc* frame = desktop_.FindWindow(frame_);
  if (frame == nullptr) return {};
  const Rect area = PageAreaInFrame(FrameSize());
  return {frame->rect.left + area.left, frame->rect.top + area.top, frame->rect.left + area.right,
          frame->rect.top + area.bottom};
}

Point SimBrowser::PageToScreen(Point pagePoint) const {
  const Rect area = PageArea();
  const Point view = view_.PageToView(pagePoint);
  return {area.left + view.x, area.top + view.y};
}

void SimBrowser::LayoutPage() {
  if (page_ != kNoWindow) desktop_.SetWindowRect(page_, PageArea());
}

practice::Session& SimBrowser::MutableSession() {
  RepaintPage();
  return view_.MutableSession();
}

void SimBrowser::SetZoomPercent(int percent) {
  view_.SetZoomPercent(percent);
  RepaintPage();
}

void SimBrowser::ShowAnotherTab(bool shown) {
  otherTab_ = shown;
  RepaintPage();
}

void SimBrowser::PaintPage(SimCanvas& canvas, const Rect& area) {
  if (otherTab_) {
    canvas.FillRect(ToInclusive(area), kOtherPage);
    canvas.FillRect({area.left, area.top, area.right - 1, std::min(area.bottom, area.top + 48) - 1},
                    kOtherHeading);
  } else {
    view_.Paint(canvas, {area.left, area.top}, area);
  }
  bubblePainted_ = ZoomBubbleShown();
  if (!bubblePainted_) return;
  const int32_t right = area.right - kZoomBubbleMargin;
  const InclusiveRect bubble = {std::max(area.left, right - kZoomBubbleSize.width), area.top,
                                right - 1,
                                std::min(area.bottom, area.top + kZoomBubbleSize.height) - 1};
  canvas.FillRect(bubble, kBubbleEdge);
  canvas.FillRect({bubble.left + 1, bubble.top + 1, bubble.right - 1, bubble.bottom - 1}, kBubble);
  canvas.FillRect({bubble.right - 90, bubble.top + 20, bubble.right - 16, bubble.top + 50},
                  kBubbleButton);
}

bool SimBrowser::ZoomBubbleShown() const {
  return desktop_.Clock().Elapsed() < bubbleUntil_;
}

void SimBrowser::ShowZoomBubble() {
  if (options_.zoomBubbleMs == 0) return;
  bubbleUntil_ = desktop_.Clock().Elapsed() + options_.zoomBubbleMs;
  RepaintPage();
}

void SimBrowser::RepaintPage() {
  desktop_.InvalidateWindow(page_ != kNoWindow ? page_ : frame_);
}

int SimBrowser::ScalePercent() const {
  return view_.ScalePercent();
}

bool SimBrowser::HandleKey(const SimKeyEvent& event) {
  if (!event.down || !event.controlDown) return false;
  switch (event.key) {
    case kKeyEquals:
    case kKeyPadPlus:
      ++zoomKeys_;
      if (view_.ZoomIn()) RepaintPage();
      break;
    case kKeyMinus:
    case kKeyPadMinus:
      ++zoomKeys_;
      if (view_.ZoomOut()) RepaintPage();
      break;
    case kKeyDigit0:
    case kKeyPad0:
      ++zoomKeys_;
      ++zoomResets_;
      view_.SetZoomPercent(100);
      RepaintPage();
      break;
    default:
      return false;
  }
  ShowZoomBubble();
  return false;
}

}  // namespace morvane
