// A titled page standing in for a screen that is not part of this build yet.
#pragma once
#include <QWidget>

class PlaceholderPage : public QWidget {
  Q_OBJECT
 public:
  explicit PlaceholderPage(const QString &title, QWidget *parent = nullptr);
  QString title() const { return title_; }

 private:
  QString title_;
};
