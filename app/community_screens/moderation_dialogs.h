// The moderation sheets and dialogs of the community: reporting, blocking, unlocking a
// passcode post and the interaction-notification switches.
#pragma once
#include <QCoroTask>
#include <QString>
#include <functional>

#include "community/blocked_user_entry.h"
#include "community/community_post.h"

class QWidget;

class ReportDialog {
 public:
  using Submit = std::function<QCoro::Task<bool>(QString reason, QString notes)>;
  static const QStringList &reasons();
  // True when a report was sent and the submit action answered true.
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
