// The bell with the unread badge; a click opens the notification center.
#pragma once
#include <QColor>
#include <QToolButton>

class QLabel;

class NotificationBellButton : public QToolButton {
  Q_OBJECT
 public:
  NotificationBellButton(const QColor &iconColor, int iconSize, QWidget *parent = nullptr);
  // The badge text: empty below 1, the count below 100, "99+" from 100 on.
  static QString badgeText(int unread);
  QString shownBadge() const;

 protected:
  void resizeEvent(QResizeEvent *event) override;

 private:
  void refresh();

  QLabel *badge_ = nullptr;
  QColor iconColor_;
  int iconSize_ = 0;
};
