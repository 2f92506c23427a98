// The user's settings: where each one lives in the settings file, its default, the record the
// program reads them into, and the loading rules.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/config.h"

namespace morvane {

// One integer (or yes/no) setting of the settings file. Every key ends in a colon, which belongs to
// the key: "PlaySpeed" without it is another key.
struct IntSettingKey {
  std::string_view section;
  std::string_view key;
  int32_t defaultValue;
};

struct TextSettingKey {
  std::string_view section;
  std::string_view key;
  std::string_view defaultValue;
};

inline constexpr IntSettingKey kPlaySpeedKey{"SPEED", "PlaySpeed:", 2};
inline constexpr IntSettingKey kAlwaysHintKey{"GENERAL", "AlwaysHint:", 1};
inline constexpr IntSettingKey kMinimizeToTrayKey{"GENERAL", "MinimizeToTray:", 0};
inline constexpr IntSettingKey kAlwaysOnTopKey{"GENERAL", "AlwaysOnTop:", 1};
inline constexpr IntSettingKey kAlwaysPlayAgainKey{"AUTO-PLAY", "AlwaysPlayAgain:", 1};
inline constexpr IntSettingKey kPlayTimeKey{"AUTO-PLAY", "PlayTime:", 6};
// 1: hints and auto-play come from the strong engine, which plays to win; 0: the classic one.
inline constexpr IntSettingKey kStrongPlayKey{"AUTO-PLAY", "StrongPlay:", 0};
// Auto-play waits for a game that disappears (minimised, covered, closed) and plays on when it is
// back; 0: auto-play stops as soon as the game is lost.
inline constexpr IntSettingKey kResumeAutoPlayKey{"AUTO-PLAY", "ResumeAutoPlay:", 1};
// While auto-play runs, the desktop is asked not to lock, blank the display or sleep; 0: never.
inline constexpr IntSettingKey kKeepAwakeKey{"AUTO-PLAY", "KeepAwake:", 1};
// Both the loader and the options dialog use this key for "Play sound on startup".
inline constexpr IntSettingKey kPlaySoundOnStartKey{"SOUND", "PlaySoundOnStart2:", 0};
// The key older versions of the options dialog wrote the choice under; read only when the file
// has no kPlaySoundOnStartKey, so that a choice made then is kept.
inline constexpr IntSettingKey kOldPlaySoundOnStartKey{"SOUND", "PlaySoundOnStart:", 0};
inline constexpr TextSettingKey kSoundFileKey{"SOUND", "SoundFile:", "Tamsel.wav"};

// Pause unit of auto-play (PlaySpeed x 301 ms) and its range; outside it, the default is used.
inline constexpr int32_t kMinPlaySpeed = 1;
inline constexpr int32_t kMaxPlaySpeed = 10;
inline constexpr int32_t kDefaultPlaySpeed = 2;
// PlayTime indexes 0..5 are limits of 1, 2, 4, 8, 16 and 24 hours; 6 means no limit.
inline constexpr int32_t kPlayTimeNeverStop = 6;

// The settings record. Field names follow the keys of the settings file.
struct AppSettings {
  int32_t PlaySpeed = kDefaultPlaySpeed;
  bool AlwaysHint = true;
  bool MinimizeToTray = false;
  bool AlwaysOnTop = true;
  bool AlwaysPlayAgain = true;
  int32_t PlayTime = kPlayTimeNeverStop;
  bool PlaySoundOnStart = false;
  std::string SoundFile{kSoundFileKey.defaultValue};
  bool StrongPlay = false;
  bool ResumeAutoPlay = true;
  bool KeepAwake = true;

  friend bool operator==(const AppSettings&, const AppSettings&) = default;
};

// The program's one settings record. Tests put it back with `ProgramSettings() = AppSettings{}`.
AppSettings& ProgramSettings();

// Reads every setting from the file, in the file's order of keys, with the defaults above; then a
// PlaySpeed outside 1..10 becomes 2, and a PlayTime below 6 forces AlwaysPlayAgain on. The file is
// never changed by loading: those two rules act on the record only.
AppSettings LoadAppSettings(const CConfig& config);

// The settings as (key, value) text pairs, in the file's order, for a diagnostic report.
std::vector<std::pair<std::string, std::string>> DescribeSettings(const AppSettings& settings);

}  // namespace morvane
