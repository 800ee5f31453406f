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
#include <QString>
#include <functional>
#include <optional>

#include "online_exams/online_exam_bank_choices.h"
#include "online_exams/online_exam_data.h"
#include "online_exams/online_exam_lookup.h"
#include "online_exams/online_exam_submission.h"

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

  static const QList<OnlineExamGradeChoice> &gradeChoices();
  static QString bankGradeIdFromTitle(const QString &title);
  static QCoro::Task<QList<BankQuestionUnitGroup>> loadQuestionBankChoicesForGrade(QString bankGradeId);

  // The code drawn next, for tests that need two codes to collide; none draws at random.
  static void setCodeDrawForTesting(std::function<int(int bound)> draw);
};
