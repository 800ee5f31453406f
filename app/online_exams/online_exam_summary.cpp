#include "online_exams/online_exam_summary.h"

#include "online_exams/online_exam_map_reading.h"

OnlineExamSummary OnlineExamSummary::fromMap(const Json &map) {
  OnlineExamSummary s;
  s.examId = exam_map::text(map, "examId");
  s.shareCode = exam_map::text(map, "shareCode");
  s.title = exam_map::text(map, "title", QStringLiteral(u"اختبار إلكتروني"));
  s.gradeId = exam_map::text(map, "gradeId");
  s.gradeTitle = exam_map::text(map, "gradeTitle", QStringLiteral(u"جميع المراحل"));
  s.unitLabel = exam_map::text(map, "unitLabel");
  s.questionCount = exam_map::integer(map, "questionCount", 0);
  s.totalMarks = exam_map::integer(map, "totalMarks", 0);
  s.timeLimitMinutes = exam_map::integer(map, "timeLimitMinutes", 0);
  s.attemptsCount = exam_map::integer(map, "attemptsCount", 0);
  s.averagePercent = exam_map::real(map, "averagePercent", 0);
  s.topScoreName = exam_map::text(map, "topScoreName");
  s.topScorePercent = exam_map::real(map, "topScorePercent", 0);
  s.allowRetake = exam_map::isTrue(map, "allowRetake");
  s.hasPasscode = exam_map::isTrue(map, "hasPasscode");
  s.isClosed = exam_map::isTrue(map, "isClosed");
  return s;
}

Json OnlineExamSummary::toMap() const {
  return Json{{"examId", json::toStd(examId)},
              {"shareCode", json::toStd(shareCode)},
              {"title", json::toStd(title)},
              {"gradeId", json::toStd(gradeId)},
              {"gradeTitle", json::toStd(gradeTitle)},
              {"unitLabel", json::toStd(unitLabel)},
              {"questionCount", questionCount},
              {"totalMarks", totalMarks},
              {"timeLimitMinutes", timeLimitMinutes},
              {"attemptsCount", attemptsCount},
              {"averagePercent", averagePercent},
              {"topScoreName", json::toStd(topScoreName)},
              {"topScorePercent", topScorePercent},
              {"allowRetake", allowRetake},
              {"hasPasscode", hasPasscode},
              {"isClosed", isClosed}};
}
