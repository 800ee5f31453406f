// The user's notification inbox: at most 80 entries, newest first, kept in the preference
// "in_app_notifications_v1" (the signed-in account's own key; nobody's is the device's). Entries come from the
// signed-in teacher's live cloud query
// ("teacher_notifications" addressed to the account), from replies to the user's comments and
// from new posts of followed teachers. The shell supplies who is signed in and the moderation
// switches through the hooks, so the features below the shell can feed the inbox too.
#pragma once
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/json.h"
#include "platform/core/observable.h"
#include "services/in_app_notification.h"

class QWidget;

struct ActivityAlert {
  QString id;  // the cloud document id
  QString title;
  QString body;
  QString type;
  std::optional<QString> postId;
  std::optional<QString> teacherName;
};

struct LocalNotificationFields {
  QString id;
  QString title;
  QString body;
  QString type;
  QDateTime timestamp;
  std::optional<QString> targetPostId;
  std::optional<QString> teacherName;
};

struct InboxHooks {
  // New unread activity from the live query (not for the first snapshot after a start).
  std::function<void(const ActivityAlert &)> onActivityAlert;
  // The notification center's tap on an entry with a target: screen, post id, teacher, type.
  std::function<void(QWidget *, std::optional<QString>, std::optional<QString>, QString)> onActivityOpen;
  // The account whose notifications the live query reads; none without a signed-in teacher.
  std::function<std::optional<QString>()> recipientUid;
  // The user's mute switch for a cloud entry's type ("like", "comment", ...).
  std::function<bool(const QString &type)> isMuted;
  // Whether the user blocked the actor of a document or the author of a comment or post:
  // the map holds "name", "role", "uid", "deviceId", "key".
  std::function<bool(const Json &actor)> isBlocked;
  // Whether the teacher of a post blocked the user: the map holds "name", "uid", "key".
  std::function<bool(const Json &teacher)> blocksMe;
  // The signed-in user's own teacher keys (claimed and display name); a followed post of one
  // of them is the user's own and raises nothing.
  std::function<QSet<QString>()> ownTeacherKeys;
  // The moderation rule that turns a teacher's name into its key; names compare by it.
  std::function<QString(const QString &name)> teacherKey;
};

class InAppNotificationService {
 public:
  static constexpr int maxEntries = 80;
  // The newest notices of each kind the inbox reads when the account's newest notice moves:
  // comments and likes twenty each, testimonials and page likes ten, so that no kind (nor a
  // flood of one) pushes another out.
  static const std::vector<std::pair<QString, int>> &kindWindows();

  static Observable<QList<InAppNotification>> &notificationsNotifier();
  static Observable<int> &unreadCountNotifier();
  static InboxHooks &hooks();

  // Loads the stored inbox once (again after a change of account) and starts the live query. A
  // stored inbox that cannot be read is kept aside whole and the inbox starts empty.
  static QCoro::Task<> init();
  // Starts, restarts or stops the live query to follow hooks().recipientUid.
  static QCoro::Task<> syncTeacherRealtimeListener();

  static QCoro::Task<> addNotification(LocalNotificationFields fields);
  // comments: the post's comment documents, each with its "id".
  static QCoro::Task<> checkNewReplies(QList<Json> comments, QString myName, QString postId, QString postAuthorName);
  // posts: the feed's posts, each with its "id"; only the first 30 are looked at.
  static QCoro::Task<> checkFollowedTeachersPosts(QSet<QString> followedKeys, QList<Json> posts);

  static QCoro::Task<> markAsRead(QString id);
  static QCoro::Task<> markAllAsRead();
  static QCoro::Task<> deleteNotification(QString id);
  static QCoro::Task<> clearAll();
  // The moderation layer's purges: entries about a blocked user, entries about a removed post.
  static void purgeBlockedUser(const QString &blockedName, const QString &blockedRole);
  static void purgePostNotifications(const QString &postId);

  static void resetForTesting();
};
