#include "gui/qt/qt_icons.h"

#include <QString>

// The icons live in a static library: its resource table has to be registered by hand, or the
// linker leaves it out.
static void RegisterIconResources() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(icons);
    return true;
  }();
  (void)registered;
}

namespace morvane {

QIcon AppIcon(uint16_t id) {
  if (id != kMainIconId && id != kPlayIconId && id != kBrowseIconId) return {};
  RegisterIconResources();
  return QIcon(QStringLiteral(":/icons/%1.ico").arg(id));
}

}  // namespace morvane
