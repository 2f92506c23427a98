#include "gui/qt/options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "gui/qt/qt_icons.h"
#include "settings/save_failure_notice.h"

namespace morvane {
namespace {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void ShowWarning(QWidget* parent, const std::string& message) {
  QMessageBox::warning(parent, QStringLiteral("Morvane"), QString::fromStdString(message));
}

std::string AskForSoundFile(QWidget* parent) {
  const QString path = QFileDialog::getOpenFileName(
      parent, QStringLiteral("Choose a sound"), QStringLiteral("*.wav"),
      QStringLiteral("Wave sounds (*.wav);;All files (*)"));
  return path.toStdString();
}

void SetChecked(QCheckBox* box, bool checked) {
  const QSignalBlocker block(box);
  box->setChecked(checked);
}

}  // namespace

OptionsDialog::OptionsDialog(AppSettings& settings, CConfig config, QWidget* parent)
    : QDialog(parent),
      model_(settings),
      config_(std::move(config)),
      chooseFile_(&AskForSoundFile),
      notify_(&ShowWarning) {
  setWindowTitle(QStringLiteral("Program options"));
  setWindowIcon(AppIcon(kMainIconId));
  BuildControls();
  model_.Initialize();
  ShowModel();
  Connect();
}

void OptionsDialog::BuildControls() {
  auto* general = new QGroupBox(QStringLiteral("General"));
  alwaysOnTop_ = new QCheckBox(QStringLiteral("Always on top"));
  alwaysHint_ = new QCheckBox(QStringLiteral("Always hint"));
  minimizeToTray_ = new QCheckBox(QStringLiteral("Minimize to tray"));
  auto* generalLayout = new QVBoxLayout(general);
  generalLayout->addWidget(alwaysOnTop_);
  generalLayout->addWidget(alwaysHint_);
  generalLayout->addWidget(minimizeToTray_);

  auto* autoPlay = new QGroupBox(QStringLiteral("Auto play"));
  alwaysPlayAgain_ = new QCheckBox(QStringLiteral("Always play again"));
  playTime_ = new QComboBox;
  for (const std::string_view item : kPlayTimeItems) playTime_->addItem(ToQString(item));
  playTime_->setMaxVisibleItems(static_cast<int>(kPlayTimeItems.size()));
  auto* playTimeLabel = new QLabel(QStringLiteral("Play Time"));
  playTimeLabel->setBuddy(playTime_);
  auto* autoPlayLayout = new QGridLayout(autoPlay);
  autoPlayLayout->addWidget(alwaysPlayAgain_, 0, 0, 1, 2);
  autoPlayLayout->addWidget(playTimeLabel, 1, 0);
  autoPlayLayout->addWidget(playTime_, 1, 1);
  resumeAutoPlay_ = new QCheckBox(QStringLiteral("Wait for the game when it is lost"));
  autoPlayLayout->addWidget(resumeAutoPlay_, 2, 0, 1, 2);
  keepAwake_ = new QCheckBox(QStringLiteral("Keep the screen awake while playing"));
  autoPlayLayout->addWidget(keepAwake_, 3, 0, 1, 2);
  autoPlayLayout->setRowStretch(3, 1);

  auto* sound = new QGroupBox(QStringLiteral("Sound"));
  playSound_ = new QCheckBox(QStringLiteral("Play sound on startup"));
  soundFile_ = new QLineEdit;
  play_ = new QToolButton;
  play_->setIcon(AppIcon(kPlayIconId));
  play_->setToolTip(QStringLiteral("Play the sound"));
  browse_ = new QToolButton;
  browse_->setIcon(AppIcon(kBrowseIconId));
  browse_->setToolTip(QStringLiteral("Choose a sound file"));
  auto* soundRow = new QHBoxLayout;
  soundRow->addWidget(soundFile_, 1);
  soundRow->addWidget(play_);
  soundRow->addWidget(browse_);
  auto* soundLayout = new QVBoxLayout(sound);
  soundLayout->addWidget(playSound_);
  soundLayout->addLayout(soundRow);

  speedGroup_ = new QGroupBox(QStringLiteral("Play Speed"));
  speed_ = new QSlider(Qt::Horizontal);
  speed_->setRange(kMinPlaySpeed, kMaxPlaySpeed);
  speed_->setTickPosition(QSlider::TicksBothSides);
  speed_->setTickInterval(1);
  speed_->setPageStep(1);
  auto* speedLayout = new QHBoxLayout(speedGroup_);
  speedLayout->addWidget(new QLabel(QStringLiteral("fast")));
  speedLayout->addWidget(speed_, 1);
  speedLayout->addWidget(new QLabel(QStringLiteral("slow")));

  strongPlay_ = new QCheckBox(QStringLiteral("Play to win (stronger engine)"));

  auto* ok = new QPushButton(QStringLiteral("OK"));
  ok->setDefault(true);
  auto* defaults = new QPushButton(QStringLiteral("Default"));
  auto* cancel = new QPushButton(QStringLiteral("Cancel"));
  connect(ok, &QPushButton::clicked, this, &OptionsDialog::accept);
  connect(defaults, &QPushButton::clicked, this, &OptionsDialog::RestoreDefaults);
  connect(cancel, &QPushButton::clicked, this, &OptionsDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(defaults);
  buttons->addWidget(cancel);
  buttons->addStretch(1);

  auto* top = new QHBoxLayout;
  top->addWidget(general);
  top->addWidget(autoPlay, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(sound);
  layout->addWidget(speedGroup_);
  layout->addWidget(strongPlay_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void OptionsDialog::Connect() {
  connect(alwaysOnTop_, &QCheckBox::toggled, this, [this](bool on) {
    model_.SetAlwaysOnTop(on);
    ShowModel();
  });
  connect(alwaysHint_, &QCheckBox::toggled, this, [this](bool on) {
    model_.SetAlwaysHint(on);
    ShowModel();
  });
  connect(minimizeToTray_, &QCheckBox::toggled, this, [this](bool on) {
    model_.SetMinimizeToTray(on);
    ShowModel();
  });
  connect(resumeAutoPlay_, &QCheckBox::toggled, this, [this](bool on) {
    model_.SetResumeAutoPlay(on);
    ShowModel();
  });
  connect(keepAwake_, &QCheckBox::toggled, this, [this](bool on) {
    model_.SetKeepAwake(on);
    ShowModel();
  });
  connect(strongPlay_, &QCheckBox::toggled, this, [this](bool on) {
    model_.SetStrongPlay(on);
    ShowModel();
  });
  connect(alwaysPlayAgain_, &QCheckBox::toggled, this, [this](bool on) {
    model_.PlayAgainCheckChanged(on);
    ShowModel();
  });
  connect(playTime_, &QComboBox::activated, this, [this](int index) {
    model_.PlayTimeSelected(index);
    ShowModel();
  });
  connect(playSound_, &QCheckBox::toggled, this, [this](bool on) {
    model_.SoundCheckChanged(on);
    ShowModel();
  });
  connect(soundFile_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.SetSoundFileText(text.toStdString()); });
  connect(speed_, &QSlider::valueChanged, this, [this](int position) {
    model_.SpeedChanged(position);
    ShowModel();
  });
  connect(play_, &QToolButton::clicked, this, [this] { model_.PlaySound(); });
  connect(browse_, &QToolButton::clicked, this, &OptionsDialog::ChooseSoundFile);
}

void OptionsDialog::ShowModel() {
  const ProgramOptionsView& view = model_.View();
  SetChecked(alwaysOnTop_, view.alwaysOnTop);
  SetChecked(alwaysHint_, view.alwaysHint);
  SetChecked(minimizeToTray_, view.minimizeToTray);
  SetChecked(alwaysPlayAgain_, view.alwaysPlayAgain);
  SetChecked(resumeAutoPlay_, view.resumeAutoPlay);
  SetChecked(keepAwake_, view.keepAwake);
  SetChecked(playSound_, view.playSoundOnStart);
  SetChecked(strongPlay_, view.strongPlay);
  {
    const QSignalBlocker block(playTime_);
    playTime_->setCurrentIndex(view.playTimeSelection);
  }
  playTime_->setEnabled(view.playTimeListEnabled);
  {
    const QSignalBlocker block(speed_);
    speed_->setValue(view.speed);
  }
  speedGroup_->setTitle(QString::fromStdString(view.speedCaption));
  if (soundFile_->text().toStdString() != view.soundFile) {
    const QSignalBlocker block(soundFile_);
    soundFile_->setText(QString::fromStdString(view.soundFile));
  }
  soundFile_->setEnabled(view.soundControlsEnabled);
  play_->setEnabled(view.soundControlsEnabled);
  browse_->setEnabled(view.soundControlsEnabled);
}

void OptionsDialog::ChooseSoundFile() {
  const std::string path = chooseFile_ ? chooseFile_(this) : std::string();
  if (path.empty()) return;
  model_.SoundFileChosen(path);
  ShowModel();
}

void OptionsDialog::RestoreDefaults() {
  model_.Default();
  ShowModel();
}

void OptionsDialog::accept() {
  model_.SetSoundFileText(soundFile_->text().toStdString());
  if (!model_.Ok(config_)) {
    if (const auto notice = SettingsSaveFailureNotice(config_.Path()); notice && notify_) {
      notify_(this, *notice);
    }
  }
  QDialog::accept();
}

void OptionsDialog::reject() {
  model_.Cancel();
  QDialog::reject();
}

}  // namespace morvane
