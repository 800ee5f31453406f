#include "library_screens/library_app_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/ui/navigator.h"

void styleAsLibraryAppBar(QWidget *bar) {
  bar->setProperty("role", "appBar");
  // Text buttons take the primary colour, which the bar itself is painted in.
  bar->setStyleSheet(QStringLiteral("QPushButton { color: white; font-size: 16px; }"));
}

LibraryAppBar libraryAppBar(const QString &title, QWidget *parent) {
  auto *bar = new QWidget(parent);
  styleAsLibraryAppBar(bar);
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
