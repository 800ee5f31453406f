// The title bar of a full page pushed on the root navigator: a back button and the title.
#pragma once
#include <QWidget>

class PageTitleBar : public QWidget {
  Q_OBJECT
 public:
  explicit PageTitleBar(const QString &title, QWidget *parent = nullptr);
};
