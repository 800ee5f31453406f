// Lookups on the curriculum map: a grade's units and lessons, walks in teaching order, today's
// teaching week from the school calendar, the lesson of the week, and a lesson's share of a unit
// revision sheet (its vocabulary rows and grammar points).
//
// Grade texts pass through ComprehensiveCurriculumBank::normalizeGradeId. A unit or lesson
// number that does not exist falls back to the first one; nothing here fails. The map is read
// from the built-in content once, on first use.
#pragma once
#include <QList>
#include <optional>

#include "curriculum/curriculum_map_models.h"
#include "curriculum/unit_revision_sheet_model.h"

class CurriculumMapService {
 public:
  // The nine grades in the order prep1, prep2, prep3, p4, p5, p6, sec1, sec2_bac, sec3.
  static const QList<CurriculumGradeMap> &allGradeMaps();

  static const CurriculumGradeMap &gradeMapFor(const QString &grade);
  static const QList<CurriculumUnitMap> &unitsFor(const QString &grade);
  // The unit with that number, else the grade's first; null only for a grade without units.
  static const CurriculumUnitMap *unitFor(const QString &grade, int unit);
  static QList<CurriculumLesson> lessonsFor(const QString &grade, int unit);
  static std::optional<CurriculumLesson> lessonFor(const QString &grade, int unit, int lesson);

  static CurriculumLessonProgress lessonProgress(const QString &grade, int unit, int lesson);
  // None at either end of the term, or when the unit or lesson is not in the map.
  static std::optional<CurriculumLessonRef> nextSequentialLesson(const QString &grade, int unit, int lesson);
  static std::optional<CurriculumLessonRef> previousSequentialLesson(const QString &grade, int unit, int lesson);
  // The first lesson taught in this week or later; the term's last lesson after the term.
  static CurriculumRecommendedLesson recommendedLessonFor(const QString &grade);

  // 1..12, from today's local date: term 1 from 20 September, term 2 from 8 February.
  static int currentAcademicWeek();

  // A handful of rows for one lesson, from the sheet of the lesson's grade and unit: the sheet's
  // rows that match the lesson's words, new rows for words the sheet lacks, topped up to six
  // from the lesson's slice of the sheet.
  static QList<RevisionVocabRow> vocabForLesson(const UnitRevisionSheetModel &sheet, const CurriculumLesson &lesson);
  // The sheet's points that match the lesson's language focus, new points for lines that match
  // none, topped up with the sheet's exam traps to four.
  static QList<RevisionGrammarPoint> grammarForLesson(const UnitRevisionSheetModel &sheet,
                                                      const CurriculumLesson &lesson);
};
