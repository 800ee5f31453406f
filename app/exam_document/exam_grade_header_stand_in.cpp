#include "exam_document/exam_grade_header_stand_in.h"

#include "exam_pdf/exam_blueprint_registry.h"

QString standInNormalizeGradeId(const QString &gradeId) {
  const QString id = gradeId.trimmed().toLower();
  if (id == u"m1" || id == u"prep1") return QStringLiteral("prep1");
  if (id == u"m2" || id == u"prep2") return QStringLiteral("prep2");
  if (id == u"m3" || id == u"prep3") return QStringLiteral("prep3");
  if (id == u"s1" || id == u"sec1") return QStringLiteral("sec1");
  if (id == u"s2" || id == u"sec2" || id == u"sec2_gen" || id == u"sec2_bac" || id == u"bac")
    return QStringLiteral("sec2_bac");
  if (id == u"s3" || id == u"sec3") return QStringLiteral("sec3");
  if (id == u"p4" || id == u"primary4") return QStringLiteral("p4");
  if (id == u"p5" || id == u"primary5") return QStringLiteral("p5");
  return QStringLiteral("p6");
}

QString standInEnglishGradeHeader(const QString &gradeId) {
  return ExamBlueprintRegistry::getBlueprint(standInNormalizeGradeId(gradeId)).gradeHeaderEn;
}
