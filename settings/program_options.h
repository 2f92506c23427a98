// CProgramOptions: the logic of the "Program options" dialog, free of any window toolkit. A
// front-end dialog owns one, forwards every change of its controls to it, and after each call
// shows View(): the check states, the play-time selection, the trackbar position, the sound file
// text, which controls are enabled, and the caption of the "Play Speed" group.
//
// Nothing is written before Ok(); Cancel() (also the close box and Escape) leaves the settings
// file, the settings record and the engine's restart request as they were.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "settings/app_settings.h"
#include "settings/config.h"

namespace morvane {

// The play-time list, index = PlayTime.
inline constexpr std::array<std::string_view, 7> kPlayTimeItems = {
    "1 hour", "2 hour", "4 hour", "8 hour", "16 hour", "24 hour", "Never Stop"};

// "Play Speed", eight spaces, the speed in decimal, two spaces.
std::string SpeedCaption(int32_t speed);

// What the dialog's controls show.
struct ProgramOptionsView {
  bool alwaysOnTop = false;
  bool alwaysHint = false;
  bool minimizeToTray = false;
  bool alwaysPlayAgain = false;
  bool playSoundOnStart = false;
  bool resumeAutoPlay = false;
  bool keepAwake = false;          // "Keep the screen awake while auto play runs"
  int32_t playTimeSelection = -1;  // index into kPlayTimeItems; -1 when nothing is selected
  int32_t speed = kMinPlaySpeed;   // trackbar position, kMinPlaySpeed..kMaxPlaySpeed
  std::string soundFile;
  bool strongPlay = false;  // "Play to win (stronger engine)"

  bool soundControlsEnabled = false;  // the sound file field, the play and the browse buttons
  bool playTimeListEnabled = false;
  std::string speedCaption;
};

enum class OptionsOutcome { kOpen, kOk, kCancel };

class CProgramOptions {
 public:
  // `settings` is the record the dialog shows and, at opening, clamps (PlaySpeed).
  explicit CProgramOptions(AppSettings& settings);
  virtual ~CProgramOptions() = default;

  // Dialog initialisation: takes the values from the record; a PlaySpeed outside 1..10 becomes 2,
  // in the record too; a PlayTime outside the list selects nothing. Then the enabled states.
  void Initialize();

  const ProgramOptionsView& View() const { return view_; }
  OptionsOutcome Outcome() const { return outcome_; }

  // Plain control changes.
  void SetAlwaysOnTop(bool checked) { view_.alwaysOnTop = checked; }
  void SetAlwaysHint(bool checked) { view_.alwaysHint = checked; }
  void SetMinimizeToTray(bool checked) { view_.minimizeToTray = checked; }
  void SetResumeAutoPlay(bool checked) { view_.resumeAutoPlay = checked; }
  void SetKeepAwake(bool checked) { view_.keepAwake = checked; }
  void SetSoundFileText(std::string text) { view_.soundFile = std::move(text); }
  void SetStrongPlay(bool checked) { view_.strongPlay = checked; }

  // "Play sound on startup" toggled: the sound controls are enabled exactly when it is checked.
  void SoundCheckChanged(bool checked);
  // "Always play again" toggled: the play-time list is enabled exactly when it is checked; turning
  // it off selects "Never Stop", so a time limit exists only with always play again on.
  void PlayAgainCheckChanged(bool checked);
  // A play-time item chosen: always play again is checked.
  void PlayTimeSelected(int32_t index);
  // The trackbar moved: the position (kept within 1..10, as the trackbar does) and the caption.
  void SpeedChanged(int32_t position);
  // The file-open dialog ended with OK on `path`.
  void SoundFileChosen(std::string path);
  // The "Default" button: the default values on the controls, nothing written.
  void Default();

  // The file the play button plays: empty when the sound file field is empty, otherwise
  // MakeFullPath(GetProgramDataFolder(), field).
  std::string SoundToPlay() const;
  // The play button: plays SoundToPlay() asynchronously; false when there was nothing to play or it
  // could not be played (nothing is reported to the user).
  bool PlaySound() const;

  // OK: writes every setting to `config` (PlaySpeed, AlwaysHint, MinimizeToTray, AlwaysOnTop,
  // AlwaysPlayAgain, PlayTime, the play sound on startup choice under the key the loader reads,
  // SoundFile, then StrongPlay, ResumeAutoPlay and KeepAwake), raises the engine's restart request
  // and ends the dialog. The result tells whether every write succeeded; the caller reloads the
  // settings from the file either way.
  bool Ok(const CConfig& config);
  // Cancel, the close box or Escape.
  void Cancel() { outcome_ = OptionsOutcome::kCancel; }

 private:
  void UpdateSoundControls();
  void UpdatePlayTimeList(bool playAgainBefore);

  AppSettings& settings_;
  ProgramOptionsView view_;
  OptionsOutcome outcome_ = OptionsOutcome::kOpen;
};

}  // namespace morvane
