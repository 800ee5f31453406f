#include "library_screens/library_app_bar.h"

#include "platform/ui/page_app_bar.h"

void styleAsLibraryAppBar(QWidget *bar) {
  bar->setProperty("role", "appBar");
  // Text buttons take the primary colour, which the bar itself is painted in.
  bar->setStyleSheet(QStringLiteral("QPushButton { color: white; font-size: 16px; }"));
}

LibraryAppBar libraryAppBar(const QString &title, QWidget *parent) {
  auto *bar = new PageAppBar(title, parent);
  styleAsLibraryAppBar(bar);
  return {bar, bar->row()};
}
