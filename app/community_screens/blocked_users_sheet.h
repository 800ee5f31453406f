// The signed-in teacher's blocked users: search, role filters and unblocking, with a shortcut
// to the interaction-notification switches.
#pragma once
#include <QWidget>
#include <optional>

#include "services/community_role.h"

class QVBoxLayout;

class BlockedUsersSheet : public QWidget {
  Q_OBJECT
 public:
  BlockedUsersSheet();
  static void show(QWidget *context);

 private:
  void rebuild();
  QVBoxLayout *body_ = nullptr;
  std::optional<CommunityRole> role_;  // none: every role
  QString search_;
};
