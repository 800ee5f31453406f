#include "platform/ui/busy_view.h"

#include <QProgressBar>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

QWidget *busyView(const QString &objectName, QWidget *parent) {
  auto *view = new QWidget(parent);
  view->setObjectName(objectName);
  auto *layout = new QVBoxLayout(view);
  auto *bar = new QProgressBar(view);
  bar->setRange(0, 0);
  bar->setTextVisible(false);
  bar->setMaximumWidth(220);
  layout->addStretch(1);
  layout->addWidget(bar, 0, Qt::AlignCenter);
  layout->addStretch(1);
  return view;
}
