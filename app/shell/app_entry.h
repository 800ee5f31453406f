// The application's entry point: the runner calls it once with the main window, after it
// has installed the platform services. The app takes no command-line options.
#pragma once
#include <QStringList>

class QMainWindow;

void runApplication(QMainWindow &window, const QStringList &arguments);
