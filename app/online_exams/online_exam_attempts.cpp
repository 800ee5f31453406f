// The attempt half of the online exam service: scoring and storing an attempt, the exam's
// figures, the live leaderboard and a person's earlier attempts.
#include <QObject>
#include <memory>

#include "online_exams/online_exam_collections.h"
#include "online_exams/online_exam_scoring.h"
#include "online_exams/online_exam_service.h"
#include "platform/clock.h"
#include "platform/cloud/transaction.h"
#include "platform/log.h"
#include "teacher_accounts/teacher_submission_service.h"

namespace {
const QString kService = QStringLiteral("OnlineExamService");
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

// The exam's recount as one transaction. The exam document is read first, so that an attempt
// whose own recount commits after this read makes this commit fail and run again with it
// counted. (Built outside a coroutine and moved in, as GCC 12 mishandles a temporary body.)
QCoro::Task<Json> recountInTransaction(const QString &examId, std::shared_ptr<OnlineExamStatistics> stats) {
  const DocumentReference examRef = online_exam_collections::exams().doc(examId);
  const CollectionReference submissions = online_exam_collections::submissionsOf(examId);
  std::function<QCoro::Task<Json>(Transaction &)> body = [examRef, submissions, stats](Transaction &tx) -> QCoro::Task<Json> {
    co_await tx.get(examRef);
    const QuerySnapshot stored = co_await submissions.limit(kLeaderboardLimit).get();
    *stats = OnlineExamStatistics::fromRanked(sortSubmissionsCompetitively(submissionsFrom(stored)));
    if (beforeStatsWrite()) co_await beforeStatsWrite()();
    tx.update(examRef, stats->toFields());
    co_return Json();
  };
  return Cloud::documents().runTransaction(std::move(body));
}
}  // namespace

void OnlineExamService::setBeforeStatsWriteForTesting(std::function<QCoro::Task<>()> hook) { beforeStatsWrite() = std::move(hook); }

QString OnlineExamService::getCurrentActorKey() {
  const std::optional<CloudUser> user = Cloud::auth().currentUser();
  if (user && !user->uid.isEmpty()) return QStringLiteral("uid_") + user->uid;
  return QStringLiteral("dev_") + TeacherSubmissionService::getDeviceId();
}

QCoro::Task<OnlineExamSubmission> OnlineExamService::submitAttempt(QMap<QString, QString> answers, int durationSeconds,
                                                                   OnlineExamData exam, QString studentGrade,
                                                                   QString studentGroup, QString studentName) {
  const OnlineExamScore scored = online_exam_scoring::score(exam, answers);
  const QString actorKey = getCurrentActorKey();
  const CollectionReference submissions = online_exam_collections::submissionsOf(exam.id);
  // One attempt per person where retakes are off: the store refuses to overwrite it.
  const bool onePerPerson = !exam.allowRetake && !viewerOwns(exam);
  const DocumentReference ref = onePerPerson ? submissions.doc(actorKey) : submissions.doc();

  OnlineExamSubmission submission;
  submission.id = ref.id();
  submission.examId = exam.id;
  submission.studentName = studentName.trimmed();
  submission.studentGrade = studentGrade.trimmed();
  submission.studentGroup = studentGroup.trimmed();
  submission.actorKey = actorKey;
  submission.score = scored.score;
  submission.totalMarks = scored.totalMarks;
  submission.percent = roundToOneDecimal(scored.percent);
  submission.correctCount = scored.correctCount;
  submission.totalQuestions = scored.totalQuestions;
  submission.durationSeconds = std::max(1, durationSeconds);
  submission.answers = answers;
  submission.submittedAt = Clock::isoLocal(Clock::now());

  co_await ref.set(submission.toMap());
  saveStudentProfile(studentGroup, studentName);
  saveLocalAttempt(submission);
  co_await _recomputeExamStats(exam);
  co_return submission;
}

QCoro::Task<> OnlineExamService::_recomputeExamStats(OnlineExamData exam) {
  const auto stats = std::make_shared<OnlineExamStatistics>();
  std::optional<QString> failure;
  try {
    co_await recountInTransaction(exam.id, stats);
  } catch (const std::exception &e) {
    failure = QString::fromUtf8(e.what());
  }
  if (failure) {
    logging::error(kService, QStringLiteral("_recomputeExamStats"), *failure);
    co_return;
  }
  if (exam.postDocId.isEmpty()) co_return;
  try {
    co_await online_exam_collections::posts().doc(exam.postDocId).update(stats->toFields("onlineExamSummary."));
  } catch (const std::exception &e) {
    failure = QString::fromUtf8(e.what());
  }
  if (failure) logging::error(kService, QStringLiteral("_recomputeExamStats post"), *failure);
}

QCoro::Task<> OnlineExamService::deleteSubmission(OnlineExamData exam, QString submissionId) {
  co_await online_exam_collections::submissionsOf(exam.id).doc(submissionId).remove();
  co_await _recomputeExamStats(exam);
}

ListenerRegistration OnlineExamService::streamLeaderboard(const QString &examId, QObject *context,
                                                          std::function<void(const QList<OnlineExamSubmission> &)> onList,
                                                          ErrorCallback onError) {
  return online_exam_collections::submissionsOf(examId)
      .limit(kLeaderboardLimit)
      .snapshots(
          context,
          [onList, onError](const QuerySnapshot &snapshot) {
            std::optional<QList<OnlineExamSubmission>> ranked;
            try {
              ranked = sortSubmissionsCompetitively(submissionsFrom(snapshot));
            } catch (const std::exception &e) {
              if (onError) onError(CloudError::documents(QStringLiteral("data-loss"), QString::fromUtf8(e.what())));
            }
            if (ranked && onList) onList(*ranked);
          },
          onError);
}

QCoro::Task<std::optional<OnlineExamSubmission>> OnlineExamService::findCloudAttemptForActor(QString examId, QString actorKey) {
  std::optional<OnlineExamSubmission> best;
  std::optional<QString> failure;
  try {
    const QuerySnapshot found = co_await online_exam_collections::submissionsOf(examId)
                                    .where("actorKey", WhereOp::equal, json::toStd(actorKey))
                                    .limit(kActorAttemptsLimit)
                                    .get();
    const QList<OnlineExamSubmission> ranked = sortSubmissionsCompetitively(submissionsFrom(found));
    if (!ranked.isEmpty()) best = ranked.front();
  } catch (const std::exception &e) {
    failure = QString::fromUtf8(e.what());
  }
  if (failure) logging::error(kService, QStringLiteral("findCloudAttemptForActor"), *failure);
  co_return best;
}
