// Engine::Search and Engine::Evaluate: the search core fed with the engine's board text and
// abort flag.
#include "engine/engine.h"
#include "engine/engine_state.h"
#include "engine/search.h"

namespace morvane {

namespace {

// True while position 10 of the engine's board text is 'X' (a shorter text reads '.').
bool EngineDealShows() {
  const BoardText& text = EngineGlobals().engineBoardText;
  return text.size() > kDealPosition && text[kDealPosition] == 'X';
}

}  // namespace

void Engine::Search(Board& board, MovePath& bestPath, int32_t& bonusCount) {
  SearchResult result =
      SearchBestPath(board, bonusCount, EngineDealShows(), EngineGlobals().abortSearch);
  bestPath = std::move(result.path);
}

int32_t Engine::Evaluate(const Board& board, int32_t bonusCount) {
  return EvaluateBoard(board, bonusCount, EngineDealShows());
}

}  // namespace morvane
