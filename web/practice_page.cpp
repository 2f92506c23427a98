#include "web/practice_page.h"

#include <charconv>

#include "practice/layout.h"
#include "practice/page_renderer.h"

namespace morvane::web {
namespace {

constexpr int kMaxOverlayEvery = 1000;

template <typename Number>
bool ParseDecimal(std::string_view text, Number maximum, Number& out) {
  if (text.empty() || text.size() > 20) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > maximum) return false;
  out = value;
  return true;
}

}  // namespace

practice::SessionConfig ParsePageQuery(std::string_view query, std::vector<std::string>* problems) {
  practice::SessionConfig config;
  config.startOnSitePage = false;
  // The overlays show each of their buttons in turn, as on the game site.
  config.overlayButtons = {practice::OverlayButton::kContinue,
                           practice::OverlayButton::kContinueGame,
                           practice::OverlayButton::kBackToGame};
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  auto complain = [&](std::string_view pair) {
    if (problems != nullptr) problems->emplace_back(pair);
  };
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    const size_t eq = pair.find('=');
    const std::string_view key = pair.substr(0, eq);
    const std::string_view value =
        eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
    if (key == "seed") {
      if (!ParseDecimal<uint64_t>(value, UINT64_MAX, config.firstSeed)) complain(pair);
    } else if (key == "overlayEvery") {
      if (!ParseDecimal<int>(value, kMaxOverlayEvery, config.overlayEvery)) complain(pair);
    } else if (key == "site") {
      if (value == "1") {
        config.startOnSitePage = true;
      } else if (value != "0") {
        complain(pair);
      }
    }
  }
  return config;
}

std::string PageTitle(int games, int wins) {
  return "Morvane Practice \u2014 " + std::to_string(games) + " games, " + std::to_string(wins) +
         " won";
}

PracticePage::PracticePage(practice::SessionConfig config)
    : session_(std::move(config)),
      rgba_(static_cast<size_t>(practice::kPageWidth) * practice::kPageHeight * 4, 0) {}

bool PracticePage::PointerDown(int32_t x, int32_t y) {
  session_.PointerDown({x, y});
  needsRedraw_ = true;
  return true;
}

bool PracticePage::PointerMove(int32_t x, int32_t y) {
  // A moving pointer changes the picture only while it carries a card.
  const bool wasDragging = session_.DraggedPile().has_value();
  session_.PointerMove({x, y});
  const bool changed = wasDragging || session_.DraggedPile().has_value();
  needsRedraw_ = needsRedraw_ || changed;
  return changed;
}

bool PracticePage::PointerUp(int32_t x, int32_t y) {
  session_.PointerUp({x, y});
  needsRedraw_ = true;
  return true;
}

const std::vector<uint8_t>& PracticePage::Render() {
  practice::RenderPage(session_, frame_);
  const size_t count = frame_.pixels.size();
  rgba_.resize(count * 4);
  for (size_t i = 0; i < count; ++i) {
    const Color c = frame_.pixels[i];
    rgba_[i * 4 + 0] = RedOf(c);
    rgba_[i * 4 + 1] = GreenOf(c);
    rgba_[i * 4 + 2] = BlueOf(c);
    rgba_[i * 4 + 3] = 255;
  }
  needsRedraw_ = false;
  return rgba_;
}

std::string PracticePage::Title() const {
  return PageTitle(session_.GamesPlayed(), session_.GamesWon());
}

}  // namespace morvane::web
