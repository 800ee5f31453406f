// One question of an online exam and the one answer test that scoring, review, analytics and
// remedial work share.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/core/json_fwd.h"

enum class OnlineExamQuestionType { mcq, trueFalse, shortAnswer };

namespace online_exam_question_type {
QString name(OnlineExamQuestionType type);
// Exact names only (letter case counts); anything else is mcq.
OnlineExamQuestionType fromName(const QString &name);
}  // namespace online_exam_question_type

// The longest texts of a question, in characters: the manual editor and publishing refuse
// longer ones (never cutting them), so a student's take screen lays out every question at once.
inline constexpr qsizetype kQuestionPromptMaxChars = 1000;
inline constexpr qsizetype kQuestionOptionMaxChars = 300;
inline constexpr qsizetype kQuestionExplanationMaxChars = 1000;
// Where a question came from (the bank's unit, "سؤال معلم"), shown as its label.
inline constexpr qsizetype kQuestionLabelMaxChars = 300;
// The most options, and the most further accepted answers, a question holds: the access rules
// check each question's lists by their size, as they cannot loop over them.
inline constexpr int kQuestionMostOptions = 8;

struct OnlineExamQuestion {
  QString id;
  OnlineExamQuestionType type = OnlineExamQuestionType::mcq;
  QString prompt;
  QStringList options;
  int correctIndex = 0;
  QString correctAnswer;
  QStringList acceptableAnswers;
  int marks = 1;
  QString explanationAr;
  QString sourceLabel;

  // Throws OnlineExamFormatError when a number or list field holds another kind of value.
  static OnlineExamQuestion fromMap(const Json &map);
  // Everything, the answer key inline (the form of exams stored before the key was sealed).
  Json toMap() const;
  // What a student reads to take part: the question without its answer and explanation.
  Json toPublicMap() const;
  // The answer and the explanation that gives it away, as the sealed key holds them.
  Json toKeyMap() const;
  // The answer and explanation read from a key entry (toKeyMap()'s form).
  void applyKey(const Json &key);
  OnlineExamQuestion copyWith(const QStringList &newOptions, int newCorrectIndex) const;
  // The Arabic sentence for the first text longer than its limit; empty when all fit.
  QString textLengthRefusal() const;

  // The app's one answer form (text::answerForm): lower case, curly quotes straightened, spaces
  // collapsed, outer . , ! ? : ; removed.
  static QString normalizeAnswer(const QString &text);
  bool isAnswerCorrect(const std::optional<QString> &answer) const;

  bool operator==(const OnlineExamQuestion &) const = default;
};

// The two options every true/false question carries.
QStringList trueFalseOptions();
