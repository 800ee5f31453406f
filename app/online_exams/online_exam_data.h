// An online exam as its cloud document holds it ("online_exams/{id}"), with its links and the
// invitation text a teacher shares.
//
// Exams are stored in two parts: the exam document holds what a student reads to take part
// (questions without answers, "answersSealed": true) and its answer key lives apart, in
// "online_exams/{id}/answer_key/answers", readable by the exam's owner and by an account once
// its own attempt is stored. Exams stored before that hold the key inline and are readable by
// their owner only. An exam with a passcode keeps its questions apart too, behind the code (see
// online_exam_passcode.h).
#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "online_exams/online_exam_question.h"
#include "online_exams/online_exam_summary.h"
#include "platform/core/json_fwd.h"

// The longest title and description (the teacher's message with the exam) an exam takes, in
// characters; publishing refuses longer ones and the access rules refuse to store them. The
// message is also the text of the exam's feed post, so it is bounded as a post's text is.
inline constexpr qsizetype kExamTitleMaxChars = 150;
inline constexpr qsizetype kExamDescriptionMaxChars = 5000;
// The most questions an exam holds: the access rules check every question by its position,
// and the online service evaluates at most 1,000 expressions for one write, which 30 questions'
// checks keep well within (each costs some twenty).
inline constexpr int kExamMostQuestions = 30;

struct OnlineExamData {
  QString id;
  QString shareCode;
  QString postDocId;
  QString title;
  QString description;
  QString gradeId;
  QString gradeTitle;
  QString unitLabel;
  QString teacherUid;
  QString teacherKey;
  QString teacherName;
  std::optional<QString> teacherPhoto;
  bool isVerifiedTeacher = false;
  QString visibility = QStringLiteral("public");
  // An older exam's stored passcode (a hash, or the clear text of the oldest), see
  // online_exam_passcode.h.
  std::optional<QString> passcode;
  // The exam has a passcode, kept nowhere in its document, and its questions lie apart.
  bool passcodeSealed = false;
  // The key of the sealed questions once they are read (never stored in the exam document).
  QString passcodeKey;
  // The counts the document stores, for an exam whose questions are not read yet.
  int storedQuestionCount = 0;
  int storedTotalMarks = 0;
  int timeLimitMinutes = 0;
  bool shuffleQuestions = false;
  bool shuffleOptions = false;
  bool allowRetake = false;
  bool showAnswersAfterSubmit = true;
  bool isClosed = false;
  // The stored form: the key apart from the exam document.
  bool answersSealed = false;
  // The questions carry their answers: an inline (older) exam, or a sealed one whose key was
  // read and applied. Nothing is scored without it.
  bool hasAnswerKey = true;
  QList<OnlineExamQuestion> questions;
  int attemptsCount = 0;
  double averagePercent = 0;
  QString topScoreName;
  double topScorePercent = 0;
  QString createdAtIso;

  // The document id wins when not empty. Throws OnlineExamFormatError on a value of the wrong
  // kind in a number or list field.
  static OnlineExamData fromMap(const Json &data, const QString &documentId);
  // The whole exam with its key inline (the older stored form).
  Json toMap() const;
  // The exam document of the sealed form: toMap() without any answer, with "answersSealed"; an
  // exam with a passcode without its questions too.
  Json toPublicMap() const;
  // The sealed questions of an exam with a passcode: {"questions": [each question's toPublicMap()]}.
  Json sealedQuestionsMap() const;
  // The exam with the sealed questions read under key.
  OnlineExamData withSealedQuestions(const Json &sealed, const QString &key) const;
  // The questions lie apart and are not read yet.
  bool questionsAwaitCode() const { return passcodeSealed && questions.isEmpty(); }
  // Whether whoever submits reads the key, and so its score, at once: the questions carry it
  // already, or the key opens to a submitter (a practice exam, retakes open and answers shown;
  // an exam that is closed), as the access rules let it. Anywhere else an attempt's score waits
  // until the teacher closes the exam.
  bool keyOpensOnSubmit() const { return hasAnswerKey || (allowRetake && showAnswersAfterSubmit) || isClosed; }
  // The key document: {"questions": {question id: the question's toKeyMap()}}.
  Json answerKeyMap() const;
  // The exam with the key document's answers applied to its questions (hasAnswerKey set).
  OnlineExamData withAnswerKey(const Json &key) const;

  struct Changes {
    std::optional<QString> id, shareCode, postDocId, createdAtIso;
    std::optional<bool> isClosed;
  };
  OnlineExamData copyWith(const Changes &changes) const;
  OnlineExamSummary toSummary() const;

  // The Arabic sentence for the exam's first text longer than its limit (title, description,
  // a question's texts, with the question's number) or its first list with too many items (the
  // questions, a question's options or accepted answers); empty when all fit.
  QString textLengthRefusal() const;
  // Of the questions, or as stored while they are not read.
  int questionCount() const;
  int totalMarks() const;
  bool hasPasscode() const;
  // What a student typed at the lobby against an older exam's stored passcode.
  bool passcodeMatches(const QString &typed) const;

  // The web host's "/exam?id=..." (empty when no web host is configured) and the app's own
  // "tarnavelo://open?examId=...".
  QString webLink() const;
  QString appDeepLink() const;
  QString buildShareMessage(const std::optional<QString> &highlight = std::nullopt) const;
};
