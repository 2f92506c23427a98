#include "gui/win32/options_dialog.h"

#include <array>
#include <string>

#include "gui/win32/resource_ids.h"
#include "settings/app_settings.h"
#include "settings/config.h"
#include "settings/program_options.h"
#include "settings/save_failure_notice.h"

namespace morvane {
namespace {

constexpr int kIconSize = 16;
constexpr int kFileNameCapacity = 1024;

struct OptionsDialogState {
  HINSTANCE instance = nullptr;
  CProgramOptions model{ProgramSettings()};
  HICON playIcon = nullptr;
  HICON browseIcon = nullptr;
  // While the dialog itself fills the controls, their change notifications are not changes of
  // the user's.
  bool showing = false;
};

HWND openDialog = nullptr;  // the one options dialog open now, if any

std::string ControlText(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  const int length = GetWindowTextLengthA(control);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(control, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

bool IsChecked(HWND dialog, int id) {
  return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

void Check(HWND dialog, int id, bool checked) {
  CheckDlgButton(dialog, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void Enable(HWND dialog, int id, bool enabled) {
  EnableWindow(GetDlgItem(dialog, id), enabled ? TRUE : FALSE);
}

// The controls show the model's view.
void Show(HWND dialog, OptionsDialogState& state) {
  const ProgramOptionsView& view = state.model.View();
  state.showing = true;
  Check(dialog, IDC_OPT_ALWAYS_ON_TOP, view.alwaysOnTop);
  Check(dialog, IDC_OPT_ALWAYS_HINT, view.alwaysHint);
  Check(dialog, IDC_OPT_MINIMIZE_TO_TRAY, view.minimizeToTray);
  Check(dialog, IDC_OPT_ALWAYS_PLAY_AGAIN, view.alwaysPlayAgain);
  Check(dialog, IDC_OPT_RESUME_AUTO_PLAY, view.resumeAutoPlay);
  Check(dialog, IDC_OPT_KEEP_AWAKE, view.keepAwake);
  Check(dialog, IDC_OPT_SOUND_ON_START, view.playSoundOnStart);
  Check(dialog, IDC_OPT_STRONG_PLAY, view.strongPlay);
  SendDlgItemMessageA(dialog, IDC_OPT_PLAY_TIME, CB_SETCURSEL,
                      static_cast<WPARAM>(view.playTimeSelection), 0);
  SendDlgItemMessageA(dialog, IDC_OPT_SPEED, TBM_SETPOS, TRUE, view.speed);
  // Only a text that differs is put back, so the caret stays where the user is typing.
  if (ControlText(dialog, IDC_OPT_SOUND_FILE) != view.soundFile) {
    SetDlgItemTextA(dialog, IDC_OPT_SOUND_FILE, view.soundFile.c_str());
  }
  if (ControlText(dialog, IDC_OPT_SPEED_GROUP) != view.speedCaption) {
    SetDlgItemTextA(dialog, IDC_OPT_SPEED_GROUP, view.speedCaption.c_str());
  }
  Enable(dialog, IDC_OPT_SOUND_FILE, view.soundControlsEnabled);
  Enable(dialog, IDC_OPT_PLAY_SOUND, view.soundControlsEnabled);
  Enable(dialog, IDC_OPT_BROWSE_SOUND, view.soundControlsEnabled);
  Enable(dialog, IDC_OPT_PLAY_TIME, view.playTimeListEnabled);
  state.showing = false;
}

HICON LoadSmallIcon(HINSTANCE instance, int id) {
  return static_cast<HICON>(
      LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_ICON, kIconSize, kIconSize, 0));
}

void InitDialog(HWND dialog, OptionsDialogState& state) {
  // The program's icon in the caption, as the main window has it.
  SendMessageA(dialog, WM_SETICON, ICON_SMALL,
               reinterpret_cast<LPARAM>(
                   LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_MAIN_ICON))));
  for (const std::string_view item : kPlayTimeItems) {
    const std::string text(item);
    SendDlgItemMessageA(dialog, IDC_OPT_PLAY_TIME, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(text.c_str()));
  }
  SendDlgItemMessageA(dialog, IDC_OPT_SPEED, TBM_SETRANGE, FALSE,
                      MAKELPARAM(kMinPlaySpeed, kMaxPlaySpeed));
  SendDlgItemMessageA(dialog, IDC_OPT_SPEED, TBM_SETTICFREQ, 1, 0);
  state.browseIcon = LoadSmallIcon(state.instance, IDI_BROWSE_SOUND);
  state.playIcon = LoadSmallIcon(state.instance, IDI_PLAY_SOUND);
  SendDlgItemMessageA(dialog, IDC_OPT_BROWSE_SOUND, BM_SETIMAGE, IMAGE_ICON,
                      reinterpret_cast<LPARAM>(state.browseIcon));
  SendDlgItemMessageA(dialog, IDC_OPT_PLAY_SOUND, BM_SETIMAGE, IMAGE_ICON,
                      reinterpret_cast<LPARAM>(state.playIcon));
  state.model.Initialize();
  Show(dialog, state);
}

// The file-open dialog for a WAV file; the chosen file's full path, or empty when cancelled.
std::string ChooseSoundFile(HWND owner) {
  std::array<char, kFileNameCapacity> file{};
  const char initial[] = "*.wav";
  std::copy(std::begin(initial), std::end(initial), file.begin());
  OPENFILENAMEA request{};
  request.lStructSize = sizeof(request);
  request.hwndOwner = owner;
  request.lpstrFile = file.data();
  request.nMaxFile = static_cast<DWORD>(file.size());
  request.lpstrDefExt = "wav";
  request.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  if (!GetOpenFileNameA(&request)) return {};
  return std::string(file.data());
}

// Handles a command; false when it is not one of the dialog's.
bool OnCommand(HWND dialog, OptionsDialogState& state, int id, int code) {
  CProgramOptions& model = state.model;
  switch (id) {
    case IDC_OPT_ALWAYS_ON_TOP:
      model.SetAlwaysOnTop(IsChecked(dialog, id));
      break;
    case IDC_OPT_ALWAYS_HINT:
      model.SetAlwaysHint(IsChecked(dialog, id));
      break;
    case IDC_OPT_MINIMIZE_TO_TRAY:
      model.SetMinimizeToTray(IsChecked(dialog, id));
      break;
    case IDC_OPT_STRONG_PLAY:
      model.SetStrongPlay(IsChecked(dialog, id));
      break;
    case IDC_OPT_SOUND_ON_START:
      model.SoundCheckChanged(IsChecked(dialog, id));
      break;
    case IDC_OPT_RESUME_AUTO_PLAY:
      model.SetResumeAutoPlay(IsChecked(dialog, id));
      break;
    case IDC_OPT_KEEP_AWAKE:
      model.SetKeepAwake(IsChecked(dialog, id));
      break;
    case IDC_OPT_ALWAYS_PLAY_AGAIN:
      model.PlayAgainCheckChanged(IsChecked(dialog, id));
      break;
    case IDC_OPT_PLAY_TIME:
      if (code != CBN_SELCHANGE) return true;
      model.PlayTimeSelected(
          static_cast<int32_t>(SendDlgItemMessageA(dialog, IDC_OPT_PLAY_TIME, CB_GETCURSEL, 0, 0)));
      break;
    case IDC_OPT_SOUND_FILE:
      if (code != EN_CHANGE || state.showing) return true;
      model.SetSoundFileText(ControlText(dialog, IDC_OPT_SOUND_FILE));
      return true;  // the field already shows it
    case IDC_OPT_PLAY_SOUND:
      model.PlaySound();
      return true;
    case IDC_OPT_BROWSE_SOUND: {
      std::string chosen = ChooseSoundFile(dialog);
      if (chosen.empty()) return true;
      model.SoundFileChosen(std::move(chosen));
      break;
    }
    case IDC_OPT_DEFAULT:
      model.Default();
      break;
    case IDOK: {
      const CConfig config;
      if (!model.Ok(config)) {
        if (const auto notice = SettingsSaveFailureNotice(config.Path())) {
          MessageBoxA(dialog, notice->c_str(), "Morvane", MB_OK | MB_ICONWARNING);
        }
      }
      EndDialog(dialog, IDOK);
      return true;
    }
    case IDCANCEL:
      model.Cancel();
      EndDialog(dialog, IDCANCEL);
      return true;
    default:
      return false;
  }
  Show(dialog, state);
  return true;
}

INT_PTR CALLBACK OptionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<OptionsDialogState*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      state = reinterpret_cast<OptionsDialogState*>(lParam);
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      openDialog = dialog;
      InitDialog(dialog, *state);
      return TRUE;
    case WM_COMMAND:
      if (state == nullptr) return FALSE;
      return OnCommand(dialog, *state, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_HSCROLL:
      if (state != nullptr && reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, IDC_OPT_SPEED)) {
        state->model.SpeedChanged(
            static_cast<int32_t>(SendDlgItemMessageA(dialog, IDC_OPT_SPEED, TBM_GETPOS, 0, 0)));
        Show(dialog, *state);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      if (openDialog == dialog) openDialog = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

bool RunProgramOptionsDialog(HINSTANCE instance, HWND owner) {
  if (openDialog != nullptr) {
    SetForegroundWindow(openDialog);
    return false;
  }
  OptionsDialogState state;
  state.instance = instance;
  const INT_PTR result = DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_PROGRAM_OPTIONS), owner,
                                         &OptionsProc, reinterpret_cast<LPARAM>(&state));
  if (state.playIcon != nullptr) DestroyIcon(state.playIcon);
  if (state.browseIcon != nullptr) DestroyIcon(state.browseIcon);
  return result == IDOK;
}

}  // namespace morvane
