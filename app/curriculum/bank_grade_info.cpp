#include "curriculum/bank_grade_info.h"

#include "curriculum/comprehensive_curriculum_bank.h"

QString BankGradeInfo::examEngineGradeId() const {
  if (hubId == QLatin1String("primary6")) return QStringLiteral("p6");
  return ComprehensiveCurriculumBank::normalizeGradeId(hubId);
}
