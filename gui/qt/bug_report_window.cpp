#include "gui/qt/bug_report_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/qt/qt_icons.h"
#include "platform/port.h"
#include "support/bug_report_window_texts.h"

namespace morvane {

BugReportWindow::BugReportWindow(const std::string& reportFolder, QWidget* parent)
    : QDialog(parent), reportFolder_(reportFolder) {
  setWindowTitle(QString::fromLatin1(bug_report_window::kTitle));
  setWindowIcon(AppIcon(kMainIconId));
  setModal(true);

  const bool made = !reportFolder_.empty();
  auto* message = new QLabel(
      QString::fromLatin1(made ? bug_report_window::kSavedText : bug_report_window::kFailedText));
  message->setWordWrap(true);

  folder_ = new QLineEdit(QString::fromStdString(reportFolder_));
  folder_->setReadOnly(true);
  folder_->setVisible(made);

  open_ = new QPushButton(QString::fromLatin1(bug_report_window::kOpenFolderText));
  open_->setEnabled(made);
  auto* close = new QPushButton(QString::fromLatin1(bug_report_window::kCloseText));
  close->setDefault(true);
  connect(open_, &QPushButton::clicked, this, [this] { Port().OpenUrl(reportFolder_); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(open_);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(message);
  layout->addWidget(folder_);
  layout->addLayout(buttons);
  setMinimumWidth(420);
}

}  // namespace morvane
