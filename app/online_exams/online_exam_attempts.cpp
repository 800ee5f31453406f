// The attempt half of the online exam service: scoring and storing an attempt, the exam's
// figures, the live leaderboard and a person's earlier attempts.
#include <QObject>
#include <memory>

#include "online_exams/online_exam_collections.h"
#include "online_exams/online_exam_recount.h"
#include "online_exams/online_exam_service.h"
#include "platform/core/clock.h"
#include "platform/cloud/transaction.h"
#include "online_exams/online_exams_log.h"
#include "platform/core/random.h"
#include "teacher_accounts/teacher_submission_service.h"

namespace {
const QString kAttemptsLogSource = QStringLiteral("OnlineExamService");
constexpr int kLeaderboardLimit = 300;
constexpr int kActorAttemptsLimit = 5;

std::function<QCoro::Task<>()> &beforeStatsWrite() {
  static std::function<QCoro::Task<>()> hook;
  return hook;
}

bool viewerOwns(const OnlineExamData &exam) {
  const std::optional<CloudUser> user = Cloud::auth().currentUser();
  return user && !user->uid.isEmpty() && user->uid == exam.teacherUid;
}

// Converted with their document ids; a damaged document throws OnlineExamFormatError.
QList<OnlineExamSubmission> submissionsFrom(const QuerySnapshot &snapshot) {
  QList<OnlineExamSubmission> list;
  for (const DocumentSnapshot &doc : snapshot.docs) list.append(OnlineExamSubmission::fromMap(doc.data, doc.id));
  return list;
}

// A tag for a later attempt's id: the id stays the writer's own, and two attempts never meet.
QString attemptTag() {
  static const QString digits = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
  QString tag;
  for (int i = 0; i < 12; ++i) tag += digits[secure_random::nextInt(static_cast<int>(digits.size()))];
  return tag;
}

// The owner's recount as one transaction. The exam document is read first, so that a recount
// that commits after this read makes this commit fail and run again with what it counted.
// (Built outside a coroutine and moved in, as GCC 12 mishandles a temporary body.)
QCoro::Task<Json> recountInTransaction(const OnlineExamData &exam, const std::shared_ptr<OnlineExamStatistics> &stats,
                                       const std::shared_ptr<bool> &changed) {
  const DocumentReference examRef = online_exam_collections::exams().doc(exam.id);
  const CollectionReference submissions = online_exam_collections::submissionsOf(exam.id);
  std::function<QCoro::Task<Json>(Transaction &)> body = [exam, examRef, submissions, stats,
                                                          changed](Transaction &tx) -> QCoro::Task<Json> {
    const DocumentSnapshot held = co_await tx.get(examRef);
    const QuerySnapshot stored = co_await submissions.limit(kLeaderboardLimit).get();
    *stats = OnlineExamStatistics::fromRanked(online_exam_recount::ranked(exam, submissionsFrom(stored)));
    if (beforeStatsWrite()) co_await beforeStatsWrite()();
    const OnlineExamData before = OnlineExamData::fromMap(held.data, held.id);
    *changed = OnlineExamStatistics{before.attemptsCount, before.averagePercent, before.topScoreName,
                                    before.topScorePercent} != *stats;
    if (*changed) tx.update(examRef, stats->toFields());
    co_return Json();
  };
  return Cloud::documents().runTransaction(std::move(body));
}

// The figures of a list the caller holds, in one transaction that reads the exam document alone.
// A list older than the figures stored (fewer attempts than they count) leaves them.
QCoro::Task<Json> shownFiguresInTransaction(const OnlineExamData &exam, const OnlineExamStatistics &shown,
                                            const std::shared_ptr<bool> &changed) {
  const DocumentReference examRef = online_exam_collections::exams().doc(exam.id);
  std::function<QCoro::Task<Json>(Transaction &)> body = [examRef, shown,
                                                          changed](Transaction &tx) -> QCoro::Task<Json> {
    const DocumentSnapshot held = co_await tx.get(examRef);
    const OnlineExamData before = OnlineExamData::fromMap(held.data, held.id);
    const OnlineExamStatistics stored{before.attemptsCount, before.averagePercent, before.topScoreName,
                                      before.topScorePercent};
    *changed = stored != shown && before.attemptsCount <= shown.attemptsCount;
    if (*changed) tx.update(examRef, shown.toFields());
    co_return Json();
  };
  return Cloud::documents().runTransaction(std::move(body));
}

// The figures on the exam's post, after they changed on the exam; failures are logged.
QCoro::Task<> updatePostFigures(OnlineExamData exam, OnlineExamStatistics stats) {
  if (exam.postDocId.isEmpty()) co_return;
  std::optional<QString> failure;
  try {
    co_await online_exam_collections::posts()
        .doc(exam.postDocId)
        .update(online_exam_collections::postUpdateNamingNoExam(exam, stats.toFields("onlineExamSummary.")));
  } catch (const std::exception &e) {
    failure = QString::fromUtf8(e.what());
  }
  if (failure)
    qCWarning(lcOnlineExams).noquote()
        << QStringLiteral("%1.%2 error:").arg(kAttemptsLogSource, QStringLiteral("figures post")) << *failure;
}
}  // namespace

void OnlineExamService::setBeforeStatsWriteForTesting(std::function<QCoro::Task<>()> hook) {
  beforeStatsWrite() = std::move(hook);
}

QString OnlineExamService::getCurrentActorKey() {
  const std::optional<CloudUser> user = Cloud::auth().currentUser();
  if (user && !user->uid.isEmpty()) return QStringLiteral("uid_") + user->uid;
  return QStringLiteral("dev_") + TeacherSubmissionService::getDeviceId();
}

QCoro::Task<OnlineExamSubmission> OnlineExamService::submitAttempt(QMap<QString, QString> answers, int durationSeconds,
                                                                   OnlineExamData exam, QString studentGrade,
                                                                   QString studentGroup, QString studentName) {
  // A guest takes part as an anonymous account: the rules bind the attempt to its id, and the
  // guest then reads its key and score like any student. A failed sign-in writes nothing.
  const CloudUser account = co_await Cloud::auth().accountForWriting();
  const QString actorKey = QStringLiteral("uid_") + account.uid;
  const CollectionReference submissions = online_exam_collections::submissionsOf(exam.id);

  OnlineExamSubmission submission;
  submission.id = actorKey;
  submission.examId = exam.id;
  submission.studentName = studentName.trimmed();
  submission.studentGrade = studentGrade.trimmed();
  submission.studentGroup = studentGroup.trimmed();
  submission.actorKey = actorKey;
  // The rules take an attempt at an exam with a passcode only under the key of its questions.
  if (exam.passcodeSealed) submission.passcodeKey = exam.passcodeKey;
  submission.totalQuestions = exam.questionCount();
  submission.durationSeconds = std::max(1, durationSeconds);
  submission.answers = answers;
  submission.submittedAt = Clock::isoLocal(Clock::now());

  // The first attempt under the actor key itself; when that one is stored already, a later
  // attempt (where retakes are open) under a tagged id. Without retakes the store refuses both.
  bool taken = false;
  try {
    co_await submissions.doc(actorKey).set(submission.toMap());
  } catch (const std::exception &e) {
    if (!CloudError::isRefusal(e) || !(exam.allowRetake || viewerOwns(exam))) throw;
    taken = true;
  }
  if (taken) {
    submission.attemptTag = attemptTag();
    submission.id = actorKey + QStringLiteral("__") + submission.attemptTag;
    co_await submissions.doc(submission.id).set(submission.toMap());
  }
  saveStudentProfile(studentGroup, studentName);
  // Now that the attempt is stored the key may be read (in a practice exam, or a closed one),
  // and the student sees the count.
  const std::optional<OnlineExamData> keyed = co_await fetchAnswerKey(exam);
  if (keyed) submission = online_exam_recount::rescored(*keyed, submission);
  saveLocalAttempt(submission);
  if (keyed && viewerOwns(exam)) co_await recomputeExamStats(*keyed);
  co_return submission;
}

QCoro::Task<std::optional<OnlineExamStatistics>> OnlineExamService::recomputeExamStats(OnlineExamData exam) {
  const auto stats = std::make_shared<OnlineExamStatistics>();
  const auto changed = std::make_shared<bool>(false);
  std::optional<QString> failure;
  if (!viewerOwns(exam)) co_return std::nullopt;  // nobody else may write the figures
  try {
    const std::optional<OnlineExamData> keyed = co_await fetchAnswerKey(exam);
    if (!keyed)
      throw CloudError::documents(QStringLiteral("not-found"), QStringLiteral("the exam's answer key is missing"));
    co_await recountInTransaction(*keyed, stats, changed);
  } catch (const std::exception &e) {
    failure = QString::fromUtf8(e.what());
  }
  if (failure) {
    qCWarning(lcOnlineExams).noquote()
        << QStringLiteral("%1.%2 error:").arg(kAttemptsLogSource, QStringLiteral("recomputeExamStats")) << *failure;
    co_return std::nullopt;
  }
  if (*changed) co_await updatePostFigures(exam, *stats);
  co_return *stats;
}

QCoro::Task<> OnlineExamService::recordShownFigures(OnlineExamData exam, QList<OnlineExamSubmission> ranked) {
  if (!viewerOwns(exam)) co_return;  // nobody else may write the figures
  const OnlineExamStatistics shown = OnlineExamStatistics::fromRanked(ranked);
  const auto changed = std::make_shared<bool>(false);
  std::optional<QString> failure;
  try {
    co_await shownFiguresInTransaction(exam, shown, changed);
  } catch (const std::exception &e) {
    failure = QString::fromUtf8(e.what());
  }
  if (failure) {
    qCWarning(lcOnlineExams).noquote()
        << QStringLiteral("%1.%2 error:").arg(kAttemptsLogSource, QStringLiteral("recordShownFigures")) << *failure;
    co_return;
  }
  if (*changed) co_await updatePostFigures(exam, shown);
}

QCoro::Task<> OnlineExamService::deleteSubmission(OnlineExamData exam, QString submissionId) {
  co_await online_exam_collections::submissionsOf(exam.id).doc(submissionId).remove();
  co_await recomputeExamStats(exam);
}

ListenerRegistration OnlineExamService::streamLeaderboard(
    const OnlineExamData &exam, QObject *context,
    const std::function<void(const QList<OnlineExamSubmission> &)> &onList, const ErrorCallback &onError) {
  return online_exam_collections::submissionsOf(exam.id)
      .limit(kLeaderboardLimit)
      .snapshots(
          context,
          [exam, onList, onError](const QuerySnapshot &snapshot) {
            std::optional<QList<OnlineExamSubmission>> ranked;
            try {
              ranked = online_exam_recount::ranked(exam, submissionsFrom(snapshot));
            } catch (const std::exception &e) {
              if (onError) onError(CloudError::documents(QStringLiteral("data-loss"), QString::fromUtf8(e.what())));
            }
            if (ranked && onList) onList(*ranked);
          },
          onError);
}

QCoro::Task<std::optional<OnlineExamSubmission>> OnlineExamService::findCloudAttemptForActor(OnlineExamData exam,
                                                                                             QString actorKey) {
  std::optional<OnlineExamSubmission> best;
  std::optional<QString> failure;
  try {
    const QuerySnapshot found = co_await online_exam_collections::submissionsOf(exam.id)
                                    .where("actorKey", WhereOp::equal, json::toStd(actorKey))
                                    .limit(kActorAttemptsLimit)
                                    .get();
    const QList<OnlineExamSubmission> stored = submissionsFrom(found);
    const QList<OnlineExamSubmission> ranked = exam.hasAnswerKey ? online_exam_recount::ranked(exam, stored) : stored;
    if (!ranked.isEmpty()) best = ranked.front();
  } catch (const std::exception &e) {
    failure = QString::fromUtf8(e.what());
  }
  if (failure)
    qCWarning(lcOnlineExams).noquote()
        << QStringLiteral("%1.%2 error:").arg(kAttemptsLogSource, QStringLiteral("findCloudAttemptForActor"))
        << *failure;
  co_return best;
}
