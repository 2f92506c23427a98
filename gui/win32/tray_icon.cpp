#include "gui/win32/tray_icon.h"

#include <cstring>

#include "app/command_ids.h"

namespace morvane {
namespace {

constexpr char kTrayTip[] = "Morvane";

}  // namespace

void TrayIcon::Init(HWND owner, HICON icon) {
  data_ = NOTIFYICONDATAA{};
  data_.cbSize = sizeof(NOTIFYICONDATAA);
  data_.hWnd = owner;
  data_.uID = cmd::kTrayIconId;
  data_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data_.uCallbackMessage = cmd::kTrayCallbackMessage;
  data_.hIcon = icon;
  static_assert(sizeof(kTrayTip) <= sizeof(data_.szTip));
  std::memcpy(data_.szTip, kTrayTip, sizeof(kTrayTip));
}

bool TrayIcon::Add() {
  if (data_.hWnd == nullptr) return false;
  if (shown_) return true;
  shown_ = Shell_NotifyIconA(NIM_ADD, &data_) != FALSE;
  return shown_;
}

void TrayIcon::Remove() {
  if (data_.hWnd == nullptr) return;
  Shell_NotifyIconA(NIM_DELETE, &data_);
  shown_ = false;
}

}  // namespace morvane
