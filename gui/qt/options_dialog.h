// The "Program options" dialog: Qt widgets bound to CProgramOptions. Every change of a control goes
// to the model, and the dialog then shows the model's view, so the rules (which controls are
// enabled, the play-time list following "Always play again", the speed caption) live in one place.
// OK writes the settings file; Cancel, the close box and Escape write nothing.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "settings/config.h"
#include "settings/program_options.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QSlider;
class QToolButton;

namespace morvane {

class OptionsDialog : public QDialog {
  Q_OBJECT

 public:
  // Asks for a sound file; an empty result means the user cancelled.
  using FileChooser = std::function<std::string(QWidget* parent)>;
  // Tells the user something went wrong (the settings could not be saved).
  using Notifier = std::function<void(QWidget* parent, const std::string& message)>;

  // Shows and edits `settings`; OK writes to `config`.
  OptionsDialog(AppSettings& settings, CConfig config, QWidget* parent = nullptr);

  const CProgramOptions& Model() const { return model_; }
  // Replaces the file-open dialog of the browse button (tests).
  void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
  // Replaces the message box that reports a failed save (tests).
  void SetNotifier(Notifier notifier) { notify_ = std::move(notifier); }

  // The controls, for tests.
  QCheckBox* AlwaysOnTopBox() const { return alwaysOnTop_; }
  QCheckBox* AlwaysHintBox() const { return alwaysHint_; }
  QCheckBox* MinimizeToTrayBox() const { return minimizeToTray_; }
  QCheckBox* AlwaysPlayAgainBox() const { return alwaysPlayAgain_; }
  QCheckBox* ResumeAutoPlayBox() const { return resumeAutoPlay_; }
  QCheckBox* KeepAwakeBox() const { return keepAwake_; }
  QCheckBox* PlaySoundBox() const { return playSound_; }
  QCheckBox* StrongPlayBox() const { return strongPlay_; }
  QComboBox* PlayTimeList() const { return playTime_; }
  QSlider* SpeedSlider() const { return speed_; }
  QGroupBox* SpeedGroup() const { return speedGroup_; }
  QLineEdit* SoundFileEdit() const { return soundFile_; }
  QToolButton* PlayButton() const { return play_; }
  QToolButton* BrowseButton() const { return browse_; }

 public slots:
  void accept() override;
  void reject() override;
  void RestoreDefaults();

 private:
  void BuildControls();
  void Connect();
  // Shows model_.View() on the controls without feeding their change signals back.
  void ShowModel();
  void ChooseSoundFile();

  CProgramOptions model_;
  CConfig config_;
  FileChooser chooseFile_;
  Notifier notify_;

  QCheckBox* alwaysOnTop_ = nullptr;
  QCheckBox* alwaysHint_ = nullptr;
  QCheckBox* minimizeToTray_ = nullptr;
  QCheckBox* alwaysPlayAgain_ = nullptr;
  QCheckBox* resumeAutoPlay_ = nullptr;
  QCheckBox* keepAwake_ = nullptr;
  QComboBox* playTime_ = nullptr;
  QCheckBox* playSound_ = nullptr;
  QLineEdit* soundFile_ = nullptr;
  QToolButton* play_ = nullptr;
  QToolButton* browse_ = nullptr;
  QGroupBox* speedGroup_ = nullptr;
  QCheckBox* strongPlay_ = nullptr;
  QSlider* speed_ = nullptr;
};

}  // namespace morvane
