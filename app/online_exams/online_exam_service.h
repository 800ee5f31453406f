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
  static constexpr const char *answerKeyCollection = "answer_key";
  static constexpr const char *sealedCollection = "sealed";
  static constexpr const char *codesCollection = "online_exam_codes";
  // Four-digit codes tried before five-digit ones, and five-digit codes tried before giving up.
  static constexpr int fourDigitTries = 4;
  static constexpr int fiveDigitTries = 4;
  // The most attempts one batch of an exam's deletion removes.
  static constexpr int deleteBatchWrites = 450;

  // Claims a share code, then writes the exam (without answers), its sealed answer key and its
  // feed post; the id, code, post id and creation time are new. With a passcode (the clear code
  // as typed) the exam's questions go apart, under the key of the code, in the exam's own batch,
  // and the exam keeps neither the code nor anything made from it. Fails when no unused code
  // could be confirmed, or when a write fails.
  static QCoro::Task<OnlineExamData> publishExam(OnlineExamData exam, QString postText, QString passcode = {});
  // A code no stored exam uses. A failed check fails the call: an unchecked code could open
  // another teacher's exam.
  static QCoro::Task<QString> generateUniqueShareCode();

  // None for an empty or invalid id, or when there is no such exam (or it may not be read). A
  // sealed exam comes without its key.
  static QCoro::Task<std::optional<OnlineExamData>> fetchExamById(QString examId);
  // Through the code's claim; an owner's exams from before claims by the owner's own query.
  static QCoro::Task<std::optional<OnlineExamData>> fetchExamByCode(QString code);
  // The exam with its answer key applied (as given when it has one already), its sealed
  // questions read first when it has a passcode (see openSealedQuestions); none when the key or
  // the questions may not be read yet or cannot be read. Its owner reads the key at any time; a
  // student who has submitted reads it in a practice exam (retakes open, answers shown) and in
  // any exam once it is closed, never before.
  static QCoro::Task<std::optional<OnlineExamData>> fetchAnswerKey(OnlineExamData exam);
  // An exam with a passcode with its questions: its owner reads them whatever the key, anybody
  // else by the key the exam carries (from the code, or from an earlier attempt). The exam as
  // given when its questions are here or lie nowhere apart; none when nothing is found under
  // the key. Throws the store's failure.
  static QCoro::Task<std::optional<OnlineExamData>> openSealedQuestions(OnlineExamData exam);
  // What a student typed at the lobby: the exam with its questions when the code names its
  // sealed part, none when it names nothing. Throws the store's failure (a reader past its
  // misses reads "resource-exhausted").
  static QCoro::Task<std::optional<OnlineExamData>> openWithPasscode(OnlineExamData exam, QString typed);
  // The teacher's profile carries the verified badge (granted outside the app); false on any
  // failure.
  static QCoro::Task<bool> isTeacherVerified(QString teacherUid);
  static QString normalizeShareCode(const QString &text) { return online_exam_lookup::normalizeShareCode(text); }
  static OnlineExamLookup parseExamLookupFromInput(const QString &input);

  // Only the exam's owner (by account id); anybody else gets "permission-denied".
  static QCoro::Task<> toggleExamClosed(OnlineExamData exam, bool closed);
  // The exam and its results go together; then its post.
  static QCoro::Task<> deleteExam(OnlineExamData exam);

  // The exams of the account (by its id), newest first: all of them for the account itself,
  // its public ones for anybody else. Never fails.
  static QCoro::Task<QList<OnlineExamData>> fetchTeacherExams(std::optional<QString> teacherUid);

  // The device's latest attempt of an exam ("online_exam_my_attempt_<examId>"); none on any
  // failure.
  static std::optional<OnlineExamSubmission> loadLocalAttempt(const QString &examId);
  static void saveLocalAttempt(const OnlineExamSubmission &submission);

  // Stores the answers (question id -> answer text) under the acting user's key, without any
  // score, then reads the key (where it is open to those who submitted, see fetchAnswerKey) and
  // scores them for the student, remembers the name and group and keeps the attempt on the
  // device. Without the key (an exam still open that is no practice exam) the returned attempt
  // is not scored: its score and corrections show once the exam is closed. A failed write reaches the caller and stores
  // nothing. The attempt's id is the actor key (a later one where retakes are open: the key,
  // "__" and a tag), so the store itself refuses a second attempt of the same person where
  // retakes are off; a closed exam is refused there too. The owner's own attempt refreshes the
  // exam's figures.
  static QCoro::Task<OnlineExamSubmission> submitAttempt(QMap<QString, QString> answers, int durationSeconds,
                                                         OnlineExamData exam, QString studentGrade,
                                                         QString studentGroup, QString studentName);
  // The owner's recount: the exam's figures from its stored answers and key (at most 300
  // attempts), written to the exam and its post when they changed; only the owner may write
  // them. The exam's write is a transaction over the exam document, so two recounts together
  // never leave a count that misses an attempt. Gives the figures; none on failure (logged).
  static QCoro::Task<std::optional<OnlineExamStatistics>> recomputeExamStats(OnlineExamData exam);
  // The owner's view writes the figures of the list it shows (scored with the exam's key), to the
  // exam and its post when they differ from what the exam holds; the exam document is the only
  // one it reads. A list older than the figures stored (fewer attempts than they count) leaves
  // them. Only the owner writes; failures are logged.
  static QCoro::Task<> recordShownFigures(OnlineExamData exam, QList<OnlineExamSubmission> ranked);
  // Deletes one attempt (the exam's owner only, by the store's rules) and recounts.
  static QCoro::Task<> deleteSubmission(OnlineExamData exam, QString submissionId);
  // The live leaderboard: every change of the exam's attempts (at most 300) delivers them
  // scored again from their stored answers with the exam's key (never the score a device
  // stored), in competitive order; an exam without its key delivers an empty list. A damaged
  // attempt document, like a failed query, reaches onError. The listener ends with remove() or
  // when context is destroyed.
  static ListenerRegistration streamLeaderboard(const OnlineExamData &exam, QObject *context,
                                                const std::function<void(const QList<OnlineExamSubmission> &)> &onList,
                                                const ErrorCallback &onError = {});
  // The best of (at most five of) the actor's stored attempts, scored with the exam's key when
  // it has one (unscored otherwise); none on any failure.
  static QCoro::Task<std::optional<OnlineExamSubmission>> findCloudAttemptForActor(OnlineExamData exam,
                                                                                   QString actorKey);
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
