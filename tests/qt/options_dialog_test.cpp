// The options dialog bound to its model: what the controls show and enable after each change, and
// what OK and Cancel leave in the settings file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gui/qt/options_dialog.h"
#include "settings/app_settings.h"
#include "settings/config.h"
#include "settings/save_failure_notice.h"
#include "tests/qt/qt_test_app.h"

namespace morvane {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class OptionsDialogTest : public testing::Test {
 protected:
  void SetUp() override { EnsureQtApplication(); }

  CConfig Config() const { return CConfig(platform.SettingsFile().string()); }
  // The settings as a freshly opened dialog loads them from the file.
  AppSettings Reload() const { return LoadAppSettings(Config()); }

  TempProgramPlatform platform;
  ScopedPlatform scoped{platform};
  AppSettings settings;
};

TEST_F(OptionsDialogTest, SoundCheckEnablesTheSoundControls) {
  settings.PlaySoundOnStart = false;
  OptionsDialog dialog(settings, Config());
  EXPECT_FALSE(dialog.SoundFileEdit()->isEnabled());
  EXPECT_FALSE(dialog.PlayButton()->isEnabled());
  EXPECT_FALSE(dialog.BrowseButton()->isEnabled());

  dialog.PlaySoundBox()->click();
  EXPECT_TRUE(dialog.PlaySoundBox()->isChecked());
  EXPECT_TRUE(dialog.SoundFileEdit()->isEnabled());
  EXPECT_TRUE(dialog.PlayButton()->isEnabled());
  EXPECT_TRUE(dialog.BrowseButton()->isEnabled());

  dialog.PlaySoundBox()->click();
  EXPECT_FALSE(dialog.SoundFileEdit()->isEnabled());
  EXPECT_FALSE(dialog.BrowseButton()->isEnabled());
}

TEST_F(OptionsDialogTest, PlayTimeListFollowsAlwaysPlayAgain) {
  settings.AlwaysPlayAgain = true;
  settings.PlayTime = 2;
  OptionsDialog dialog(settings, Config());
  EXPECT_EQ(dialog.PlayTimeList()->currentText().toStdString(), "4 hour");
  EXPECT_TRUE(dialog.PlayTimeList()->isEnabled());

  dialog.AlwaysPlayAgainBox()->click();  // off: the limit goes
  EXPECT_EQ(dialog.PlayTimeList()->currentText().toStdString(), "Never Stop");
  EXPECT_FALSE(dialog.PlayTimeList()->isEnabled());

  dialog.AlwaysPlayAgainBox()->click();  // on again: enabled, still no limit
  EXPECT_TRUE(dialog.PlayTimeList()->isEnabled());
  EXPECT_EQ(dialog.PlayTimeList()->currentText().toStdString(), "Never Stop");

  emit dialog.PlayTimeList()->activated(3);  // the user picks "8 hour"
  EXPECT_TRUE(dialog.AlwaysPlayAgainBox()->isChecked());
  EXPECT_EQ(dialog.PlayTimeList()->currentIndex(), 3);
}

TEST_F(OptionsDialogTest, SpeedSliderRewritesTheGroupCaption) {
  settings.PlaySpeed = 40;  // out of range: shown as 2, and the record follows
  OptionsDialog dialog(settings, Config());
  EXPECT_EQ(dialog.SpeedSlider()->value(), 2);
  EXPECT_EQ(dialog.SpeedGroup()->title().toStdString(), "Play Speed        2  ");
  EXPECT_EQ(settings.PlaySpeed, 2);

  dialog.SpeedSlider()->setValue(7);
  EXPECT_EQ(dialog.SpeedGroup()->title().toStdString(), "Play Speed        7  ");
}

TEST_F(OptionsDialogTest, OkWritesEveryControlToTheSettingsFile) {
  OptionsDialog dialog(settings, Config());
  dialog.SetFileChooser([](QWidget*) { return std::string("/sounds/bell.wav"); });
  dialog.AlwaysOnTopBox()->click();     // default on -> off
  dialog.MinimizeToTrayBox()->click();  // default off -> on
  dialog.StrongPlayBox()->click();      // default off -> on
  EXPECT_TRUE(dialog.ResumeAutoPlayBox()->isChecked());
  dialog.ResumeAutoPlayBox()->click();  // default on -> off
  EXPECT_TRUE(dialog.KeepAwakeBox()->isChecked());
  dialog.KeepAwakeBox()->click();  // default on -> off
  dialog.PlaySoundBox()->click();
  dialog.BrowseButton()->click();
  EXPECT_EQ(dialog.SoundFileEdit()->text().toStdString(), "/sounds/bell.wav");
  emit dialog.PlayTimeList()->activated(1);
  dialog.SpeedSlider()->setValue(9);
  dialog.accept();

  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  AppSettings expected;
  expected.AlwaysOnTop = false;
  expected.MinimizeToTray = true;
  expected.PlaySoundOnStart = true;
  expected.SoundFile = "/sounds/bell.wav";
  expected.PlayTime = 1;
  expected.PlaySpeed = 9;
  expected.StrongPlay = true;
  expected.ResumeAutoPlay = false;
  expected.KeepAwake = false;
  EXPECT_EQ(Reload(), expected);
}

TEST_F(OptionsDialogTest, TypedSoundFileIsWrittenOnOk) {
  settings.PlaySoundOnStart = true;
  OptionsDialog dialog(settings, Config());
  dialog.SoundFileEdit()->setText("chime.wav");
  emit dialog.SoundFileEdit()->textEdited("chime.wav");
  dialog.accept();
  EXPECT_EQ(Reload().SoundFile, "chime.wav");
}

TEST_F(OptionsDialogTest, CancelWritesNothingEvenAfterDefault) {
  {
    std::ofstream seed(platform.SettingsFile());
    seed << "[GENERAL]\nAlwaysHint:=0\n";
  }
  const std::string before = ReadFile(platform.SettingsFile());
  settings = Reload();
  const AppSettings loaded = settings;

  OptionsDialog dialog(settings, Config());
  dialog.RestoreDefaults();
  EXPECT_TRUE(dialog.AlwaysHintBox()->isChecked());
  EXPECT_EQ(dialog.SoundFileEdit()->text().toStdString(), "Tamsel.wav");
  dialog.reject();

  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(ReadFile(platform.SettingsFile()), before);
  EXPECT_EQ(settings, loaded);
}

TEST_F(OptionsDialogTest, PlayButtonPlaysTheFileBesideTheProgramOrNothing) {
  settings.PlaySoundOnStart = true;
  settings.SoundFile = "";
  OptionsDialog dialog(settings, Config());
  dialog.PlayButton()->click();
  EXPECT_TRUE(platform.PlayedSounds().empty());

  dialog.SoundFileEdit()->setText("Tamsel.wav");
  emit dialog.SoundFileEdit()->textEdited("Tamsel.wav");
  dialog.PlayButton()->click();
  ASSERT_EQ(platform.PlayedSounds().size(), 1u);
  EXPECT_EQ(platform.PlayedSounds()[0], (platform.Folder() / "Tamsel.wav").string());
}

TEST_F(OptionsDialogTest, AFailedSaveIsToldOnceAndNotLostSilently) {
  ResetSettingsSaveFailureNotice();
  const CConfig nowhere((platform.Folder() / "no-such-folder" / "Tamsel.ini").string());
  std::vector<std::string> told;
  for (int run = 0; run < 2; ++run) {
    OptionsDialog dialog(settings, nowhere);
    dialog.SetNotifier([&](QWidget*, const std::string& message) { told.push_back(message); });
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  ASSERT_EQ(told.size(), 1u) << "the failure is told once per run";
  EXPECT_NE(told[0].find(nowhere.Path()), std::string::npos) << told[0];

  // A save that works tells nothing.
  ResetSettingsSaveFailureNotice();
  OptionsDialog saved(settings, Config());
  saved.SetNotifier([&](QWidget*, const std::string& message) { told.push_back(message); });
  saved.accept();
  EXPECT_EQ(told.size(), 1u);
  ResetSettingsSaveFailureNotice();
}

}  // namespace
}  // namespace morvane
