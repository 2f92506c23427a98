#include "screen/page_in_picture.h"

#include "imaging/capture.h"
#include "imaging/template_match.h"
#include "screen/game_screen.h"
#include "screen/game_searches.h"
#include "screen/page_fit.h"

namespace morvane {
namespace {

// Where the reader's found points lie on the page: the board anchor's and the home icon's.
constexpr Point kBoardAnchorOnPage{196, 112};
constexpr Point kHomeIconOnPage{824, 108};

Rect PageAround(Point found, Point onPage) {
  const int32_t left = found.x - onPage.x;
  const int32_t top = found.y - onPage.y;
  return {left, top, left + kWantedPageSize.width, top + kWantedPageSize.height};
}

// Sets the search tolerance for one search and puts the reader's back afterwards.
class ToleranceScope {
 public:
  explicit ToleranceScope(int32_t tolerance) : saved_(Imaging().matchTolerance) {
    Imaging().matchTolerance = tolerance;
  }
  ~ToleranceScope() { Imaging().matchTolerance = saved_; }
  ToleranceScope(const ToleranceScope&) = delete;
  ToleranceScope& operator=(const ToleranceScope&) = delete;

 private:
  int32_t saved_;
};

}  // namespace

std::optional<Rect> FindGamePage(const Bitmap& screen) {
  if (screen.IsNull()) return std::nullopt;
  Point found;
  {
    const ToleranceScope tolerance(kAnchorTolerance);
    for (const uint16_t anchor : {picture::kBoardAnchor, picture::kDimmedBoardAnchor}) {
      if (FindResourceInBitmap(screen, anchor, found)) return PageAround(found, kBoardAnchorOnPage);
    }
  }
  const ToleranceScope tolerance(kHomeIconTolerance);
  const Bitmap icon = LoadResourceBitmap(picture::kHomeIcon);
  if (!icon.IsNull() && FindTemplateFuzzy(screen, icon, found, kHomeIconPercent)) {
    return PageAround(found, kHomeIconOnPage);
  }
  return std::nullopt;
}

}  // namespace morvane
