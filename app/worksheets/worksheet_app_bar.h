// The top bar of a worksheet screen: its title in white on the screen's accent colour and a
// few icon actions at the far end.
#pragma once
#include <QColor>
#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;
class QHBoxLayout;

class WorksheetAppBar : public QWidget {
 public:
  WorksheetAppBar(const QString &title, QWidget *parent = nullptr);
  QToolButton *addAction(const QString &objectName, const QString &icon, const QString &tooltip,
                         std::function<void()> action);
  void setAccent(const QColor &accent);
  QColor accent() const { return accent_; }

 private:
  QHBoxLayout *row_;
  QColor accent_;
};
