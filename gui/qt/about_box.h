// The "About Morvane" box: the icon, the product line, the "Contact" and "Website" links in blue
// (a click opens the address in the default browser), the legal and trademark notices, and OK.
#pragma once

#include <QDialog>
#include <string_view>

#include "support/about_texts.h"

class QLabel;

namespace morvane {

// The addresses and texts of this build.
inline const AboutTexts& DefaultAboutTexts() {
  return kAboutTexts;
}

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
