// The practice game in a window that presents itself like a Chromium browser: a top-level window
// of class "Chrome_WidgetWin_1" with a thin toolbar and a page child of class
// "Chrome_RenderWidgetHostHWND" that shows the page pixel for pixel at the current zoom and
// forwards the mouse to the game. Ctrl+= and Ctrl+- step the zoom, Ctrl+0 resets it.
#pragma once

#include <cstdio>
#include <vector>

#include "practice-host/host_options.h"
#include "practice-host/page_view.h"
#include "practice-host/session_log.h"
#include "practice/framebuffer.h"
#include "practice/session.h"

#include "platform/win32/win32_api.h"

namespace morvane::practice_host {

constexpr char kBrowserClass[] = "Chrome_WidgetWin_1";
constexpr char kPageClass[] = "Chrome_RenderWidgetHostHWND";
constexpr char kBrowserTitle[] = "Morvane Practice - Chromium";
constexpr int32_t kToolbarHeight = 32;  // the browser's toolbar above the page area
constexpr int32_t kPageWidth = 848;
constexpr int32_t kPageHeight = 600;

class HostWindow {
 public:
  HostWindow(const HostOptions& options, std::FILE* log);
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  // Creates and shows the windows; false when Windows refused.
  bool Create(const HostOptions& options);
  HWND Browser() const { return browser_; }

 private:
  static LRESULT CALLBACK BrowserProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnBrowserMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnPageMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  bool OnZoomKey(WPARAM key);
  void OnMouse(UINT message, LPARAM lParam);
  void PaintToolbar(HWND hwnd);
  void PaintPage(HWND hwnd);
  void LayOutPage();

  practice::Session session_;
  SessionLog log_;
  PageZoom zoom_;
  practice::Framebuffer render_;
  bool stale_ = true;
  bool pressed_ = false;
  std::vector<uint32_t> areaPixels_;
  HWND browser_ = nullptr;
  HWND page_ = nullptr;
};

}  // namespace morvane::practice_host
