#include "gui/qt/about_box.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "gui/qt/qt_icons.h"
#include "platform/port.h"
#include "support/about_texts.h"

namespace morvane {
namespace {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A centred blue link that shows `shown` and opens `target` through the port when clicked.
QLabel* MakeLink(std::string_view shown, std::string_view target) {
  auto* link =
      new QLabel(QStringLiteral("<a href=\"%1\" style=\"color:#0000ff\">%2</a>")
                     .arg(ToQString(target).toHtmlEscaped(), ToQString(shown).toHtmlEscaped()));
  link->setAlignment(Qt::AlignCenter);
  link->setTextFormat(Qt::RichText);
  link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  link->setOpenExternalLinks(false);
  link->setCursor(Qt::PointingHandCursor);
  QObject::connect(link, &QLabel::linkActivated, link,
                   [](const QString& url) { Port().OpenUrl(url.toStdString()); });
  return link;
}

QLabel* MakeNotice(std::string_view text) {
  auto* notice = new QLabel(ToQString(text));
  notice->setWordWrap(true);
  notice->setFixedWidth(400);
  QFont font = notice->font();
  font.setPixelSize(11);
  font.setWeight(QFont::ExtraLight);
  notice->setFont(font);
  return notice;
}

}  // namespace

AboutBox::AboutBox(QWidget* parent, const AboutTexts& texts) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About Morvane"));
  const QIcon icon = AppIcon(kMainIconId);
  setWindowIcon(icon);

  auto* iconLabel = new QLabel;
  iconLabel->setPixmap(icon.pixmap(32, 32));
  iconLabel->setAlignment(Qt::AlignTop);
  auto* product = new QLabel(ToQString(texts.productLine));
  QFont bold = product->font();
  bold.setBold(true);
  product->setFont(bold);
  auto* headline = new QHBoxLayout;
  headline->addWidget(iconLabel);
  headline->addSpacing(8);
  headline->addWidget(product, 1);

  auto* contactCaption = new QLabel(QStringLiteral("Contact"));
  contactCaption->setAlignment(Qt::AlignCenter);
  auto* websiteCaption = new QLabel(QStringLiteral("Website"));
  websiteCaption->setAlignment(Qt::AlignCenter);
  contact_ = MakeLink(texts.supportAddress, texts.contactPage);
  website_ = MakeLink(texts.website, texts.website);
  auto* links = new QGridLayout;
  links->addWidget(contactCaption, 0, 0);
  links->addWidget(contact_, 1, 0);
  links->addWidget(websiteCaption, 0, 1);
  links->addWidget(website_, 1, 1);
  links->setHorizontalSpacing(24);

  auto* ok = new QPushButton(QStringLiteral("OK"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(headline);
  layout->addSpacing(6);
  layout->addLayout(links);
  layout->addSpacing(6);
  layout->addWidget(MakeNotice(texts.legalNotice));
  layout->addWidget(MakeNotice(texts.trademarkNotice));
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace morvane
