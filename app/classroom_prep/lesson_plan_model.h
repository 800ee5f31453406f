// The editable English preparation plan of one lesson: its header, the twelve sections a
// supervisor expects on a preparation sheet, its print settings and the lesson's target
// language. A plan is a value; every edit makes a new one with copyWith. Built from the
// curriculum map's lesson with its assessment-book tasks, or from the unit's revision data
// alone where the map has no such lesson; every text taken from the data is English-only.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "classroom_prep/prep_print_settings.h"
#include "curriculum/assessment_book_models.h"
#include "curriculum/curriculum_map_models.h"
#include "curriculum/unit_revision_sheet_model.h"

// The names the teacher typed and the print settings a fresh plan starts with.
struct LessonPlanSetup {
  QString teacherName;
  QString schoolName;
  QString directorateName;
  PrepPrintTheme printTheme = PrepPrintTheme::royalNavyGold;
  PrepPdfFontFamily fontFamily = PrepPdfFontFamily::tahomaPrint;
  double fontScale = 1.0;
};

// What copyWith may change; a member left empty keeps the plan's value.
struct LessonPlanChanges {
  std::optional<QString> classLabel, dateLabel, differentiation, directorateName, evaluation;
  std::optional<PrepPdfFontFamily> fontFamily;
  std::optional<double> fontScale;
  std::optional<QString> homework, integratedIssues, lifeSkillsAndValues, objectives, periodLabel, presentationSteps;
  std::optional<PrepPrintTheme> printTheme;
  std::optional<QString> schoolName, selfReflectionNote, strategies, studentActivities, teacherName, teachingAids,
      warmUp;
};

struct LessonPlanModel {
  QString gradeTitle;
  QString gradeNameEn;
  QString unitTitle;
  QString lessonTitle;
  QString teacherName;
  QString schoolName;
  QString directorateName;
  QString academicYear;
  QString pagesLabel;
  QString dateLabel;
  QString periodLabel;
  QString classLabel;
  QString objectives;
  QString teachingAids;
  QString strategies;
  QString lifeSkillsAndValues;
  QString integratedIssues;
  QString warmUp;
  QString presentationSteps;
  QString studentActivities;
  QString differentiation;
  QString evaluation;
  QString homework;
  QString selfReflectionNote;
  PrepPrintTheme printTheme = PrepPrintTheme::royalNavyGold;
  PrepPdfFontFamily fontFamily = PrepPdfFontFamily::tahomaPrint;
  double fontScale = 1.0;
  QList<RevisionVocabRow> vocabRows;
  QList<RevisionGrammarPoint> grammarPoints;
  QStringList languageFocus;

  static LessonPlanModel fromLesson(const CurriculumGradeMap &grade, const CurriculumUnitMap &unit,
                                    const CurriculumLesson &lesson, const std::optional<AssessmentLookupResult> &lookup,
                                    const UnitRevisionSheetModel &sheet, const LessonPlanSetup &setup);
  static LessonPlanModel fromUnitSheet(const UnitRevisionSheetModel &sheet, const LessonPlanSetup &setup);

  LessonPlanModel copyWith(const LessonPlanChanges &changes) const;
  // The plan as plain text, for pasting into a message.
  QString toPlainTextSummary() const;

  QString effectiveGradeEn() const;
  QString effectiveTeacherEn() const;
  double effectiveFontScale() const { return clampPrepFontScale(fontScale); }

  bool operator==(const LessonPlanModel &) const = default;
};

// The studio's date form: 2027/03/05.
QString formatPrepDate(const QDate &date);
// Today in that form, from the app's clock.
QString prepToday();
