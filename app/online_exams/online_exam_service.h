// The online exams in the cloud: publishing with a share code and a feed post, finding an exam
// by id, code or pasted link, closing, reopening and deleting by its owner, a teacher's exams,
// the device's own attempts, and the question-bank choices of the builder.
//
// Cloud failures of the writes and lookups reach the caller (the screens name the failed
// action); reads of a teacher's list and of the device's attempt turn failures into an empty
// result.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>

#include "online_exams/online_exam_bank_choices.h"
#include "online_exams/online_exam_data.h"
#include "online_exams/online_exam_lookup.h"
#include "online_exams/online_exam_statistics.h"
#include "online_exams/online_exam_submission.h"
#include "platform/cloud/listener_registration.h"
#include "platform/cloud/snapshot.h"

class QObject;

// What the lobby remembers of the last submission on this device.
struct SavedStudentProfile {
  QString group;
  QString name;
};

class OnlineExamService {
 public:
  static constexpr const char *examsCollection = "online_exams";
  static constexpr const char *postsCollection = "teachers_posts";
  static constexpr const char *submissionsCollection = "submissions";
  // Four-digit codes tried before five-digit ones, and five-digit codes tried before giving up.
  static constexpr int fourDigitTries = 4;
  static constexpr int fiveDigitTries = 4;

  // Writes the exam and its feed post; the id, code, post id and creation time are new. Fails
  // when no unused code could be confirmed, or when a write fails.
  static QCoro::Task<OnlineExamData> publishExam(OnlineExamData exam, QString postText);
  // A code no stored exam uses. A failed check fails the call: an unchecked code could open
  // another teacher's exam.
  static QCoro::Task<QString> _generateUniqueShareCode();

  // None for an empty or invalid id, or when there is no such exam.
  static QCoro::Task<std::optional<OnlineExamData>> fetchExamById(QString examId);
  static QCoro::Task<std::optional<OnlineExamData>> fetchExamByCode(QString code);
  static QString normalizeShareCode(const QString &text) { return online_exam_lookup::normalizeShareCode(text); }
  static OnlineExamLookup parseExamLookupFromInput(const QString &input);

  // Only the exam's owner (by account id); anybody else gets "permission-denied".
  static QCoro::Task<> toggleExamClosed(OnlineExamData exam, bool closed);
  // The exam and its results go together; then its post.
  static QCoro::Task<> deleteExam(OnlineExamData exam);

  // Newest first; never fails.
  static QCoro::Task<QList<OnlineExamData>> fetchTeacherExams(std::optional<QString> teacherKey,
                                                              std::optional<QString> teacherUid);

  // The device's latest attempt of an exam ("online_exam_my_attempt_<examId>"); none on any
  // failure.
  static std::optional<OnlineExamSubmission> loadLocalAttempt(const QString &examId);
  static void saveLocalAttempt(const OnlineExamSubmission &submission);

  // Scores the answers (question id -> answer text) against the exam and stores the attempt
  // under the acting user's key, then remembers the name and group, keeps the attempt on the
  // device and refreshes the exam's figures. A failed write reaches the caller and stores
  // nothing. Without retakes the attempt's id is the actor key, so the store itself refuses a
  // second attempt of the same person; a closed exam is refused there too.
  static QCoro::Task<OnlineExamSubmission> submitAttempt(QMap<QString, QString> answers, int durationSeconds,
                                                         OnlineExamData exam, QString studentGrade, QString studentGroup,
                                                         QString studentName);
  // Recounts the exam's figures from its attempts (at most 300) and writes them to the exam and
  // its post. The exam's write is a transaction over the exam document, so two devices that
  // recount together never leave a count that misses one of them. Never fails.
  static QCoro::Task<> _recomputeExamStats(OnlineExamData exam);
  // Deletes one attempt (the exam's owner only, by the store's rules) and recounts.
  static QCoro::Task<> deleteSubmission(OnlineExamData exam, QString submissionId);
  // The live leaderboard: every change of the exam's attempts (at most 300) delivers them in
  // competitive order. A damaged attempt document, like a failed query, reaches onError. The
  // listener ends with remove() or when context is destroyed.
  static ListenerRegistration streamLeaderboard(const QString &examId, QObject *context,
                                                std::function<void(const QList<OnlineExamSubmission> &)> onList,
                                                ErrorCallback onError = {});
  // The best of (at most five of) the actor's stored attempts; none on any failure.
  static QCoro::Task<std::optional<OnlineExamSubmission>> findCloudAttemptForActor(QString examId, QString actorKey);
  // "uid_" + the signed-in account's id, else "dev_" + this device's id.
  static QString getCurrentActorKey();
  static void saveStudentProfile(const QString &group, const QString &name);
  static SavedStudentProfile loadSavedStudentProfile();
  // Runs between the statistics' read and their write, so a test can land another attempt there.
  static void setBeforeStatsWriteForTesting(std::function<QCoro::Task<>()> hook);

  static const QList<OnlineExamGradeChoice> &gradeChoices();
  static QString bankGradeIdFromTitle(const QString &title);
  static QCoro::Task<QList<BankQuestionUnitGroup>> loadQuestionBankChoicesForGrade(QString bankGradeId);

  // The code drawn next, for tests that need two codes to collide; none draws at random.
  static void setCodeDrawForTesting(std::function<int(int bound)> draw);
};
