#include "ui/skin_dialog.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "imaging/capture.h"
#include "tests/ui/picture_compare.h"
#include "ui/bitmap_canvas.h"

namespace morvane {
namespace {

using test::DifferenceBox;
using test::IsEmptyBox;

constexpr int32_t kSkinWidth = 227;
constexpr int32_t kSkinHeight = 328;

class RecordingView : public SkinDialogView {
 public:
  void InvalidateRect(const Rect& box, bool eraseBackground) override {
    invalidated.push_back(box);
    erased.push_back(eraseBackground);
  }
  void UpdateAndInvalidateAll() override { ++wholeRepaints; }
  void EnableButton(int32_t buttonId, bool enabled) override { enabledById[buttonId] = enabled; }
  void ShowBitmapSet(int32_t buttonId, const ButtonBitmapSet& set) override {
    shownSet[buttonId] = set;
  }

  std::vector<Rect> invalidated;
  std::vector<bool> erased;
  int32_t wholeRepaints = 0;
  std::map<int32_t, bool> enabledById;
  std::map<int32_t, ButtonBitmapSet> shownSet;
};

class SkinDialogTest : public ::testing::Test {
 protected:
  SkinDialogTest() : dialog(CSkinDialog::kMainTemplateId, CSkinDialog::kMainSkinId, &view) {
    dialog.OnInitDialog(Rect{0, 0, kSkinWidth, kSkinHeight});
    dialog.OnSize(kSkinWidth, kSkinHeight);
  }

  Bitmap Paint(int32_t height) {
    BitmapCanvas canvas(Size{kSkinWidth, height});
    dialog.Paint(canvas);
    return canvas.Pixels().Clone();
  }
  // The skin alone, from `row` down, as a client area of `height` rows shows it.
  Bitmap SkinFrom(int32_t row, int32_t height) {
    BitmapCanvas canvas(Size{kSkinWidth, height});
    canvas.DrawBitmap(dialog.Skin(), Point{0, row}, Point{0, 0}, Size{kSkinWidth, height});
    return canvas.Pixels().Clone();
  }

  RecordingView view;
  CSkinDialog dialog;
};

TEST_F(SkinDialogTest, StatusCellsFollowTheClientSize) {
  const Rect expected[] = {{9, 308, 152, 325},   {168, 309, 227, 324}, {9, 191, 111, 204},
                           {112, 190, 222, 203}, {9, 207, 111, 222},   {112, 205, 222, 220}};
  for (int32_t i = 0; i < CSkinDialog::kStatusCellCount; ++i) {
    EXPECT_EQ(dialog.StatusCell(i), expected[i]) << "cell " << i;
  }
  // Collapsed: the same cells 232 rows higher. A zero height changes nothing.
  dialog.OnSize(kSkinWidth, kSkinHeight - 232);
  EXPECT_EQ(dialog.StatusCell(0), (Rect{9, 76, 152, 93}));
  dialog.OnSize(kSkinWidth, 0);
  EXPECT_EQ(dialog.StatusCell(0), (Rect{9, 76, 152, 93}));
  EXPECT_EQ(dialog.ClientRect(), (Rect{0, 0, kSkinWidth, 96}));
}

TEST_F(SkinDialogTest, SetStatusTextStoresTheTextAndInvalidatesItsCell) {
  EXPECT_TRUE(dialog.SetStatusText(2, "Games: 4", true));
  EXPECT_EQ(dialog.StatusText(2), "Games: 4");
  ASSERT_EQ(view.invalidated.size(), 1u);
  EXPECT_EQ(view.invalidated[0], dialog.StatusCell(2));
  EXPECT_TRUE(view.erased[0]);

  EXPECT_TRUE(dialog.SetStatusText(5, "unused", false));
  EXPECT_EQ(dialog.StatusText(5), "unused");
  EXPECT_EQ(view.invalidated.size(), 1u);
}

TEST_F(SkinDialogTest, SetStatusTextAboveCellFiveChangesNothing) {
  for (uint32_t cell : {6u, 7u, 0xFFFFFFFFu}) {
    EXPECT_FALSE(dialog.SetStatusText(cell, "lost", true)) << cell;
  }
  for (int32_t i = 0; i < CSkinDialog::kStatusCellCount; ++i) EXPECT_EQ(dialog.StatusText(i), "");
  EXPECT_TRUE(view.invalidated.empty());
}

TEST_F(SkinDialogTest, StatusFontHeightIsThePointSizeAtNinetySixPixelsPerInch) {
  struct Case {
    int32_t points;
    bool bold;
    bool italic;
    FontSpec expected;
  };
  const Case cases[] = {{10, false, false, {"Arial", -13, 400, false}},
                        {8, true, false, {"Arial", -11, 700, false}},  // 10.67 rounds up
                        {12, false, true, {"Arial", -16, 400, true}},
                        {7, true, true, {"Arial", -9, 700, true}}};  // 9.33 rounds down
  for (const Case& c : cases) {
    dialog.SetStatusFont("Arial", c.points, c.bold, c.italic);
    ASSERT_TRUE(dialog.StatusFont().has_value());
    EXPECT_EQ(*dialog.StatusFont(), c.expected) << c.points;
  }
}

TEST_F(SkinDialogTest, InitialisationGivesTheFirstPictureSetsAndExpands) {
  EXPECT_TRUE(dialog.IsExpanded());
  const std::map<int32_t, ButtonBitmapSet> expected = {{kAutoPlayButton, {150, 151, 152, 164}},
                                                       {kPlayHintButton, {144, 145, 146, 162}},
                                                       {kShowHintButton, {147, 148, 149, 163}},
                                                       {kCollapseButton, {138, 139, 140, 160}}};
  EXPECT_EQ(view.shownSet, expected);
  for (const auto& [id, set] : expected) {
    ASSERT_NE(dialog.Button(id), nullptr);
    EXPECT_EQ(dialog.Button(id)->Bitmaps(), set);
  }
  EXPECT_EQ(dialog.Button(1009), nullptr);
}

TEST_F(SkinDialogTest, EveryButtonPictureIsLoadedFromItsResource) {
  const ButtonBitmapSet sets[] = {AutoPlayButtonBitmaps(false), AutoPlayButtonBitmaps(true),
                                  CollapseButtonBitmaps(true),  CollapseButtonBitmaps(false),
                                  button_bitmaps::kPlayHint,    button_bitmaps::kShowHint};
  EXPECT_EQ(AutoPlayButtonBitmaps(true), (ButtonBitmapSet{153, 154, 155, 159}));
  EXPECT_EQ(CollapseButtonBitmaps(false), (ButtonBitmapSet{141, 142, 143, 161}));
  CBitmapBtn button;
  for (const ButtonBitmapSet& set : sets) {
    button.SetBitmaps(set);
    const struct {
      bool selected, disabled;
      uint16_t id;
    } states[] = {
        {false, false, set.normal}, {true, false, set.pressed}, {false, true, set.disabled}};
    for (const auto& s : states) {
      const Bitmap& image = button.ImageFor(s.selected, s.disabled);
      ASSERT_EQ(image.Width(), kButtonWidth) << s.id;
      ASSERT_EQ(image.Height(), kButtonHeight) << s.id;
      const Bitmap resource = LoadResourceBitmap(s.id);
      EXPECT_EQ(image.GetPixel(48, 17), resource.GetPixel(48, 17)) << s.id;
      BitmapCanvas a(Size{kButtonWidth, kButtonHeight}), b(Size{kButtonWidth, kButtonHeight});
      button.Draw(a, Size{kButtonWidth, kButtonHeight}, s.selected, s.disabled);
      b.DrawBitmap(resource, Point{0, 0}, Point{0, 0}, Size{kButtonWidth, kButtonHeight});
      EXPECT_TRUE(IsEmptyBox(DifferenceBox(a.Pixels(), b.Pixels()))) << s.id;
    }
  }
}

struct AutoPlayCase {
  const char* name;
  bool expanded;
  bool autoPlay;
  bool showHintEnabled;
  bool playHintEnabled;
};

class SkinDialogAutoPlayTest : public SkinDialogTest,
                               public ::testing::WithParamInterface<AutoPlayCase> {};

TEST_P(SkinDialogAutoPlayTest, ButtonsFollowTheAutoPlayState) {
  const AutoPlayCase& c = GetParam();
  // Start from the opposite state so that every button has to change.
  dialog.ShowAutoPlayState(!c.autoPlay);
  dialog.SetExpanded(c.expanded);
  view.wholeRepaints = 0;
  dialog.ShowAutoPlayState(c.autoPlay);
  EXPECT_EQ(dialog.Button(kAutoPlayButton)->Bitmaps(), AutoPlayButtonBitmaps(c.autoPlay));
  EXPECT_EQ(view.shownSet[kAutoPlayButton], AutoPlayButtonBitmaps(c.autoPlay));
  EXPECT_EQ(dialog.IsButtonEnabled(kShowHintButton), c.showHintEnabled);
  EXPECT_EQ(dialog.IsButtonEnabled(kPlayHintButton), c.playHintEnabled);
  EXPECT_EQ(view.enabledById[kShowHintButton], c.showHintEnabled);
  EXPECT_EQ(view.enabledById[kPlayHintButton], c.playHintEnabled);
  EXPECT_TRUE(dialog.IsButtonEnabled(kAutoPlayButton));
  EXPECT_EQ(view.wholeRepaints, 1);
}

INSTANTIATE_TEST_SUITE_P(States, SkinDialogAutoPlayTest,
                         ::testing::Values(AutoPlayCase{"OnExpanded", true, true, false, false},
                                           AutoPlayCase{"OnCollapsed", false, true, false, false},
                                           AutoPlayCase{"OffExpanded", true, false, true, true},
                                           AutoPlayCase{"OffCollapsed", false, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinDialogTest, ButtonsAreDrawnWithThePictureOfTheirState) {
  // The picture a button shows, by resource id; 0 when it matches none of its set.
  const auto shown = [this](int32_t buttonId, bool selected) -> uint16_t {
    BitmapCanvas canvas(Size{kButtonWidth, kButtonHeight});
    dialog.PaintButton(buttonId, canvas, selected);
    const ButtonBitmapSet& set = dialog.Button(buttonId)->Bitmaps();
    for (uint16_t id : {set.normal, set.hot, set.pressed, set.disabled}) {
      BitmapCanvas expected(Size{kButtonWidth, kButtonHeight});
      expected.DrawBitmap(LoadResourceBitmap(id), Point{0, 0}, Point{0, 0},
                          Size{kButtonWidth, kButtonHeight});
      if (IsEmptyBox(DifferenceBox(expected.Pixels(), canvas.Pixels()))) return id;
    }
    return 0;
  };
  dialog.ShowAutoPlayState(true);
  EXPECT_EQ(shown(kAutoPlayButton, false), 153);
  EXPECT_EQ(shown(kShowHintButton, false), 163);
  EXPECT_EQ(shown(kPlayHintButton, false), 162);
  dialog.Button(kPlayHintButton)->SetHot(true);
  EXPECT_EQ(shown(kPlayHintButton, true), 146);  // pressed wins over hot and disabled
  EXPECT_EQ(shown(kPlayHintButton, false), 145);
  dialog.Button(kPlayHintButton)->SetHot(false);

  dialog.SetExpanded(false);
  dialog.ShowExpandedState(false);
  dialog.ShowAutoPlayState(false);
  EXPECT_EQ(shown(kAutoPlayButton, false), 150);
  EXPECT_EQ(shown(kShowHintButton, false), 163);  // still disabled while collapsed
  EXPECT_EQ(shown(kPlayHintButton, false), 144);
  EXPECT_EQ(shown(kCollapseButton, false), 141);
}

TEST_F(SkinDialogTest, ExpandedStateSwitchesTheCollapsePictures) {
  dialog.ShowExpandedState(false);
  EXPECT_EQ(dialog.Button(kCollapseButton)->Bitmaps(), (ButtonBitmapSet{141, 142, 143, 161}));
  EXPECT_EQ(view.shownSet[kCollapseButton], (ButtonBitmapSet{141, 142, 143, 161}));
  dialog.ShowExpandedState(true);
  EXPECT_EQ(dialog.Button(kCollapseButton)->Bitmaps(), (ButtonBitmapSet{138, 139, 140, 160}));
  EXPECT_EQ(view.wholeRepaints, 2);
}

TEST_F(SkinDialogTest, ExpandedPaintShowsTheSkinFromTheTopAndTheTextsInTheirCells) {
  const Bitmap bare = Paint(kSkinHeight);
  EXPECT_TRUE(IsEmptyBox(DifferenceBox(SkinFrom(0, kSkinHeight), bare)));
  ASSERT_TRUE(dialog.StatusFont().has_value());  // created by the first paint
  EXPECT_EQ(*dialog.StatusFont(), (FontSpec{"Arial", -13, 400, false}));

  for (int32_t cell = 0; cell < 5; ++cell) {
    dialog.SetStatusText(0, "", false);
    dialog.SetStatusText(1, "", false);
    dialog.SetStatusText(2, "", false);
    dialog.SetStatusText(3, "", false);
    dialog.SetStatusText(4, "", false);
    dialog.SetStatusText(static_cast<uint32_t>(cell), "Wins: 12", true);
    const Bitmap painted = Paint(kSkinHeight);
    const InclusiveRect changed = DifferenceBox(bare, painted);
    const Rect& box = dialog.StatusCell(cell);
    ASSERT_FALSE(IsEmptyBox(changed)) << cell;
    EXPECT_EQ(changed.left, box.left) << cell;  // left aligned
    EXPECT_GE(changed.top, box.top) << cell;
    EXPECT_LT(changed.right, box.right) << cell;
    EXPECT_LT(changed.bottom, box.bottom) << cell;
    EXPECT_EQ(painted.GetPixel(changed.left, changed.top + 2) & 0xFFFFFF,
              CSkinDialog::kStatusTextColor);
  }
}

TEST_F(SkinDialogTest, CollapsedPaintStartsTheSkinAtTheCollapseOffset) {
  dialog.SetStatusText(0, "Playing...", true);
  const Bitmap expanded = Paint(kSkinHeight);

  dialog.SetExpanded(false);
  dialog.ShowExpandedState(false);
  const int32_t height = kSkinHeight - CSkinDialog::kCollapseOffset;
  dialog.OnSize(kSkinWidth, height);
  const Bitmap collapsed = Paint(height);
  EXPECT_EQ(dialog.ClientRect(), (Rect{0, 0, kSkinWidth, height}));
  // The status strip, text included, is where the bottom of the expanded window was.
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < kSkinWidth; ++x) {
      ASSERT_EQ(collapsed.GetPixel(x, y), expanded.GetPixel(x, y + CSkinDialog::kCollapseOffset))
          << x << "," << y;
    }
  }
  EXPECT_FALSE(
      IsEmptyBox(DifferenceBox(SkinFrom(CSkinDialog::kCollapseOffset, height), collapsed)));
}

}  // namespace
}  // namespace morvane
