#include "settings/program_options.h"

#include <utility>

#include "engine/engine.h"
#include "platform/port.h"
#include "settings/ini_text.h"
#include "settings/program_locations.h"
#include "settings/program_paths.h"

namespace morvane {
namespace {

constexpr int32_t kPlayTimeCount = static_cast<int32_t>(kPlayTimeItems.size());

// A drop-down list given an index it does not have shows no selection.
int32_t ListSelection(int32_t index) {
  return (index >= 0 && index < kPlayTimeCount) ? index : -1;
}

int32_t TrackbarPosition(int32_t position) {
  if (position < kMinPlaySpeed) return kMinPlaySpeed;
  if (position > kMaxPlaySpeed) return kMaxPlaySpeed;
  return position;
}

}  // namespace

std::string SpeedCaption(int32_t speed) {
  return "Play Speed        " + std::to_string(speed) + "  ";
}

CProgramOptions::CProgramOptions(AppSettings& settings) : settings_(settings) {}

void CProgramOptions::Initialize() {
  view_.alwaysHint = settings_.AlwaysHint;
  view_.minimizeToTray = settings_.MinimizeToTray;
  view_.alwaysOnTop = settings_.AlwaysOnTop;
  view_.alwaysPlayAgain = settings_.AlwaysPlayAgain;
  view_.playTimeSelection = ListSelection(settings_.PlayTime);
  view_.playSoundOnStart = settings_.PlaySoundOnStart;
  view_.soundFile = settings_.SoundFile;
  view_.strongPlay = settings_.StrongPlay;
  view_.resumeAutoPlay = settings_.ResumeAutoPlay;
  view_.keepAwake = settings_.KeepAwake;
  if (settings_.PlaySpeed < kMinPlaySpeed || settings_.PlaySpeed > kMaxPlaySpeed) {
    settings_.PlaySpeed = kDefaultPlaySpeed;
  }
  view_.speed = settings_.PlaySpeed;
  view_.speedCaption = SpeedCaption(view_.speed);
  UpdateSoundControls();
  UpdatePlayTimeList(view_.alwaysPlayAgain);
}

void CProgramOptions::UpdateSoundControls() {
  view_.soundControlsEnabled = view_.playSoundOnStart;
}

void CProgramOptions::UpdatePlayTimeList(bool playAgainBefore) {
  view_.playTimeListEnabled = view_.alwaysPlayAgain;
  if (playAgainBefore && !view_.alwaysPlayAgain) view_.playTimeSelection = kPlayTimeNeverStop;
}

void CProgramOptions::SoundCheckChanged(bool checked) {
  view_.playSoundOnStart = checked;
  UpdateSoundControls();
}

void CProgramOptions::PlayAgainCheckChanged(bool checked) {
  const bool before = view_.alwaysPlayAgain;
  view_.alwaysPlayAgain = checked;
  UpdatePlayTimeList(before);
}

void CProgramOptions::PlayTimeSelected(int32_t index) {
  view_.playTimeSelection = ListSelection(index);
  view_.alwaysPlayAgain = true;
}

void CProgramOptions::SpeedChanged(int32_t position) {
  view_.speed = TrackbarPosition(position);
  view_.speedCaption = SpeedCaption(view_.speed);
}

void CProgramOptions::SoundFileChosen(std::string path) {
  view_.soundFile = std::move(path);
}

void CProgramOptions::Default() {
  view_.alwaysHint = true;
  view_.minimizeToTray = false;
  view_.alwaysOnTop = true;
  view_.alwaysPlayAgain = true;
  view_.playSoundOnStart = false;
  view_.soundFile = std::string(kSoundFileKey.defaultValue);
  view_.resumeAutoPlay = kResumeAutoPlayKey.defaultValue != 0;
  view_.keepAwake = kKeepAwakeKey.defaultValue != 0;
  view_.playTimeSelection = kPlayTimeNeverStop;
  view_.strongPlay = kStrongPlayKey.defaultValue != 0;
  view_.speed = kDefaultPlaySpeed;
  view_.speedCaption = SpeedCaption(view_.speed);
  UpdateSoundControls();
  UpdatePlayTimeList(view_.alwaysPlayAgain);
}

std::string CProgramOptions::SoundToPlay() const {
  // The path as it will read back from the file (a pasted path may come with quotes around it).
  const std::string_view file = IniValueAsRead(view_.soundFile);
  if (file.empty()) return {};
  return MakeFullPath(GetProgramDataFolder(), std::string(file));
}

bool CProgramOptions::PlaySound() const {
  const std::string path = SoundToPlay();
  if (path.empty()) return false;
  return Port().PlayWavAsync(path);
}

bool CProgramOptions::Ok(const CConfig& config) {
  bool written = true;
  auto writeInt = [&](const IntSettingKey& key, int32_t value) {
    written = config.SetInt(key.section, key.key, value) && written;
  };
  writeInt(kPlaySpeedKey, view_.speed);
  writeInt(kAlwaysHintKey, view_.alwaysHint ? 1 : 0);
  writeInt(kMinimizeToTrayKey, view_.minimizeToTray ? 1 : 0);
  writeInt(kAlwaysOnTopKey, view_.alwaysOnTop ? 1 : 0);
  writeInt(kAlwaysPlayAgainKey, view_.alwaysPlayAgain ? 1 : 0);
  // A list that shows no selection stands for its default, "Never Stop": writing -1 would force
  // "Always play again" on at the next load, whatever the box shows.
  writeInt(kPlayTimeKey,
           view_.playTimeSelection >= 0 ? view_.playTimeSelection : kPlayTimeNeverStop);
  writeInt(kPlaySoundOnStartKey, view_.playSoundOnStart ? 1 : 0);
  written = config.SetString(kSoundFileKey.section, kSoundFileKey.key, view_.soundFile) && written;
  writeInt(kStrongPlayKey, view_.strongPlay ? 1 : 0);
  writeInt(kResumeAutoPlayKey, view_.resumeAutoPlay ? 1 : 0);
  writeInt(kKeepAwakeKey, view_.keepAwake ? 1 : 0);

  Engine::RequestRestart();
  outcome_ = OptionsOutcome::kOk;
  return written;
}

}  // namespace morvane
