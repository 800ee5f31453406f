// Centres a screen's content at a maximum width on the desktop background.
#pragma once
#include <QWidget>

class DesktopContentContainer : public QWidget {
  Q_OBJECT
 public:
  DesktopContentContainer(QWidget *content, int maxWidth, QWidget *parent = nullptr);
};
