// One student's attempt at an online exam: a document of the exam's "submissions" and, for the
// device's own latest attempt, the same map kept in the preferences.
#pragma once
#include <QMap>
#include <QString>

#include "platform/core/json_fwd.h"

struct OnlineExamSubmission {
  QString id;
  QString examId;
  QString studentName;
  QString studentGrade;
  QString studentGroup;
  QString actorKey;
  // Set on a later attempt where retakes are open: its id is the actor key, "__" and this tag.
  QString attemptTag;
  // An exam with a code: the key of its sealed questions the attempt was taken with (the rules
  // take an attempt only under a key that names them), so the attempt's own results can show
  // the questions again.
  QString passcodeKey;
  // The score fields below hold a count made with the exam's key. An attempt as stored in the
  // cloud carries none (the device that sends it cannot score it); readers score it again.
  bool isScored = false;
  int score = 0;
  int totalMarks = 0;
  double percent = 0;
  int correctCount = 0;
  int totalQuestions = 0;
  int durationSeconds = 0;
  QMap<QString, QString> answers;
  QString submittedAt;

  // documentId wins over the stored id when not empty. Throws OnlineExamFormatError on a
  // number field of another kind or answers that are not a map.
  static OnlineExamSubmission fromMap(const Json &map, const QString &documentId = {});
  // The score fields only when scored.
  Json toMap() const;
  // "mm:ss", minutes not capped at an hour.
  QString formattedDuration() const;
  bool operator==(const OnlineExamSubmission &) const = default;
};
