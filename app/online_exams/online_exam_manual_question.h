// What the manual question editor holds while it is open, and how saving turns it into an
// exam question (or the message that keeps the editor open).
#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "online_exams/online_exam_question.h"

struct OnlineExamManualDraft {
  OnlineExamQuestionType kind = OnlineExamQuestionType::mcq;
  QString prompt;
  std::array<QString, 4> options;  // rows A to D
  int markedChoice = 0;            // a row for mcq, 0 True / 1 False for trueFalse
  QString modelAnswer;
  QString alternatives;  // "a | b"
  QString explanation;
  int marks = 1;

  // The editor opened on a question: its first four options, its alternatives joined by " | ".
  static OnlineExamManualDraft fromQuestion(const OnlineExamQuestion &question);
  // Switching to true/false keeps a row mark only when it names True or False.
  void setKind(OnlineExamQuestionType next);

  struct Saved {
    std::optional<OnlineExamQuestion> question;  // none when the editor stays open
    QString message;                             // what to tell the teacher then (may be empty)
  };
  // id: the edited question's, or a new "man_<micros>" one.
  Saved save(const QString &id) const;
};
