#include "library_screens/library_app_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/ui/navigator.h"

LibraryAppBar libraryAppBar(const QString &title, QWidget *parent) {
  auto *bar = new QWidget(parent);
  bar->setProperty("role", "appBar");
  auto *row = new QHBoxLayout(bar);
  auto *back = new QPushButton(QStringLiteral(u"→"), bar);
  back->setObjectName(QStringLiteral("backButton"));
  back->setProperty("role", "text");
  QObject::connect(back, &QPushButton::clicked, bar, [] { Navigator::root()->pop(); });
  row->addWidget(back);
  auto *label = new QLabel(title, bar);
  label->setStyleSheet(QStringLiteral("font-weight: 800;"));
  row->addWidget(label, 1);
  return {bar, row};
}
