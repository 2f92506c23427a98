#include "settings/app_settings.h"

namespace morvane {
namespace {

int32_t ReadInt(const CConfig& config, const IntSettingKey& key) {
  return config.GetInt(key.section, key.key, key.defaultValue);
}

bool ReadBool(const CConfig& config, const IntSettingKey& key) {
  return ReadInt(config, key) != 0;
}

}  // namespace

AppSettings& ProgramSettings() {
  static AppSettings settings;
  return settings;
}

AppSettings LoadAppSettings(const CConfig& config) {
  AppSettings settings;
  settings.PlaySpeed = ReadInt(config, kPlaySpeedKey);
  settings.AlwaysHint = ReadBool(config, kAlwaysHintKey);
  settings.MinimizeToTray = ReadBool(config, kMinimizeToTrayKey);
  settings.AlwaysOnTop = ReadBool(config, kAlwaysOnTopKey);
  settings.AlwaysPlayAgain = ReadBool(config, kAlwaysPlayAgainKey);
  settings.PlayTime = ReadInt(config, kPlayTimeKey);
  settings.PlaySoundOnStart = config.HasKey(kPlaySoundOnStartKey.section, kPlaySoundOnStartKey.key)
                                  ? ReadBool(config, kPlaySoundOnStartKey)
                                  : ReadBool(config, kOldPlaySoundOnStartKey);
  settings.SoundFile =
      config.GetString(kSoundFileKey.section, kSoundFileKey.key, kSoundFileKey.defaultValue);
  settings.StrongPlay = ReadBool(config, kStrongPlayKey);
  settings.ResumeAutoPlay = ReadBool(config, kResumeAutoPlayKey);
  settings.KeepAwake = ReadBool(config, kKeepAwakeKey);

  if (settings.PlaySpeed < kMinPlaySpeed || settings.PlaySpeed > kMaxPlaySpeed) {
    settings.PlaySpeed = kDefaultPlaySpeed;
  }
  if (settings.PlayTime < kPlayTimeNeverStop) settings.AlwaysPlayAgain = true;
  return settings;
}

std::vector<std::pair<std::string, std::string>> DescribeSettings(const AppSettings& settings) {
  auto flag = [](bool value) { return std::string(value ? "1" : "0"); };
  return {
      {std::string(kPlaySpeedKey.key), std::to_string(settings.PlaySpeed)},
      {std::string(kAlwaysHintKey.key), flag(settings.AlwaysHint)},
      {std::string(kMinimizeToTrayKey.key), flag(settings.MinimizeToTray)},
      {std::string(kAlwaysOnTopKey.key), flag(settings.AlwaysOnTop)},
      {std::string(kAlwaysPlayAgainKey.key), flag(settings.AlwaysPlayAgain)},
      {std::string(kPlayTimeKey.key), std::to_string(settings.PlayTime)},
      {std::string(kPlaySoundOnStartKey.key), flag(settings.PlaySoundOnStart)},
      {std::string(kSoundFileKey.key), settings.SoundFile},
      {std::string(kStrongPlayKey.key), flag(settings.StrongPlay)},
      {std::string(kResumeAutoPlayKey.key), flag(settings.ResumeAutoPlay)},
      {std::string(kKeepAwakeKey.key), flag(settings.KeepAwake)},
  };
}

}  // namespace morvane
