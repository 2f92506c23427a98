// The "Send Bug Report" window: names the folder the report was written to (selectable, so the
// user can copy it), opens it in the file manager, and closes. While it is open the main window's
// monitor pauses. On X11 its WM_CLASS is the window class of support/bug_report_window_texts.h, as
// other programs know the window by it.
#pragma once

#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;

namespace morvane {

class BugReportWindow : public QDialog {
  Q_OBJECT

 public:
  // `reportFolder` empty: the report could not be made.
  explicit BugReportWindow(const std::string& reportFolder, QWidget* parent = nullptr);

  QLineEdit* FolderField() const { return folder_; }
  QPushButton* OpenFolderButton() const { return open_; }

 private:
  std::string reportFolder_;
  QLineEdit* folder_ = nullptr;
  QPushButton* open_ = nullptr;
};

}  // namespace morvane
