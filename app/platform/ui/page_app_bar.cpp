#include "platform/ui/page_app_bar.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/one_line_label.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/style_role.h"

namespace {
Qt::Alignment readingSide() {
  return (QGuiApplication::layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute |
         Qt::AlignVCenter;
}
}  // namespace

PageBarBadge::PageBarBadge(QWidget *parent) : QLabel(parent) { setStyleRole(this, StyleRole::barBadge); }

void PageBarBadge::setAlert(bool alert) {
  if (alert == isAlert()) return;
  setProperty("alert", alert);
  // A rule that reads a property follows its change only when the widget is polished again.
  style()->unpolish(this);
  style()->polish(this);
}

bool PageBarBadge::isAlert() const { return property("alert").toBool(); }

PageAppBar::PageAppBar(const QString &title, QWidget *parent, Back back) : QWidget(parent) {
  setStyleRole(this, StyleRole::appBar);
  setAttribute(Qt::WA_StyledBackground);
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(12, 8, 12, 8);
  if (back == Back::button) {
    auto *button = new QToolButton(this);
    button->setObjectName(QStringLiteral("backButton"));
    button->setText(QStringLiteral(u"→"));
    button->setToolTip(QStringLiteral(u"رجوع"));
    button->setAccessibleName(QStringLiteral(u"رجوع"));
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, [this] {
      // Only the screen this bar sits on is closed, and only while it is the one on top.
      Navigator *nav = Navigator::root();
      if (nav && nav->current() && nav->current()->isAncestorOf(this)) nav->goBack();
    });
    row_->addWidget(button);
  }
  titles_ = new QVBoxLayout;
  titles_->setSpacing(0);
  // A long title (a file's name) is cut with an ellipsis and kept whole as its tooltip.
  title_ = new OneLineLabel(title, this);
  title_->setObjectName(QStringLiteral("pageTitle"));
  // A title starts on the reading side whatever its script (a teacher's English name too).
  title_->setAlignment(readingSide());
  titles_->addWidget(title_);
  row_->addLayout(titles_, 1);
}

QToolButton *PageAppBar::addAction(const QString &icon, const QString &tooltip, const QString &objectName) {
  auto *button = new QToolButton(this);
  button->setObjectName(objectName);
  button->setText(icon);
  button->setToolTip(tooltip);
  button->setAccessibleName(tooltip);
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  row_->addWidget(button);
  return button;
}

QToolButton *PageAppBar::addIconAction(const QString &iconName, const QString &tooltip, const QString &objectName) {
  QToolButton *button = addAction({}, tooltip, objectName);
  button->setIcon(Icons::icon(iconName, AppTheme::current().onBrand));
  button->setIconSize({22, 22});
  return button;
}

PageBarBadge *PageAppBar::addBadge(const QString &objectName) {
  auto *badge = new PageBarBadge(this);
  badge->setObjectName(objectName);
  badge->hide();
  row_->addWidget(badge);
  return badge;
}

QLabel *PageAppBar::setSubtitle(const QString &text) {
  if (!subtitle_) {
    subtitle_ = new OneLineLabel(QString(), this);
    subtitle_->setObjectName(QStringLiteral("pageSubtitle"));
    subtitle_->setAlignment(readingSide());
    titles_->addWidget(subtitle_);
  }
  subtitle_->setText(text);
  return subtitle_;
}

void PageAppBar::setSubtitleLabel(QLabel *label) {
  delete subtitle_;
  subtitle_ = label;
  label->setParent(this);
  label->setObjectName(QStringLiteral("pageSubtitle"));
  titles_->addWidget(label);
}

void PageAppBar::setFill(const QColor &fill) {
  if (fill == fill_ && fill.isValid() != styleSheet().isEmpty()) return;  // unchanged: no restyle
  fill_ = fill;
  // The bar's own sheet wins over the application's role rule. Its title is white in both
  // modes: a light accent is deepened until the title reads on it.
  setStyleSheet(fill.isValid()
                    ? QStringLiteral("PageAppBar { background: %1; }").arg(styleSheetColor(fillUnder(Qt::white, fill)))
                    : QString());
}

#include "moc_page_app_bar.cpp"
