// Which official assessment tasks belong to a week or a lesson. Where the book has nothing
// (two grades have no book, two cover only part of the term, some lessons have no task of their
// own) the answer carries an Arabic notice and, when the caller allows it, three suggested tasks
// built from the unit's revision sheet, marked as not official.
//
// Grade texts pass through ComprehensiveCurriculumBank::normalizeGradeId. Nothing here fails.
#pragma once
#include <QList>

#include "curriculum/assessment_book_models.h"
#include "curriculum/unit_revision_sheet_model.h"

class AssessmentBookService {
 public:
  // The grade's official tasks in book order; empty for a grade without a book.
  static QList<AssessmentItem> officialItemsForGrade(const QString &grade);
  // The distinct weeks of those tasks, ascending.
  static QList<int> officialWeeksForGrade(const QString &grade);

  // The sheet is that of the grade and the unit concerned; its drills and vocabulary rows feed
  // the suggested tasks.
  static AssessmentLookupResult forWeek(bool allowGenerated, const UnitRevisionSheetModel &sheet, const QString &grade,
                                        int week);
  static AssessmentLookupResult forLesson(bool allowGenerated, const UnitRevisionSheetModel &sheet,
                                          const QString &grade, int lessonNumber, int unitNumber);
};
