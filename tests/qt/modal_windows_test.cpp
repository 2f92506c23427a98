// The About box and the bug report window: their links and buttons act through the port.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/qt/about_box.h"
#include "gui/qt/bug_report_window.h"
#include "tests/qt/qt_test_app.h"

namespace morvane {
namespace {

class ModalWindowsTest : public testing::Test {
 protected:
  void SetUp() override { EnsureQtApplication(); }
  TempProgramPlatform platform;
  ScopedPlatform scoped{platform};
};

TEST_F(ModalWindowsTest, AboutLinksOpenTheConfiguredAddresses) {
  const AboutTexts& texts = DefaultAboutTexts();
  const auto q = [](std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  };
  AboutBox box;
  EXPECT_EQ(box.windowTitle().toStdString(), "About Morvane");
  // "Website" shows and opens the website; "Contact" shows the support address and opens the
  // contact page.
  EXPECT_TRUE(box.WebsiteLink()->text().contains("href=\"" + q(texts.website) + "\""));
  EXPECT_TRUE(box.ContactLink()->text().contains("href=\"" + q(texts.contactPage) + "\""));
  EXPECT_TRUE(box.ContactLink()->text().contains(">" + q(texts.supportAddress) + "<"));
  emit box.WebsiteLink()->linkActivated(q(texts.website));
  emit box.ContactLink()->linkActivated(q(texts.contactPage));
  EXPECT_EQ(platform.OpenedUrls(),
            (std::vector<std::string>{std::string(texts.website), std::string(texts.contactPage)}));
}

TEST_F(ModalWindowsTest, BugReportWindowOpensItsFolder) {
  BugReportWindow window("/tmp/reports/BugReport-20260101-000000");
  EXPECT_EQ(window.windowTitle().toStdString(), "Send Bug Report");
  EXPECT_TRUE(window.FolderField()->isReadOnly());
  window.OpenFolderButton()->click();
  EXPECT_EQ(platform.OpenedUrls(),
            std::vector<std::string>{"/tmp/reports/BugReport-20260101-000000"});
}

TEST_F(ModalWindowsTest, BugReportWindowWithoutAFolderOffersNothingToOpen) {
  BugReportWindow window("");
  EXPECT_FALSE(window.OpenFolderButton()->isEnabled());
  window.OpenFolderButton()->click();
  EXPECT_TRUE(platform.OpenedUrls().empty());
}

}  // namespace
}  // namespace morvane
