// What an idle open client costs the online service: the document reads it bills in an hour in
// which nothing changes, for each live list the app keeps open (the feed, the notification
// inbox, a post's comments, the blocks, an exam's leaderboard, the teacher's material, a
// teacher's counters), over the tests' fake of the online service with its billing. The hour is
// run a hundred times faster: the polling waits (10 s doubling to 120 s) are a hundredth, so
// the polls of an hour come in 36 s. Prints one line per list: the billed reads of the hour.
#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "community/community_post.h"
#include "community/teacher_moderation_service.h"
#include "community_screens/post_comments_sheet.h"
#include "community_screens/teachers_community_feed_page.h"
#include "online_exams/online_exam_service.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/cloud/timestamp.h"
#include "platform/core/folders.h"
#include "platform/core/platform_services.h"
#include "services/in_app_notification_service.h"
#include "shell/app_access_rules.h"
#include "support/fake_firebase.h"
#include "support/open_rules.h"
#include "teacher_accounts/teacher_stats_service.h"
#include "teacher_accounts/teacher_submission_service.h"

namespace {
constexpr int kSpeedUp = 100;
constexpr int kHourMs = 3600 * 1000 / kSpeedUp;

template <typename T>
T await(QCoro::Task<T> &&task) {
  return QCoro::waitFor(std::move(task));
}
void await(QCoro::Task<> &&task) { QCoro::waitFor(std::move(task)); }

void runEventsFor(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

Json storeTime(int minutesAgo) { return Timestamp::fromMicros(1765780200000000LL - minutesAgo * 60000000LL).toJson(); }

// What another account wrote before the hour: posts of both kinds of date, comments, notices,
// blocks, attempts, material and counters.
void seed(FakeFirebase &fake, const QString &uid) {
  std::vector<std::pair<QString, Json>> documents;
  for (int i = 0; i < 200; ++i) {
    documents.emplace_back(QStringLiteral("teachers_posts/p%1").arg(i, 3, 10, QLatin1Char('0')),
                           Json{{"authorUid", "other"},
                                {"teacherKey", "teacher " + std::to_string(i % 9)},
                                {"teacherName", "Teacher " + std::to_string(i % 9)},
                                {"text", "Revision tip " + std::to_string(i)},
                                {"targetAudience", "public"},
                                {"likes", i % 7},
                                {"commentsCount", i == 0 ? 30 : 0},
                                // A tenth dated by text, as older versions wrote them.
                                {"createdAt", i % 10 == 9 ? Json("2025-11-01T08:00:00.000") : storeTime(i)}});
  }
  for (int i = 0; i < 30; ++i) {
    documents.emplace_back(QStringLiteral("teachers_posts/p000/comments/c%1").arg(i),
                           Json{{"text", "Thanks " + std::to_string(i)}, {"createdAt", storeTime(i)}});
  }
  const std::string key = json::toStd(QStringLiteral("uid_") + uid);
  for (int i = 0; i < 40; ++i) {
    documents.emplace_back(QStringLiteral("teacher_notifications/n%1").arg(i), Json{{"recipientKeys", {key}},
                                                                                    {"type", "like"},
                                                                                    {"postId", "p001"},
                                                                                    {"read", false},
                                                                                    {"createdAt", storeTime(i)}});
  }
  for (int i = 0; i < 5; ++i) {
    documents.emplace_back(QStringLiteral("teacher_blocks/mine%1").arg(i),
                           Json{{"teacherUid", json::toStd(uid)}, {"blockedKey", "key_someone" + std::to_string(i)}});
    documents.emplace_back(QStringLiteral("teacher_blocks/theirs%1").arg(i),
                           Json{{"teacherUid", "other" + std::to_string(i)}, {"blockedKey", key}});
  }
  documents.emplace_back(QStringLiteral("online_exams/e1"),
                         Json{{"teacherUid", json::toStd(uid)}, {"title", "Unit 3"}});
  for (int i = 0; i < 120; ++i) {
    documents.emplace_back(
        QStringLiteral("online_exams/e1/submissions/uid_s%1").arg(i),
        Json{{"actorKey", "uid_s" + std::to_string(i)}, {"examId", "e1"}, {"answers", Json::object()}});
  }
  for (int i = 0; i < 6; ++i) {
    documents.emplace_back(QStringLiteral("submissions/m%1").arg(i),
                           Json{{"uid", json::toStd(uid)}, {"status", "pending"}, {"title", "Booklet"}});
  }
  documents.emplace_back(QStringLiteral("teacher_stats/mona"), Json{{"followers", 12}, {"likes", 40}});
  fake.writeDirectly(documents);
}

struct List {
  const char *name;
  std::vector<QString> targets;  // the documents and collections its reads bill
};

int readsOf(const QHash<QString, int> &billed, const List &list) {
  int reads = 0;
  for (const QString &target : list.targets) reads += billed.value(target);
  return reads;
}
}  // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir root;
  Folders::setRootForTesting(root.path());
  FakeFirebase fake;
  CloudOptions options = fake.options();
  options.pollIntervalMs = 10000 / kSpeedUp;
  options.pollMaxIntervalMs = 120000 / kSpeedUp;
  const std::shared_ptr<CloudApp> online = CloudApp::initialize(options);
  PlatformServices services;
  services.cloudCore = online;
  services.cloudDatabase = online->documents();
  services.cloudAuth = online->auth();
  services.cloudStorage = online->files();
  Platform::install(services);
  installAppAccessRules();
  const QString uid =
      await(Cloud::auth().createUserWithEmailAndPassword(QStringLiteral("mona@school.eg"), QStringLiteral("secret1")))
          .uid;
  // The seed is other accounts' writing: it goes past the app's rules.
  CloudRules::install(openRulesForTesting());
  seed(fake, uid);
  installAppAccessRules();

  // Every live list open at once, as a teacher's session has them.
  TeachersCommunityFeedPage feed(FeedPageOptions{});
  feed.resize(900, 1200);
  feed.show();
  PostCommentsSheet comments(CommunityPost::fromJson(Json{{"text", "Revision tip 0"}}, QStringLiteral("p000")));
  InAppNotificationService::hooks().recipientUid = [uid] { return std::optional<QString>(uid); };
  await(InAppNotificationService::syncTeacherRealtimeListener());
  await(TeacherModerationService::init());
  QObject context;
  OnlineExamData exam;
  exam.id = QStringLiteral("e1");
  ListenerRegistration leaderboard = OnlineExamService::streamLeaderboard(
      exam, &context, [](const QList<OnlineExamSubmission> &) {}, [](const CloudError &) {});
  ListenerRegistration material =
      TeacherSubmissionService::streamMySubmissions(&context, [](const QList<TeacherSubmission> &) {});
  ListenerRegistration counters = TeacherStatsService::watchStats(
      QStringLiteral("mona"), &context, [](const TeacherStats &) {}, [](const QString &) {});
  // The first reads of every list, and what opening the screens reads once, are not idle.
  runEventsFor(2000);
  const QHash<QString, int> opened = fake.billedReadsByTarget();
  runEventsFor(kHourMs);
  QHash<QString, int> hour = fake.billedReadsByTarget();
  for (auto it = opened.begin(); it != opened.end(); ++it) hour[it.key()] -= it.value();

  // The reads of a mark bill its shards.
  const auto mark = [](const char *id) { return QStringLiteral("change_marks/%1/shards").arg(QLatin1String(id)); };
  const std::vector<List> lists = {
      {"the feed (two live queries of 35)", {"teachers_posts", mark("teachers_posts")}},
      {"a post's comments (30)", {"teachers_posts/p000/comments", mark("teachers_posts~p000~comments")}},
      {"the notification inbox (40 likes; per kind, the newest)",
       {"teacher_notifications", mark("teacher_notifications")}},
      {"the blocks: by the teacher (5) and of the teacher (5)", {"teacher_blocks", mark("teacher_blocks")}},
      {"an exam's leaderboard (120 attempts)", {"online_exams/e1/submissions", mark("online_exams~e1~submissions")}},
      {"the teacher's material (6)", {"submissions", mark("submissions")}},
      {"a teacher's counters (one document)", {"teacher_stats/mona"}},
  };
  std::printf("billed document reads in an idle hour, each live list (polls: 10 s doubling to 120 s)\n");
  int total = 0;
  for (const List &list : lists) {
    const int reads = readsOf(hour, list);
    total += reads;
    std::printf("  %-58s %6d\n", list.name, reads);
  }
  std::printf("  %-58s %6d\n", "all of them", total);
  leaderboard.remove();
  material.remove();
  counters.remove();
  Cloud::resetForTesting();
  return 0;
}
