#include "tests/qt/qt_test_app.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <memory>
#include <random>
#include <system_error>

namespace morvane {

void EnsureQtApplication() {
  if (QApplication::instance() != nullptr) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "qt_tests";
  static char* argv[] = {name, nullptr};
  // Lives until the process ends: Qt allows one application object per process.
  static QApplication* app = new QApplication(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  (void)app;
}

void ProcessEventsFor(int milliseconds, const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds) {
    if (done && done()) return;
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
}

void WhenModalOpens(std::function<void(QWidget& dialog)> action) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(action)] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      poll->stop();
      poll->deleteLater();
      act(*modal);
    }
  });
  poll->start(10);
}

}  // namespace morvane

// Fontconfig keeps a few caches for the life of the process, which the leak checker of the
// sanitizer builds reports when the tests end; they are the library's, not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
