#include "exam_document/exam_grade_family.h"

ExamGradeFamily examGradeFamily(const QString &id) {
  if (id == u"sec1" || id == u"sec2" || id == u"sec2_gen" || id == u"sec2_bac") return ExamGradeFamily::secondaryPair;
  if (id == u"sec3") return ExamGradeFamily::thirdSecondary;
  if (id == u"prep1" || id == u"prep2") return ExamGradeFamily::preparatoryPair;
  if (id == u"prep3") return ExamGradeFamily::thirdPreparatory;
  if (id == u"p5" || id == u"p6") return ExamGradeFamily::upperPrimary;
  return ExamGradeFamily::other;
}
