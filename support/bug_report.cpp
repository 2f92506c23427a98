#include "support/bug_report.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/board_notation.h"
#include "imaging/bmp_file.h"
#include "imaging/capture.h"
#include "support/program_info.h"

namespace morvane {
namespace fs = std::filesystem;
namespace {

constexpr int kMaxFolderAttempts = 1000;
constexpr const char* kReportFileName = "report.txt";
constexpr const char* kSnapshotFileName = "snapshot.bmp";

struct CivilTime {
  int year = 0;
  unsigned month = 0, day = 0;
  long hours = 0, minutes = 0, seconds = 0;
};

CivilTime ToCivilUtc(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const auto secondsSinceEpoch = floor<seconds>(time);
  const auto dayStart = floor<days>(secondsSinceEpoch);
  const year_month_day date{dayStart};
  const hh_mm_ss<seconds> clock{secondsSinceEpoch - dayStart};
  CivilTime civil;
  civil.year = static_cast<int>(date.year());
  civil.month = static_cast<unsigned>(date.month());
  civil.day = static_cast<unsigned>(date.day());
  civil.hours = static_cast<long>(clock.hours().count());
  civil.minutes = static_cast<long>(clock.minutes().count());
  civil.seconds = static_cast<long>(clock.seconds().count());
  return civil;
}

// A value on one line of the report: line breaks and other control bytes become spaces.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') c = ' ';
  }
  return text;
}

bool MakeNewFolder(const fs::path& parent, const std::string& baseName, fs::path& made) {
  for (int attempt = 1; attempt <= kMaxFolderAttempts; ++attempt) {
    fs::path candidate =
        parent / (attempt == 1 ? baseName : baseName + "-" + std::to_string(attempt));
    std::error_code ec;
    // create_directory is false (without an error) when the name exists already, as a folder or
    // as anything else; then the next name is tried. It never reuses an existing folder.
    if (fs::create_directory(candidate, ec)) {
      made = candidate;
      return true;
    }
    const fs::file_status status = fs::symlink_status(candidate, ec);
    if (status.type() == fs::file_type::not_found) return false;  // the parent refuses new folders
  }
  return false;
}

std::string ReportText(const BugReportRequest& request, const Bitmap& snapshot) {
  const BugReportFacts& facts = request.facts;
  const bool deal = facts.boardText.size() > kDealPosition && facts.boardText[kDealPosition] == 'X';
  const CivilTime t = ToCivilUtc(request.time);
  char when[64];
  std::snprintf(when, sizeof when, "%04d-%02u-%02u %02ld:%02ld:%02ld UTC", t.year, t.month, t.day,
                t.hours, t.minutes, t.seconds);

  std::string text = "Morvane bug report\n";
  text +=
      "version: " + OneLine(request.version.empty() ? ProductVersion() : request.version) + "\n";
  text += "time: " + std::string(when) + "\n";
  text += "context: " + OneLine(request.context) + "\n";
  text += "screen: " + std::to_string(facts.screenId) + "\n";
  text += "origin: " + std::to_string(facts.origin.x) + "," + std::to_string(facts.origin.y) + "\n";
  text += "board text: " + OneLine(facts.boardText) + "\n";
  text += "piles: " +
          (facts.piles.piles.empty()
               ? std::string("none")
               : OneLine(FormatBoardNotation(facts.piles, deal, facts.bonusCount))) +
          "\n";
  text += "bonus count: " + std::to_string(facts.bonusCount) + "\n";
  if (snapshot.IsNull()) {
    text += "snapshot: none\n";
  } else {
    text += std::string("snapshot: ") + kSnapshotFileName + " (" +
            std::to_string(snapshot.Width()) + " x " + std::to_string(snapshot.Height()) + ")\n";
  }
  text += "settings:\n";
  for (const auto& [key, value] : request.settings) {
    text += "  " + OneLine(key) + "=" + OneLine(value) + "\n";
  }
  return text;
}

bool WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  return !out.fail();
}

}  // namespace

std::string ProductVersion() {
  return std::string(kProductVersion);
}

std::string BugReportFolderName(std::chrono::system_clock::time_point time) {
  const CivilTime t = ToCivilUtc(time);
  char name[64];
  std::snprintf(name, sizeof name, "BugReport-%04d%02u%02u-%02ld%02ld%02ld", t.year, t.month, t.day,
                t.hours, t.minutes, t.seconds);
  return name;
}

std::string BugReport(const BugReportRequest& request) {
  if (request.parentFolder.empty()) return {};
  if (request.makeParentFolder) {
    std::error_code ec;
    if (!fs::exists(fs::path(request.parentFolder), ec)) {
      fs::create_directories(fs::path(request.parentFolder), ec);
    }
  }
  fs::path folder;
  if (!MakeNewFolder(fs::path(request.parentFolder), BugReportFolderName(request.time), folder)) {
    return {};
  }

  const Bitmap& snapshot = Imaging().windowSnapshot;
  const fs::path snapshotPath = folder / kSnapshotFileName;
  const fs::path reportPath = folder / kReportFileName;
  bool snapshotSaved = false;
  if (!snapshot.IsNull()) {
    snapshotSaved = SaveBmp24(snapshot, snapshotPath.string());
    std::error_code ec;
    if (!snapshotSaved) fs::remove(snapshotPath, ec);  // no half-written picture
  }

  const Bitmap none;
  if (!WriteText(reportPath, ReportText(request, snapshotSaved ? snapshot : none))) {
    // Remove only what this call made: its two files and its own, new folder.
    std::error_code ec;
    fs::remove(reportPath, ec);
    fs::remove(snapshotPath, ec);
    fs::remove(folder, ec);
    return {};
  }
  return folder.string();
}

}  // namespace morvane
