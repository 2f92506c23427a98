// Morvane for Linux: the Qt window on the X11 desktop.
#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/launch_options.h"
#include "gui/qt/main_window.h"
#include "gui/qt/qt_event_platform.h"
#include "gui/qt/window_place.h"
#include "platform/null_platform.h"
#include "platform/port.h"
#include "platform/x11/x11_platform.h"
#include "support/program_info.h"
#ifdef MORVANE_QT_WITH_WAYLAND_BACKEND
#include <cstring>

#include "imaging/bitmap.h"
#include "platform/wayland/wayland_platform.h"
#include "screen/page_in_picture.h"
#endif

namespace {

#ifdef MORVANE_QT_WITH_WAYLAND_BACKEND
// The game's page in a picture of the screen, for a desktop that lists no windows.
std::optional<morvane::Rect> FindPageInPixels(const uint8_t* pixels, morvane::Size size,
                                              int32_t stride) {
  morvane::Bitmap picture = morvane::Bitmap::Create(size.width, size.height);
  if (picture.IsNull()) return std::nullopt;
  for (int32_t y = 0; y < size.height; ++y) {
    std::memcpy(picture.Row(y), pixels + static_cast<std::ptrdiff_t>(y) * stride,
                static_cast<std::size_t>(size.width) * 4);
  }
  return morvane::FindGamePage(picture);
}
#endif

// `limitation` tells what the chosen backend cannot reach (empty when it reaches every browser).
std::unique_ptr<morvane::Platform> MakeDesktopBackend(std::string& limitation) {
#ifdef MORVANE_QT_WITH_WAYLAND_BACKEND
  // A Wayland session: the Wayland backend where the compositor offers what it needs; else the
  // X11 one through XWayland, which reaches only the browsers that run under XWayland.
  if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland != nullptr && *wayland != 0) {
    morvane::wayland::WaylandOptions options;
    options.findPage = &FindPageInPixels;
    auto backend = std::make_unique<morvane::wayland::WaylandPlatform>(std::move(options));
    const std::vector<std::string> missing = backend->MissingParts();
    if (missing.empty()) return backend;
    for (const std::string& part : missing) {
      std::fprintf(stderr, "morvane: this Wayland desktop cannot be used directly: %s\n",
                   part.c_str());
    }
    limitation = "this Wayland desktop lets Morvane reach only browsers started for X11";
  }
#endif
  // The X11 display: Qt's own, or XWayland's beside a Wayland window of Morvane's.
  const char* display = std::getenv("DISPLAY");
  if (QGuiApplication::platformName() == QLatin1String("xcb") ||
      (display != nullptr && *display != 0)) {
    auto backend = std::make_unique<morvane::x11::X11Platform>();
    if (backend->IsOpen()) return backend;
  }
  // No X11 desktop to read or act on: the window still runs, and finds no game.
  if (!limitation.empty()) limitation = "this Wayland desktop lets Morvane see no browser window";
  return std::make_unique<morvane::NullPlatform>();
}

}  // namespace

int main(int argc, char* argv[]) {
  // Answered before Qt starts, so that they need no display.
  if (const auto answered =
          morvane::AnswerInfoOptions(argc, argv, "morvane", morvane::LaunchHelpText("morvane"))) {
    return *answered;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Morvane"));
  QApplication::setApplicationVersion(QString::fromLatin1(MORVANE_VERSION));
  // The installed .desktop entry: desktops match the window to its name and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("morvane"));
  // The window may sit in the tray while a dialog closes: the application ends with the main
  // window only.
  QApplication::setQuitOnLastWindowClosed(false);

  std::vector<std::string> args;
  const QStringList arguments = QCoreApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) args.push_back(arguments[i].toStdString());
  morvane::LaunchOptions options;
  std::string error;
  if (!morvane::ParseLaunchOptions(args, options, error)) {
    std::fprintf(stderr, "morvane: %s\n%s\n", error.c_str(), morvane::LaunchOptionsUsage());
    return 2;
  }

  std::string limitation;
  const std::unique_ptr<morvane::Platform> backend = MakeDesktopBackend(limitation);
  morvane::QtEventPlatform port(*backend);
  port.SetDesktopLimitation(limitation);
  morvane::SetPlatform(&port);

  int result = 0;
  {
    morvane::MainWindow window;
    QObject::connect(&window, &morvane::MainWindow::Closed, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    window.InitDialog();
    window.adjustSize();

    // Beside the browser windows, on the monitor of the topmost one.
    const QPoint place = morvane::PlaceBesideBrowsers(window);
    window.show();
#ifdef MORVANE_QT_WITH_WAYLAND_BACKEND
    // Wayland lets no program place its own window; the backend asks the compositor instead, once
    // the window is there (a few tries while it maps).
    if (auto* wayland = dynamic_cast<morvane::wayland::WaylandPlatform*>(backend.get())) {
      auto* placing = new QTimer(&window);
      auto tries = std::make_shared<int>(0);
      QObject::connect(placing, &QTimer::timeout, &window, [=, &window] {
        if (wayland->MoveOwnWindow(window.windowTitle().toStdString(), place.x(), place.y()) ||
            ++*tries >= 30) {
          placing->stop();
          placing->deleteLater();
        }
      });
      placing->start(100);
    }
#endif

    if (!window.Dialog().ApplyLaunchOptions(options)) {
      std::fprintf(stderr, "morvane: the trace file %s cannot be opened\n",
                   options.traceFile.c_str());
    }
    result = QApplication::exec();
  }
  morvane::SetPlatform(nullptr);
  return result;
}

// The system libraries under Qt (D-Bus, fontconfig) keep allocations for the life of the process,
// which the leak checker of sanitizer builds reports at exit; they are theirs, not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libfontconfig.so\n";
}
