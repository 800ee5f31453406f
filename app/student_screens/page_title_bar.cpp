/*
 * Builds the top strip of a page once, in the constructor: a back button, then the title stretched
 * over the remaining width. A click pops the root navigator and does nothing when there is no
 * root.
 */
#include "student_screens/page_title_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "platform/ui/navigator.h"

PageTitleBar::PageTitleBar(const QString &title, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pageTitleBar"));
  setProperty("role", QStringLiteral("appBar"));
  // A QWidget subclass does not paint its style sheet background without this attribute.
  setAttribute(Qt::WA_StyledBackground);
  auto *row = new QHBoxLayout(this);
  auto *back = new QToolButton(this);
  back->setObjectName(QStringLiteral("backButton"));
  back->setText(QStringLiteral("→"));
  back->setAccessibleName(QStringLiteral(u"رجوع"));
  back->setAutoRaise(true);
  connect(back, &QToolButton::clicked, this, [] {
    if (Navigator *navigator = Navigator::root()) navigator->pop();
  });
  row->addWidget(back);
  auto *label = new QLabel(title, this);
  label->setObjectName(QStringLiteral("pageTitle"));
  label->setStyleSheet(QStringLiteral("font-size:17px;font-weight:800"));
  row->addWidget(label, 1);
}
