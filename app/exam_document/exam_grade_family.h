// The grade families that every per-grade rule of the exam compares. Ids are matched exactly,
// without normalisation: an id outside the lists is the "other" family.
#pragma once
#include <QString>

enum class ExamGradeFamily {
  secondaryPair,     // sec1, sec2, sec2_gen, sec2_bac
  thirdSecondary,    // sec3
  preparatoryPair,   // prep1, prep2
  thirdPreparatory,  // prep3
  upperPrimary,      // p5, p6
  other,             // p4 and anything else
};

ExamGradeFamily examGradeFamily(const QString &gradeId);
