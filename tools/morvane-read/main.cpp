// morvane-read: reads saved pictures of a game window as the screen reader reads the screen.
//
//   morvane-read FILE.bmp [FILE.bmp...]
//
// Each picture (a .bmp file) is taken as the whole game window, a browser window on a desktop of
// its own. The pictures are shown in turn in that one window, as screens that follow each other;
// for each, the reader locates the game and reads it, calling again as the monitor ticks would
// until a board is found or all six search areas have been looked at. As on the screen, the site
// overlay is named only after a picture that showed the site's home icon (any page of the game),
// since the overlay hides it. For each picture:
//   screen=<id> origin=(x,y)      the screen id (0: none) and the game-area origin (window pixels)
//   text=<board text>             the 14 characters of the board text
//   board=<piles>                 the piles read, in board notation (none off the game screen)
//   path=(...) score=S bonus=B move="..."   the engine's answer for that board (game screen only)
// Exit status: 0 a screen was identified in the last picture, 1 none was, 2 usage or file error.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/board_notation.h"
#include "engine/first_move.h"
#include "engine/search.h"
#include "imaging/bitmap.h"
#include "imaging/bmp_file.h"
#include "platform/port.h"
#include "platform/sim/sim_platform.h"
#include "screen/game_screen.h"
#include "support/program_info.h"

namespace morvane {
namespace {

// The page area a Chromium window is sized to; a renderer child of exactly that size is never
// resized, so reading a picture never changes the picture's window.
constexpr int32_t kPageWidth = 848;
constexpr int32_t kPageHeight = 600;
// Enough calls for a full cycle of the six search areas and one more.
constexpr int kMaxCalls = 7;

class PictureContent : public SimWindowContent {
 public:
  void Show(const Bitmap& picture) { picture_ = &picture; }
  void Paint(SimCanvas& canvas) override {
    if (picture_ == nullptr) return;
    const Rect& kept = canvas.Kept();
    for (int32_t y = kept.top; y < kept.bottom; ++y) {
      for (int32_t x = kept.left; x < kept.right; ++x) {
        canvas.SetPixel(x, y, picture_->GetPixel(x, y));
      }
    }
  }

 private:
  const Bitmap* picture_ = nullptr;
};

std::string PathText(const std::vector<int32_t>& path) {
  std::string text = "(";
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(path[i]);
  }
  return text + ")";
}

// Reads the window as it shows now and prints the report; true when a screen was identified.
bool ReadAndReport(GameScreen& screen) {
  BoardText text = EmptyBoardText();
  bool found = false;
  for (int call = 0; call < kMaxCalls; ++call) {
    text = screen.ReadBoardText();
    found = screen.IsReady();
    const int32_t id = GlobalLocateState().screenId;
    if (found && (id == kScreenGame || id == kScreenEndOfGame)) break;
  }

  const LocateState& state = GlobalLocateState();
  const SharedBoardState& shared = SharedBoard();
  const bool deal = text[kDealPosition] == 'X';
  std::cout << "screen=" << (found ? state.screenId : kScreenNone) << " origin=(" << screen.originX
            << "," << screen.originY << ")\n";
  std::cout << "text=" << text << "\n";
  std::cout << "board=" << FormatBoardNotation(shared.readPiles, deal, shared.readBonusCount)
            << "\n";
  if (found && state.screenId == kScreenGame) {
    const std::atomic<uint8_t> noAbort{0};
    const SearchResult result =
        SearchBestPath(shared.readPiles, shared.readBonusCount, deal, noAbort);
    const FirstMove move = ReadFirstMove(shared.readPiles, result.path);
    const std::string words = move.kind != FirstMoveKind::kNone
                                  ? DescribeMove(shared.readPiles, move)
                                  : (deal ? "deal" : "none");
    std::cout << "path=" << PathText(result.path) << " score=" << result.bestScore
              << " bonus=" << result.bestBonusCount << " move=\"" << words << "\"\n";
  }
  return found;
}

constexpr const char* kUsage =
    "usage: morvane-read FILE.bmp [FILE.bmp...]\n"
    "Reads saved pictures of a game window as the screen reader would, and prints the screen, the\n"
    "board and the best move of the last one.\n"
    "  --help     show this text; --version: show the version\n"
    "Exit status: 0 a screen was identified in the last picture, 1 none was, 2 usage or file "
    "error.\n";

int Run(int argc, char** argv) {
  if (const auto answered = AnswerInfoOptions(argc, argv, "morvane-read", kUsage)) {
    return *answered;
  }
  if (argc < 2) {
    std::cerr << kUsage;
    return 2;
  }
  std::vector<Bitmap> pictures;
  int32_t width = 0;
  int32_t height = 0;
  for (int i = 1; i < argc; ++i) {
    std::string why;
    pictures.push_back(LoadBmpFile(argv[i], &why));
    if (pictures.back().IsNull()) {
      std::cerr << "morvane-read: cannot read " << argv[i] << ": " << why << "\n";
      return 2;
    }
    width = std::max(width, pictures.back().Width());
    height = std::max(height, pictures.back().Height());
  }

  // One column and one row more than the window: the snapshot reaches that far.
  SimPlatform desktop(width + 1, height + 1);
  ScopedPlatform scoped(desktop);
  auto content = std::make_shared<PictureContent>();
  SimWindowDesc frame;
  frame.className = "Chrome_WidgetWin_1";
  frame.title = "morvane-read";
  frame.content = content;
  const WindowHandle window = desktop.AddWindow(frame);
  SimWindowDesc page;
  page.className = "Chrome_RenderWidgetHostHWND";
  page.rect = {0, 0, kPageWidth, kPageHeight};
  page.parent = window;
  desktop.AddWindow(page);

  GameScreen screen;
  bool found = false;
  for (const Bitmap& picture : pictures) {
    content->Show(picture);
    desktop.SetWindowRect(window, {0, 0, picture.Width(), picture.Height()});
    desktop.InvalidateWindow(window);
    found = ReadAndReport(screen);
  }
  return found ? 0 : 1;
}

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) {
  return morvane::Run(argc, argv);
}
