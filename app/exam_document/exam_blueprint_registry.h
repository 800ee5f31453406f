// Looks up the exam blueprint of a grade, for the national form or the advanced level of
// language schools. Every id gets a blueprint: unknown ids fall back by prefix.
#pragma once
#include <QMap>
#include <QString>

#include "exam_document/exam_blueprint.h"

class ExamBlueprintRegistry {
 public:
  static const ExamBlueprint &getBlueprint(const QString &gradeId, bool isLanguageAdvanced = false);

  // The nine national blueprints and the nine advanced ones, by key; built on first use.
  static const QMap<QString, ExamBlueprint> &nationalBlueprints();
  static const QMap<QString, ExamBlueprint> &advancedBlueprints();

  static ExamBlueprint buildAdvancedBlueprint(const QString &grade, const QString &gradeNameAr,
                                              const QString &gradeNameEn, bool secondary, const QString &stageNameAr,
                                              const QString &timeAllowed, int totalMarks, int writingLines,
                                              int targetWords);
};
