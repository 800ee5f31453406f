#include "shell/app_entry.h"

#include <QApplication>
#include <QMainWindow>
#include <QWidget>

void runApplication(QMainWindow &window, const QStringList &arguments) {
  Q_UNUSED(arguments);
  QApplication::setLayoutDirection(Qt::RightToLeft);
  if (!window.centralWidget()) window.setCentralWidget(new QWidget(&window));
}
