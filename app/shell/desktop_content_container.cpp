#include "shell/desktop_content_container.h"

#include <QHBoxLayout>

DesktopContentContainer::DesktopContentContainer(QWidget *content, int maxWidth, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("desktopContentContainer"));
  // Painted by the theme's style sheet in its canvas colour.
  setAttribute(Qt::WA_StyledBackground);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch();
  content->setParent(this);
  content->setMaximumWidth(maxWidth);
  row->addWidget(content, 100);
  row->addStretch();
}

#include "moc_desktop_content_container.cpp"
