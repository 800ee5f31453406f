// What the app's screens cost the online service, over the fake with its billing: opening a
// screen reads each document it shows once, and while nothing changes its live lists read only
// their change marks (the feed, the notification inbox, a live exam's results); the groups read
// nothing from the cloud at all.
#include <gtest/gtest.h>

#include <memory>

#include "community/teacher_moderation_service.h"
#include "community_screens/teachers_community_feed_page.h"
#include "online_exam_screens/online_exam_results_view.h"
#include "online_exams/online_exam_service.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/cloud/timestamp.h"
#include "platform/core/platform_services.h"
#include "services/in_app_notification_service.h"
#include "shell/app_access_rules.h"
#include "support/cloud_outcome.h"
#include "support/cloud_seed.h"
#include "support/fake_firebase.h"
#include "support/open_rules.h"
#include "support/test_root.h"
#include "support/waits.h"
#include "teacher_groups_screens/teacher_groups_page.h"
#include "teacher_groups_screens/teacher_groups_page_state.h"

namespace {

// Counts back from a fixed moment, so the order of the documents does not depend on when the test
// runs. One minute is 60,000,000 microseconds: storeTime(3) lies 180,000,000 before storeTime(0),
// and a higher index means an older document.
Json storeTime(int minutesAgo) { return Timestamp::fromMicros(1765780200000000LL - minutesAgo * 60000000LL).toJson(); }

// Puts the cloud fake behind the platform's services and signs one account in, so that screens run
// as they do in the app while the fake counts the reads billed to each target.
class ScreenReadsTest : public PlatformTest {
 protected:
  void SetUp() override {
    CloudOptions options = fake_.options();
    // With both bounds equal the polling interval cannot grow while a list is idle, and the twenty
    // mark reads awaited below come quickly.
    options.pollIntervalMs = options.pollMaxIntervalMs = 10;
    app_ = CloudApp::initialize(options);
    // Starts from the services already installed and replaces only the cloud ones, so the others
    // stay as the base fixture set them.
    PlatformServices services = Platform::services();
    services.cloudCore = app_;
    services.cloudDatabase = app_->documents();
    services.cloudAuth = app_->auth();
    services.cloudStorage = app_->files();
    Platform::install(services);
    uid_ =
        await(Cloud::auth().createUserWithEmailAndPassword(QStringLiteral("mona@school.eg"), QStringLiteral("secret1")))
            .uid;
  }
  void TearDown() override {
    // The services the screens started stop before the fake they read goes.
    InAppNotificationService::resetForTesting();
    TeacherModerationService::resetForTesting();
  }

  // Other accounts' writing, past the app's rules.
  void seed(const std::vector<std::pair<QString, Json>> &documents) {
    // Rules are installed for the whole process. The open ones last just for this write; the app's
    // own rules go back before a screen opens, so the reads under test are made under them.
    CloudRules::install(openRulesForTesting());
    fake_.writeDirectly(documents);
    installAppAccessRules();
  }
  // A target that has not been billed yet counts as 0.
  int billed(const QString &target) const { return fake_.billedReadsByTarget().value(target); }

  // Opening reads each of the documents once; then, idle, the list reads its mark again and
  // again and nothing else.
  void expectReadOnceThenOnlyTheMark(const QString &documents, const QString &mark, int shown,
                                     const std::function<std::shared_ptr<void>()> &open, int besides = 0) {
    SCOPED_TRACE(documents.toStdString());
    const int documentsBefore = billed(documents);
    const int marksBefore = billed(mark);
    // Holding the pointer keeps the screen open until this helper returns. It may be null when
    // what was opened belongs to a static service.
    const std::shared_ptr<void> screen = open();
    // Waits for at least the expected number, since the documents may arrive over several polls.
    // The exact count is compared only after the idle period, so that a late second read of the
    // list is caught too.
    ASSERT_TRUE(eventually([&] { return billed(documents) - documentsBefore >= shown + besides; }));
    ASSERT_TRUE(eventually([&] { return billed(mark) - marksBefore >= 20; }));
    // For example, 20 posts with nothing besides must still be 20 after twenty reads of the mark;
    // a list that loaded itself again would show 40.
    EXPECT_EQ(billed(documents) - documentsBefore, shown + besides);
  }

  // Declared before the app that is built on its options, so it is destroyed after it.
  FakeFirebase fake_;
  std::shared_ptr<CloudApp> app_;
  QString uid_;
};

TEST_F(ScreenReadsTest, AScreensListIsReadOnceWhenItOpensAndOnlyItsMarkWhileIdle) {
  std::vector<std::pair<QString, Json>> documents;
  for (int i = 0; i < 20; ++i) {
    // Two digits with a leading zero give p00 to p19, and p01 is the post the notifications below
    // refer to. The posts dated by text are p04, p09, p14 and p19; the feed has to read them along
    // with those that carry a store time.
    documents.emplace_back(QStringLiteral("teachers_posts/p%1").arg(i, 2, 10, QLatin1Char('0')),
                           Json{{"authorUid", "other"},
                                {"teacherKey", "teacher"},
                                {"teacherName", "Teacher"},
                                {"text", "Revision tip " + std::to_string(i)},
                                {"targetAudience", "public"},
                                // A fifth dated by text, as older versions wrote them.
                                {"createdAt", i % 5 == 4 ? Json("2025-11-01T08:00:00.000") : storeTime(i)}});
  }
  // The notices are addressed to the signed-in account by this key, its uid behind a "uid_"
  // prefix.
  const std::string key = json::toStd(QStringLiteral("uid_") + uid_);
  for (int i = 0; i < 12; ++i) {
    documents.emplace_back(QStringLiteral("teacher_notifications/n%1").arg(i), Json{{"recipientKeys", {key}},
                                                                                    {"type", "like"},
                                                                                    {"postId", "p01"},
                                                                                    {"read", false},
                                                                                    {"createdAt", storeTime(i)}});
  }
  seed(documents);

  expectReadOnceThenOnlyTheMark(QStringLiteral("teachers_posts"), QStringLiteral("change_marks/teachers_posts/shards"),
                                20, [] {
                                  auto feed = std::make_shared<TeachersCommunityFeedPage>(FeedPageOptions{});
                                  feed->show();
                                  return feed;
                                });
  // The expected total is 12 + 1 + 3 = 16 reads billed to the notifications.
  expectReadOnceThenOnlyTheMark(
      QStringLiteral("teacher_notifications"), QStringLiteral("change_marks/teacher_notifications/shards"), 12,
      [this] {
        // The uid is copied into the hook, which the static service keeps, so the hook does not
        // depend on the fixture object.
        InAppNotificationService::hooks().recipientUid = [uid = uid_] { return std::optional<QString>(uid); };
        await(InAppNotificationService::syncTeacherRealtimeListener());
        // There is no screen to hold: the listener lives in the service and runs until TearDown
        // resets it.
        return std::shared_ptr<void>();
      },
      // Besides: the newest notice, which the live list watches alone, and one billed read for
      // each of the three kinds that holds none.
      1 + 3);
}

// The owner's view of a live exam's results reads the 120 attempts once, and writes the figures
// from them reading nothing but the exam.
TEST_F(ScreenReadsTest, ALiveExamsResultsAreReadOnceWhenTheOwnersViewOpens) {
  seedTeacherProfile(uid_, QStringLiteral("Mona"));
  OnlineExamData exam;
  exam.title = QStringLiteral("Unit 1 quiz");
  exam.gradeId = QStringLiteral("sec3");
  exam.gradeTitle = QStringLiteral(u"الصف الثالث الثانوي");
  exam.teacherUid = uid_;
  exam.teacherKey = QStringLiteral("mona");
  exam.teacherName = QStringLiteral("Mona");
  OnlineExamQuestion question;
  question.id = QStringLiteral("q1");
  question.type = OnlineExamQuestionType::mcq;
  question.prompt = QStringLiteral("Capital of France?");
  question.options = {QStringLiteral("Cairo"), QStringLiteral("Paris")};
  question.correctIndex = 1;
  question.correctAnswer = QStringLiteral("Paris");
  exam.questions = {question};
  // The returned exam replaces the local one because the paths below are built from its id.
  exam = await(OnlineExamService::publishExam(exam, QString()));
  std::vector<std::pair<QString, Json>> attempts;
  for (int i = 0; i < 120; ++i) {
    OnlineExamSubmission attempt;
    attempt.id = QStringLiteral("uid_s%1").arg(i);
    attempt.examId = exam.id;
    attempt.actorKey = attempt.id;
    attempt.studentName = QStringLiteral("Student %1").arg(i);
    attempt.totalQuestions = 1;
    attempt.durationSeconds = 30 + i;
    // Odd attempts answer correctly and even ones do not, so 60 of the 120 are right.
    attempt.answers = {{QStringLiteral("q1"), i % 2 ? QStringLiteral("Paris") : QStringLiteral("Cairo")}};
    attempt.submittedAt = QStringLiteral("2026-01-10T10:00:00.000");
    attempts.emplace_back(QStringLiteral("online_exams/%1/submissions/%2").arg(exam.id, attempt.id), attempt.toMap());
  }
  // The attempts are written past the app, so nothing has counted them on the exam yet; the
  // figures have to come from the view.
  seed(attempts);
  const std::optional<OnlineExamData> keyed = await(OnlineExamService::fetchAnswerKey(exam));
  ASSERT_TRUE(keyed);

  const QString submissions = QStringLiteral("online_exams/%1/submissions").arg(exam.id);
  const QString examPath = QStringLiteral("online_exams/") + exam.id;
  // Taken after the answer key was fetched, so that reads made while preparing the exam do not
  // count against the view.
  const int examReadsBefore = billed(examPath);
  // Declared outside the helper so that the view outlives it: the helper drops its own pointer on
  // return, while the figures awaited below are still to be written by this view.
  std::shared_ptr<void> view;
  // The mark of a nested collection is named by its path with "~" in place of each slash.
  expectReadOnceThenOnlyTheMark(
      submissions, QStringLiteral("change_marks/online_exams~%1~submissions/shards").arg(exam.id), 120, [&] {
        view = std::make_shared<OnlineExamResultsView>(
            OnlineExamResultsInputs{.exam = *keyed, .leaderboardOnly = true, .isOwnerTeacher = true});
        return view;
      });
  // The test's own look at the exam is billed to the same target, so each try is counted and
  // subtracted. With 4 tries and 5 billed reads, 5 - 4 leaves the single read of the view.
  int ourReads = 0;
  ASSERT_TRUE(eventually([&] {
    ++ourReads;
    return readAsOperator(examPath).data.value("attemptsCount", 0) == 120;
  }));
  EXPECT_EQ(billed(examPath) - examReadsBefore - ourReads, 1) << "the figures' transaction reads the exam alone";
}

TEST_F(ScreenReadsTest, TheGroupsReadNothingFromTheCloud) {
  // This is the total over all targets, so a read of any collection would show. Waiting until the
  // page has finished loading gives such a read time to happen.
  const int before = fake_.billedReads();
  TeacherGroupsPage groups(TeacherGroupsPageInputs{});
  groups.show();
  ASSERT_TRUE(eventually([&] { return !groups.state()->isLoading(); }));
  EXPECT_EQ(fake_.billedReads(), before);
}

}  // namespace
