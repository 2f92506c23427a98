// The "About Morvane" box: the icon, the product line, the "Contact" and "Website" links in blue
// (a click opens the address in the default browser), the legal and trademark notices, and OK.
#pragma once

#include <QDialog>
#include <string_view>

class QLabel;

namespace morvane {

// The addresses and texts the About box shows: this build's configuration.
struct AboutTexts {
  std::string_view productLine;
  std::string_view website;         // shown and opened under "Website"
  std::string_view supportAddress;  // shown under "Contact"
  std::string_view contactPage;     // opened by a click under "Contact"
  std::string_view legalNotice;
  std::string_view trademarkNotice;
};

const AboutTexts& DefaultAboutTexts();

class AboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit AboutBox(QWidget* parent = nullptr, const AboutTexts& texts = DefaultAboutTexts());

  QLabel* WebsiteLink() const { return website_; }
  QLabel* ContactLink() const { return contact_; }

 private:
  QLabel* website_ = nullptr;
  QLabel* contact_ = nullptr;
};

}  // namespace morvane
