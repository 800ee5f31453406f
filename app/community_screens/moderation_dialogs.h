// The moderation sheets and dialogs of the community: reporting, blocking, unlocking a
// passcode post and the interaction-notification switches.
#pragma once
#include <QCoroTask>
#include <QString>
#include <functional>

#include "community/blocked_user_entry.h"
#include "community/community_post.h"
#include "community/feed_local_state.h"

class QWidget;

class ReportDialog {
 public:
  using Submit = std::function<QCoro::Task<ReportOutcome>(QString reason, QString notes)>;
  static const QStringList &reasons();
  // True when the item was reported: sent to the reviewers (and thanked for), or, when the
  // report could not go, hidden on this device with a word that it was not sent.
  static QCoro::Task<bool> show(QWidget *context, QString title, QString targetLine, Submit submit);
};

// The block dialog over TeacherModerationService::blockUser; true when the block was stored.
QCoro::Task<bool> showBlockUserDialog(QWidget *context, CommunityUserRef target);

class PasscodeUnlockDialog {
 public:
  // True when the typed code opened the post on this device.
  static QCoro::Task<bool> show(QWidget *context, CommunityPost post);
};

class TeacherNotificationPrefsSheet {
 public:
  static void show(QWidget *context);
};
