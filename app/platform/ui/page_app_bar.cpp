#include "platform/ui/page_app_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "platform/ui/navigator.h"

PageAppBar::PageAppBar(const QString &title, QWidget *parent) : QWidget(parent) {
  setProperty("role", QStringLiteral("appBar"));
  setAttribute(Qt::WA_StyledBackground);
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(12, 8, 12, 8);
  auto *back = new QToolButton(this);
  back->setObjectName(QStringLiteral("backButton"));
  back->setText(QStringLiteral(u"→"));
  back->setToolTip(QStringLiteral(u"رجوع"));
  back->setAccessibleName(QStringLiteral(u"رجوع"));
  back->setAutoRaise(true);
  back->setStyleSheet(QStringLiteral("color: white; font-size: 18px;"));
  connect(back, &QToolButton::clicked, this, [this] {
    // Only the screen this bar sits on is closed, and only while it is the one on top.
    Navigator *nav = Navigator::root();
    if (nav && nav->current() && nav->current()->isAncestorOf(this)) nav->pop();
  });
  row_->addWidget(back);
  auto *heading = new QLabel(title, this);
  heading->setObjectName(QStringLiteral("pageTitle"));
  heading->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 900;"));
  row_->addWidget(heading, 1);
}

QToolButton *PageAppBar::addAction(const QString &icon, const QString &tooltip, const QString &objectName) {
  auto *button = new QToolButton(this);
  button->setObjectName(objectName);
  button->setText(icon);
  button->setToolTip(tooltip);
  button->setAutoRaise(true);
  button->setStyleSheet(QStringLiteral("QToolButton { color: white; font-size: 17px; background: transparent; border: none; padding: 0 6px; }"
                                       " QToolButton::menu-indicator { image: none; width: 0; }"));
  row_->addWidget(button);
  return button;
}
