// The notification inbox through its public operations, with a real preference store and the
// embedded cloud under the app's own access rules.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/core/clock.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/timestamp.h"
#include "platform/core/log.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "shell/notification_inbox_wiring.h"
#include "services/in_app_notification_service.h"
#include "support/cloud_outcome.h"
#include "support/cloud_seed.h"
#include "support/test_root.h"
#include "support/waits.h"

namespace {

// A notice as the store keeps it: dated by the store at `at` (ISO text).
Json cloudNotification(const QString &recipientKey, const QString &type, int likes, bool read, const QString &at) {
  // Both dates are the same, so a test orders its notices with the single `at` value. A trailing Z
  // in the text makes it UTC.
  const Json date = Timestamp::fromDateTime(QDateTime::fromString(at, Qt::ISODate)).toJson();
  // The recipient is matched by key, "uid_" followed by the account's uid, and not by a name.
  // Every notice belongs to post "p1" unless the caller replaces postId, which matters for likes,
  // as they are grouped by post.
  return Json{{"recipientKeys", Json::array({json::toStd(recipientKey)})},
              {"type", json::toStd(type)},
              {"text", "text"},
              {"postId", "p1"},
              {"likesCount", likes},
              {"isRead", read},
              {"createdAt", date},
              {"updatedAt", date},
              {"actorUid", "someone"}};
}

// Begins each test with an empty inbox and gathers log lines and alerts in its fields. Most tests
// stand in for the app's wiring by filling the service's hooks themselves.
class NotificationInboxTest : public PlatformTest {
 protected:
  void SetUp() override {
    InAppNotificationService::resetForTesting();
    logging::setSinkForTesting([this](const QString &line) { lines << line; });
  }
  void TearDown() override { InAppNotificationService::resetForTesting(); }

  // Signs out whoever is signed in, then creates the account and leaves it signed in. The access
  // rules are applied to that account, so calling this again in a test changes who is asking.
  QString signUp(const QString &email) {
    if (Cloud::auth().currentUser()) await(Cloud::auth().signOut());
    return await(Cloud::auth().createUserWithEmailAndPassword(email, QStringLiteral("secret1"))).uid;
  }
  // The hook reads `recipient` whenever it is called, so a test signs out by clearing that field.
  // Neither this nor clearing the field starts or stops any listening:
  // syncTeacherRealtimeListener() has to be called afterwards.
  void followAccount(const QString &uid) {
    recipient = uid;
    InAppNotificationService::hooks().recipientUid = [this] { return recipient; };
    InAppNotificationService::hooks().onActivityAlert = [this](const ActivityAlert &alert) { alerts << alert.id; };
  }
  // Keeps the inbox's own order, so comparing the whole list also checks that the newest comes
  // first.
  static QStringList ids() {
    QStringList out;
    for (const auto &entry : InAppNotificationService::notificationsNotifier().value()) out << entry.id;
    return out;
  }
  // Points into the notifier's current list, so the result must not be kept across a change of the
  // inbox; the tests look the entry up again each time. Null when the id is not there.
  static const InAppNotification *entry(const QString &id) {
    for (const auto &e : InAppNotificationService::notificationsNotifier().value())
      if (e.id == id) return &e;
    return nullptr;
  }
  // The flush comes first, because the reset that follows would lose values not yet written. After
  // both resets the inbox is empty until the test calls init(), which then has to read what was
  // stored.
  static void restart() {
    Preferences::flush();
    Preferences::resetForTesting();
    InAppNotificationService::resetForTesting();
  }
  // Uses the id as title and target post too, so a test needs to choose only the id and the date.
  static void addLocal(const QString &id, const QDateTime &when) {
    LocalNotificationFields fields{.id = id,
                                   .title = id,
                                   .body = QString(),
                                   .type = QStringLiteral("post"),
                                   .timestamp = when,
                                   .targetPostId = id};
    runTask(InAppNotificationService::addNotification(std::move(fields)));
  }

  // Empty means that no account is signed in.
  std::optional<QString> recipient;
  // Holds the ids of the cloud documents, such as "n2", and not those of the inbox entries, such
  // as "tn_n2".
  QStringList alerts;
  QStringList lines;
};

TEST_F(NotificationInboxTest, KeepsTheNewestEightyAcrossARestart) {
  const QDateTime base(QDate(2026, 12, 1), QTime(8, 0));
  // One entry a minute from 08:00, so old_0 is the oldest and old_79 is dated 09:19. This fills
  // the inbox to its limit, and the next one forces something out.
  for (int i = 0; i < 80; ++i) addLocal(QStringLiteral("old_%1").arg(i), base.addSecs(i * 60));
  addLocal(QStringLiteral("newest"), base.addDays(3));
  ASSERT_EQ(ids().size(), 80);
  EXPECT_EQ(ids().front(), QStringLiteral("newest"));
  EXPECT_FALSE(ids().contains(QStringLiteral("old_0"))) << "the oldest one makes room";
  EXPECT_EQ(InAppNotificationService::unreadCountNotifier().value(), 80);
  // One older than all the kept ones is the one that goes: what is shown is what a restart reads.
  addLocal(QStringLiteral("older_still"), base.addDays(-1));
  EXPECT_FALSE(ids().contains(QStringLiteral("older_still")));
  // The limit goes by date and not by arrival. The oldest kept entry is old_1, of 1 December at
  // 08:01; the late arrival is dated 30 November, so it is the one dropped and old_1 stays.
  EXPECT_TRUE(ids().contains(QStringLiteral("old_1")));

  // Marked before the restart, so that the flag too has to come from storage: 80 entries with one
  // read leave 79 unread.
  runTask(InAppNotificationService::markAsRead(QStringLiteral("newest")));
  restart();
  runTask(InAppNotificationService::init());
  EXPECT_EQ(ids().size(), 80);
  EXPECT_EQ(ids().front(), QStringLiteral("newest"));
  EXPECT_TRUE(entry(QStringLiteral("newest"))->isRead);
  EXPECT_EQ(InAppNotificationService::unreadCountNotifier().value(), 79);
  // Reads the raw preference as well, to see that the limit holds for the stored list and not only
  // for the one in memory.
  const auto stored = json::parse(*Preferences::getString(QStringLiteral("in_app_notifications_v1")));
  ASSERT_TRUE(stored && stored->is_array());
  EXPECT_EQ(stored->size(), 80u);
}

TEST_F(NotificationInboxTest, AnUnreadableStoredInboxIsKeptAsideAndTheAppStartsEmpty) {
  // The closing brace is missing, so the text does not parse as JSON at all.
  Preferences::setString(QStringLiteral("in_app_notifications_v1"), QStringLiteral("{\"not\": \"a list\""));
  // The failure must not escape init(): the task ends normally, the list is empty, the raw text is
  // copied to the aside key and the error is logged.
  runTask(InAppNotificationService::init());
  EXPECT_TRUE(ids().isEmpty());
  EXPECT_EQ(Preferences::getString(preference_aside::asideKey(QStringLiteral("in_app_notifications_v1")), QString()),
            QStringLiteral("{\"not\": \"a list\""));
  EXPECT_TRUE(lines.join('\n').contains(QStringLiteral("InAppNotificationService init error: ")));

  // Adding an entry saves the inbox under its usual key again, which is the moment when the text
  // set aside could be lost.
  addLocal(QStringLiteral("after"), Clock::now());
  EXPECT_EQ(ids(), QStringList{QStringLiteral("after")});
  EXPECT_EQ(Preferences::getString(preference_aside::asideKey(QStringLiteral("in_app_notifications_v1")), QString()),
            QStringLiteral("{\"not\": \"a list\""))
      << "a later save must not overwrite what was set aside";
}

TEST_F(NotificationInboxTest, StoredEntriesRoundTripWithTheirZonesAndDefaults) {
  InAppNotification local;
  local.id = QStringLiteral("a");
  // A local time is written without a suffix and a UTC time with "Z". Reading relies on that
  // difference to give back the same kind of time, without which the comparisons below would fail.
  local.timestamp = QDateTime(QDate(2026, 12, 15), QTime(8, 30), Qt::LocalTime);
  local.teacherName = QStringLiteral(u"أحمد");
  InAppNotification utc = local;
  utc.timestamp = QDateTime(QDate(2026, 12, 15), QTime(6, 30), Qt::UTC);
  EXPECT_EQ(local.toJson()["timestamp"], "2026-12-15T08:30:00.000");
  EXPECT_EQ(utc.toJson()["timestamp"], "2026-12-15T06:30:00.000Z");
  EXPECT_EQ(InAppNotification::fromJson(local.toJson()), local);
  EXPECT_EQ(InAppNotification::fromJson(utc.toJson()), utc);
  // An entry without a cloud document still writes the field, as null.
  EXPECT_TRUE(local.toJson()["firestoreDocId"].is_null());

  // A fixed clock makes the fallback for an unreadable time comparable; with a running one the two
  // readings of now() could differ.
  Clock::setFixedNowForTesting(QDateTime(QDate(2026, 1, 2), QTime(3, 4)));
  // Each field falls back by itself, so one bad value does not cost the entry: the bad time
  // becomes now, the missing type becomes "post", the text "true" does not count as read, and 3.9
  // is cut to 3, not rounded to 4.
  const InAppNotification sparse =
      InAppNotification::fromJson(Json{{"timestamp", "not a time"}, {"isRead", "true"}, {"likesCount", 3.9}});
  EXPECT_EQ(sparse.timestamp, Clock::now());
  EXPECT_EQ(sparse.type, QStringLiteral("post"));
  EXPECT_FALSE(sparse.isRead) << "only the boolean true reads as read";
  EXPECT_EQ(sparse.likesCount, 3);
}

TEST_F(NotificationInboxTest, TheLiveQueryFollowsTheAccountNotATakenName) {
  const QString amal = signUp(QStringLiteral("amal@b.c"));
  // A comment becomes an entry named after its document, "tn_n1". A like is named after its post
  // instead, so document like1 turns into "tn_like_p1".
  seedDocument(QStringLiteral("teacher_notifications/n1"),
               cloudNotification("uid_" + amal, "comment", 1, false, "2026-12-10T08:00:00Z"));
  seedDocument(QStringLiteral("teacher_notifications/like1"),
               cloudNotification("uid_" + amal, "like", 3, true, "2026-12-09T08:00:00Z"));
  // Written for the name "أ/ أمل": anybody could claim that name, so it reaches nobody's inbox.
  seedDocument(QStringLiteral("teacher_notifications/byName"),
               cloudNotification(QStringLiteral(u"key_أمل"), "comment", 1, false, "2026-12-11T08:00:00Z"));
  // Made on the device and backed by no document, so it must survive the sign-out at the end.
  addLocal(QStringLiteral("reply_local"), QDateTime(QDate(2026, 12, 1), QTime(8, 0)));
  followAccount(amal);
  runTask(InAppNotificationService::syncTeacherRealtimeListener());
  ASSERT_TRUE(eventually([] { return ids().size() == 3; })) << ids().join(',').toStdString();
  // Newest first across both sources: 10 December, 9 December, 1 December. The notice written for
  // the name is dated 11 December and would stand at the front if it were let in.
  EXPECT_EQ(ids(), (QStringList{"tn_n1", "tn_like_p1", "reply_local"}));
  EXPECT_TRUE(alerts.isEmpty()) << "the first snapshot fills the inbox without alerts";

  // A new comment alerts; a like whose count grows turns unread again and alerts; a read entry
  // stays read when other notices come.
  seedDocument(QStringLiteral("teacher_notifications/n2"),
               cloudNotification("uid_" + amal, "comment", 1, false, "2026-12-12T08:00:00Z"));
  // Waiting for each alert before seeding the next notice makes sure that the change has reached
  // the inbox, so later checks do not race with it.
  ASSERT_TRUE(eventually([this] { return alerts.contains("n2"); }));
  seedDocument(QStringLiteral("teacher_notifications/t1"),
               cloudNotification("uid_" + amal, "testimonial", 1, false, "2026-12-12T09:00:00Z"));
  ASSERT_TRUE(eventually([this] { return alerts.contains("t1"); }));
  seedDocument(QStringLiteral("teacher_notifications/like1"),
               cloudNotification("uid_" + amal, "like", 4, true, "2026-12-13T08:00:00Z"));
  ASSERT_TRUE(eventually([this] { return alerts.contains("like1"); }));
  // The document was written with isRead true, but its count rose from 3 to 4, and the growth
  // outweighs the flag.
  EXPECT_FALSE(entry("tn_like_p1")->isRead);
  runTask(InAppNotificationService::markAsRead(QStringLiteral("tn_like_p1")));
  // Marking an entry also writes to its document. The operator's read shows what the cloud holds,
  // whatever the signed-in account may see.
  EXPECT_TRUE(readAsOperator(QStringLiteral("teacher_notifications/like1")).data["isRead"].get<bool>());
  seedDocument(QStringLiteral("teacher_notifications/n3"),
               cloudNotification("uid_" + amal, "comment", 1, false, "2026-12-14T08:00:00Z"));
  ASSERT_TRUE(eventually([this] { return alerts.contains("n3"); }));
  // The notice n3 brings a new snapshot in which the like's count is unchanged, so the like must
  // not turn unread a second time.
  EXPECT_TRUE(entry("tn_like_p1")->isRead);
  EXPECT_EQ(entry("tn_n3")->body, QStringLiteral("\"text\""));

  // Deleting a mirrored entry deletes its document; signing out drops the mirrored entries
  // and keeps the local ones.
  runTask(InAppNotificationService::deleteNotification(QStringLiteral("tn_n2")));
  // Waited for, since the document may go a little later than the entry.
  ASSERT_TRUE(eventually([] { return !readAsOperator(QStringLiteral("teacher_notifications/n2")).exists; }));
  // With no recipient, the next sync has to stop following the account and take its entries out of
  // the inbox.
  recipient.reset();
  runTask(InAppNotificationService::syncTeacherRealtimeListener());
  EXPECT_EQ(ids(), QStringList{QStringLiteral("reply_local")});
}

// Each liker tells of its like in its own notice; the inbox shows the likes of one post as one
// entry worded with the latest likers, unread again with each new liker, read and deleted whole.
TEST_F(NotificationInboxTest, TheLikesOfOnePostAreOneEntryNamingTheLatestLikers) {
  const QString amal = signUp(QStringLiteral("amal@b.c"));
  // The document's id holds both post and liker, as in "like_p7__Sara", so each liker has a
  // separate notice while the shared postId ties them together.
  const auto liked = [&](const QString &by, const QString &at) {
    Json notice = cloudNotification("uid_" + amal, "like", 1, false, at);
    notice["postId"] = "p7";
    notice["actorName"] = json::toStd(by);
    seedDocument(QStringLiteral("teacher_notifications/like_p7__") + by, notice);
  };
  liked(QStringLiteral("Sara"), QStringLiteral("2026-12-10T08:00:00Z"));
  followAccount(amal);
  runTask(InAppNotificationService::syncTeacherRealtimeListener());
  // Later waits read fields of this entry without a null check, so the test goes on only once it
  // exists.
  ASSERT_TRUE(eventually([] { return entry("tn_like_p7") != nullptr; }));
  EXPECT_EQ(entry("tn_like_p7")->title, QStringLiteral(u"أُعجب Sara بمنشورك"));
  runTask(InAppNotificationService::markAsRead(QStringLiteral("tn_like_p7")));
  liked(QStringLiteral("Omar"), QStringLiteral("2026-12-11T08:00:00Z"));
  // Two notices with one like each add up to 2.
  ASSERT_TRUE(eventually([] { return entry("tn_like_p7")->likesCount == 2; }));
  // The later liker comes first: Omar, of 11 December, before Sara, of 10 December.
  EXPECT_EQ(entry("tn_like_p7")->title, QStringLiteral(u"أُعجب Omar وSara بمنشورك"));
  EXPECT_FALSE(entry("tn_like_p7")->isRead) << "a new liker makes it unread again";
  liked(QStringLiteral("Ali"), QStringLiteral("2026-12-12T08:00:00Z"));
  ASSERT_TRUE(eventually([] { return entry("tn_like_p7")->likesCount == 3; }));
  // With three likers only the latest is named and the rest are counted: 3 less Ali leaves "2
  // others".
  EXPECT_EQ(entry("tn_like_p7")->title, QStringLiteral(u"أُعجب Ali و2 آخرون بمنشورك"));
  EXPECT_EQ(ids().count(QStringLiteral("tn_like_p7")), 1);
  EXPECT_EQ(ids().size(), 1);

  runTask(InAppNotificationService::markAsRead(QStringLiteral("tn_like_p7")));
  // Marking the one entry has to reach the notice of every liker. If one were left unread in the
  // cloud, the post would not be read as a whole.
  for (const char *by : {"Sara", "Omar", "Ali"})
    EXPECT_TRUE(json::boolean(readAsOperator(QStringLiteral("teacher_notifications/like_p7__") + by).data, "isRead"))
        << by;
  runTask(InAppNotificationService::deleteNotification(QStringLiteral("tn_like_p7")));
  // Deleting works on the whole group in the same way; a notice left behind could bring the entry
  // back.
  for (const char *by : {"Sara", "Omar", "Ali"})
    EXPECT_TRUE(eventually([&] {
      return !readAsOperator(QStringLiteral("teacher_notifications/like_p7__") + by).exists;
    })) << by;
}

// The inbox reads the newest notices of each kind apart: a flood of likes newer than every
// comment and testimonial pushes neither out, and the likes shown are their window's newest.
TEST_F(NotificationInboxTest, AFloodOfLikesPushesNoCommentOrTestimonialOut) {
  const QString amal = signUp(QStringLiteral("amal@b.c"));
  seedDocument(QStringLiteral("teacher_notifications/c1"),
               cloudNotification("uid_" + amal, "comment", 1, false, "2026-12-01T08:00:00Z"));
  seedDocument(QStringLiteral("teacher_notifications/t1"),
               cloudNotification("uid_" + amal, "testimonial", 1, false, "2026-12-01T09:00:00Z"));
  // Taken from the service itself, so the test still fits when the limit is changed.
  int likeWindow = 0;
  for (const auto &[type, limit] : InAppNotificationService::kindWindows())
    if (type == QLatin1String("like")) likeWindow = limit;
  // Forty likes more than the window holds, so that some must fall outside it.
  const int flood = likeWindow + 40;
  // Each like is a minute newer than the one before and belongs to a post of its own; on a shared
  // post they would all merge into one entry and the window could not be seen.
  for (int i = 0; i < flood; ++i) {
    Json like =
        cloudNotification("uid_" + amal, "like", 1, false,
                          QDateTime(QDate(2026, 12, 2), QTime(8, 0), Qt::UTC).addSecs(i * 60).toString(Qt::ISODate));
    like["postId"] = json::toStd(QStringLiteral("p%1").arg(i));
    seedDocument(QStringLiteral("teacher_notifications/like_p%1__x").arg(i), like);
  }
  followAccount(amal);
  runTask(InAppNotificationService::syncTeacherRealtimeListener());
  ASSERT_TRUE(eventually([] { return entry("tn_c1") != nullptr && entry("tn_t1") != nullptr; }))
      << ids().join(',').toStdString();
  EXPECT_NE(entry(QStringLiteral("tn_like_p%1").arg(flood - 1)), nullptr) << "the newest like";
  // As flood is the window plus 40, the likes kept are p40 up to the last one. The index computed
  // here is 39, the newest like that is left out.
  EXPECT_EQ(entry(QStringLiteral("tn_like_p%1").arg(flood - likeWindow - 1)), nullptr) << "past the likes' window";
}

TEST_F(NotificationInboxTest, AnotherAccountCanNeitherReadNorChangeATeachersNotifications) {
  const QString amal = signUp(QStringLiteral("amal@b.c"));
  const QString path = QStringLiteral("teacher_notifications/n1");
  seedDocument(path, cloudNotification("uid_" + amal, "comment", 1, false, "2026-12-10T08:00:00Z"));
  // An empty code means that the call succeeded. The recipient may read the notice and change
  // isRead, but not its title.
  EXPECT_EQ(failureCode(Cloud::documents().doc(path).get()), QString());
  EXPECT_EQ(failureCode(Cloud::documents().doc(path).update(Json{{"isRead", true}})), QString());
  EXPECT_EQ(failureCode(Cloud::documents().doc(path).update(Json{{"title", "forged"}})),
            QStringLiteral("permission-denied"));

  // Creating the second account signs the first one out, so the calls below are made as a stranger
  // to the notice.
  signUp(QStringLiteral("other@b.c"));
  // Covers reading one document, changing it, removing it, listing the collection, and creating a
  // notice addressed to somebody else.
  for (const QString &code :
       {failureCode(Cloud::documents().doc(path).get()),
        failureCode(Cloud::documents().doc(path).update(Json{{"isRead", false}})),
        failureCode(Cloud::documents().doc(path).remove()),
        failureCode(Cloud::documents().collection("teacher_notifications").get()),
        failureCode(Cloud::documents()
                        .doc("teacher_notifications/new")
                        .set(cloudNotification("uid_x", "comment", 1, false, "2026-12-10T08:00:00Z")))})
    EXPECT_EQ(code, QStringLiteral("permission-denied"));
  // Makes sure that the refused removal really left the document in place.
  EXPECT_TRUE(readAsOperator(path).exists);
}

TEST_F(NotificationInboxTest, RepliesAndFollowedPostsBecomeLocalEntriesOnce) {
  // One character more than the 60 that are quoted, the shortest text that has to be cut.
  const QString longText(61, QLatin1Char('x'));
  // Only c1 counts: the spaces around " Mona " are ignored when names are compared, c2 is an
  // answer to oneself and c3 is meant for another reader.
  const QList<Json> comments{
      Json{{"id", "c1"}, {"replyToAuthor", " Mona "}, {"authorName", "Sara"}, {"text", json::toStd(longText)}},
      Json{{"id", "c2"}, {"replyToAuthor", "Mona"}, {"authorName", "Mona"}, {"text", "to myself"}},
      Json{{"id", "c3"}, {"replyToAuthor", "Huda"}, {"authorName", "Sara"}, {"text", "to another"}},
  };
  runTask(InAppNotificationService::checkNewReplies(comments, QStringLiteral("Mona"), QStringLiteral("p9"),
                                                    QStringLiteral("Ali")));
  // The same comments again: the entry's id is built from post and comment, "reply_p9_c1", so the
  // second pass recognises it and adds nothing.
  runTask(InAppNotificationService::checkNewReplies(comments, QStringLiteral("Mona"), QStringLiteral("p9"),
                                                    QStringLiteral("Ali")));
  ASSERT_EQ(ids(), QStringList{QStringLiteral("reply_p9_c1")});
  EXPECT_EQ(entry("reply_p9_c1")->title, QStringLiteral(u"رد جديد من Sara"));
  EXPECT_EQ(entry("reply_p9_c1")->body,
            QStringLiteral(u"في منشور أ/ Ali: \"") + QString(60, 'x') + QStringLiteral("...\""));

  // The poll's text is only a space and the second post has no text at all, so both need a
  // substitute wording. The third is by a teacher who is not followed.
  QList<Json> posts{
      Json{{"id", "poll1"}, {"teacherKey", "k1"}, {"teacherName", "Ali"}, {"text", " "}, {"poll", Json::object()}},
      Json{{"id", "img1"}, {"teacherKey", "k1"}, {"teacherName", "Ali"}},
      Json{{"id", "other"}, {"teacherKey", "k2"}, {"teacherName", "Omar"}, {"text", "hi"}}};
  // Thirty unrelated posts in front move poll1 to index 30, the first position that is no longer
  // looked at.
  for (int i = 0; i < 30; ++i) posts.prepend(Json{{"id", "none"}, {"teacherKey", "nobody"}});
  runTask(InAppNotificationService::checkFollowedTeachersPosts({QStringLiteral("k1")}, posts));
  EXPECT_FALSE(entry("followed_post_poll1")) << "only the first 30 posts are looked at";
  // Takes the thirty away again, so the same posts are now within reach.
  posts = posts.mid(30);
  runTask(InAppNotificationService::checkFollowedTeachersPosts({QStringLiteral("k1")}, posts));
  ASSERT_TRUE(entry("followed_post_poll1") && entry("followed_post_img1"));
  EXPECT_FALSE(entry("followed_post_other"));
  // Blank text counts as none, so a poll is announced as a new poll and a post without one as a
  // new note or picture.
  EXPECT_EQ(entry("followed_post_poll1")->body, QStringLiteral(u"استطلاع رأي جديد"));
  EXPECT_EQ(entry("followed_post_poll1")->type, QStringLiteral("poll"));
  EXPECT_EQ(entry("followed_post_img1")->body, QStringLiteral(u"مذكرة أو صورة جديدة"));
}

TEST_F(NotificationInboxTest, FollowedPostsSkipTheUsersOwnPostsAndTeachersWhoBlockedThem) {
  const QString me = signUp(QStringLiteral("mona@b.c"));
  InAppNotificationService::hooks().ownTeacherKeys = [] { return QSet<QString>{QStringLiteral("mine")}; };
  // The hook receives the teacher as JSON and goes by the key, so a block can apply to a post
  // whatever name it shows.
  InAppNotificationService::hooks().blocksMe = [](const Json &teacher) {
    return json::string(teacher, "key") == "blocker";
  };
  // One post for each reason to skip: "own" carries the signed-in uid although its key is not
  // among the user's own, "ownByKey" has no author uid and is recognised by its key alone, and
  // "blocked" is by a teacher who blocks the user. Only "plain" may get through.
  const QList<Json> posts{
      Json{{"id", "own"},
           {"teacherKey", "k1"},
           {"teacherName", "Mona"},
           {"authorUid", json::toStd(me)},
           {"text", "mine"}},
      Json{{"id", "ownByKey"}, {"teacherKey", "mine"}, {"teacherName", "Mona"}, {"text", "no account named"}},
      Json{
          {"id", "blocked"}, {"teacherKey", "blocker"}, {"teacherName", "Omar"}, {"authorUid", "omar"}, {"text", "hi"}},
      // Written without a poll: the composer stores the field as null.
      Json{{"id", "plain"},
           {"teacherKey", "k1"},
           {"teacherName", "Ali"},
           {"authorUid", "ali"},
           {"text", ""},
           {"poll", nullptr}},
  };
  // All three keys are followed, so a missing entry cannot be explained by the teacher not being
  // followed.
  runTask(InAppNotificationService::checkFollowedTeachersPosts({"k1", "mine", "blocker"}, posts));
  ASSERT_EQ(ids(), QStringList{QStringLiteral("followed_post_plain")});
  // A poll field holding null counts as no poll; testing only for the presence of the field would
  // give "poll" here.
  EXPECT_EQ(entry("followed_post_plain")->type, QStringLiteral("post"));
  EXPECT_EQ(entry("followed_post_plain")->body, QStringLiteral(u"مذكرة أو صورة جديدة"));
}

TEST_F(NotificationInboxTest, ABlockPurgeMatchesTeacherNamesByTheirKey) {
  // Uses the app's own wiring, where the tests above fill the hooks by hand.
  runTask(startNotificationInbox());
  const QDateTime when(QDate(2026, 12, 1), QTime(8, 0));
  // The first name has a title in front and the second is spelled with a bare alef; both share one
  // key with the name purged below. The third is a different name and has to stay.
  const struct {
    const char *id;
    QString teacher;
  } entries[] = {{"titled", QStringLiteral(u"أ/ أحمد")},
                 {"plain", QStringLiteral(u"احمد")},
                 {"other", QStringLiteral(u"أ/ محمود")}};
  for (const auto &e : entries) {
    LocalNotificationFields fields{.id = e.id,
                                   .title = e.id,
                                   .body = QString(),
                                   .type = QStringLiteral("post"),
                                   .timestamp = when,
                                   .targetPostId = QString::fromLatin1(e.id),
                                   .teacherName = e.teacher};
    runTask(InAppNotificationService::addNotification(std::move(fields)));
  }
  // Neither stored name is spelled exactly like the one given here, so a plain text comparison
  // would remove nothing.
  InAppNotificationService::purgeBlockedUser(QStringLiteral(u"أحمد"), QStringLiteral("teacher"));
  EXPECT_EQ(ids(), QStringList{QStringLiteral("other")});
}

}  // namespace
