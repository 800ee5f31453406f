#include "online_exams/online_exam_submission.h"

#include "online_exams/online_exam_map_reading.h"
#include "online_exams/online_exam_run.h"
#include "platform/core/clock.h"

OnlineExamSubmission OnlineExamSubmission::fromMap(const Json &map, const QString &documentId) {
  OnlineExamSubmission s;
  s.id = documentId.isEmpty() ? exam_map::text(map, "id") : documentId;
  s.examId = exam_map::text(map, "examId");
  s.studentName = exam_map::text(map, "studentName", QStringLiteral(u"طالب"));
  s.studentGrade = exam_map::text(map, "studentGrade");
  s.studentGroup = exam_map::text(map, "studentGroup");
  s.actorKey = exam_map::text(map, "actorKey");
  s.attemptTag = exam_map::text(map, "attemptTag");
  s.passcodeKey = exam_map::text(map, "passcodeKey");
  s.isScored = map.is_object() && map.contains("score") && !map["score"].is_null();
  s.score = exam_map::integer(map, "score", 0);
  s.totalMarks = exam_map::integer(map, "totalMarks", 0);
  s.percent = exam_map::real(map, "percent", 0);
  s.correctCount = exam_map::integer(map, "correctCount", 0);
  s.totalQuestions = exam_map::integer(map, "totalQuestions", 0);
  s.durationSeconds = exam_map::integer(map, "durationSeconds", 0);
  if (map.is_object() && map.contains("answers") && !map["answers"].is_null()) {
    const Json &answers = map["answers"];
    if (!answers.is_object()) throw OnlineExamFormatError("submission answers are not a map");
    for (auto it = answers.begin(); it != answers.end(); ++it)
      s.answers.insert(json::toQ(it.key()), exam_map::textOf(it.value()));
  }
  s.submittedAt = exam_map::text(map, "submittedAt", Clock::isoLocal(Clock::now()));
  return s;
}

Json OnlineExamSubmission::toMap() const {
  Json answerMap = Json::object();
  for (auto it = answers.begin(); it != answers.end(); ++it) answerMap[json::toStd(it.key())] = json::toStd(it.value());
  Json map{{"id", json::toStd(id)},
           {"examId", json::toStd(examId)},
           {"studentName", json::toStd(studentName)},
           {"studentGrade", json::toStd(studentGrade)},
           {"studentGroup", json::toStd(studentGroup)},
           {"actorKey", json::toStd(actorKey)}};
  if (!attemptTag.isEmpty()) map["attemptTag"] = json::toStd(attemptTag);
  if (!passcodeKey.isEmpty()) map["passcodeKey"] = json::toStd(passcodeKey);
  if (isScored) {
    map["score"] = score;
    map["totalMarks"] = totalMarks;
    map["percent"] = percent;
    map["correctCount"] = correctCount;
  }
  map["totalQuestions"] = totalQuestions;
  map["durationSeconds"] = durationSeconds;
  map["answers"] = answerMap;
  map["submittedAt"] = json::toStd(submittedAt);
  return map;
}

QString OnlineExamSubmission::formattedDuration() const { return online_exam_run::clockText(durationSeconds); }
