// The signed-in teacher's blocked users: search, role filters and unblocking, with a shortcut
// to the interaction-notification switches.
#pragma once
#include <QWidget>

class QVBoxLayout;

class BlockedUsersSheet : public QWidget {
  Q_OBJECT
 public:
  BlockedUsersSheet();
  static void show(QWidget *context);

 private:
  void rebuild();
  QVBoxLayout *body_ = nullptr;
  QString role_ = QStringLiteral("all");
  QString search_;
};
