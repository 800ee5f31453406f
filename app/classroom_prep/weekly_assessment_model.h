// One weekly assessment sheet: classroom performance, homework and the weekly quiz (5, 5 and 10
// marks), from the assessment book's tasks for the week or, without them, from the unit's
// multiple-choice drills, with the sheet's print settings.
#pragma once
#include <QList>
#include <QString>

#include "classroom_prep/prep_print_settings.h"
#include "curriculum/assessment_book_models.h"
#include "curriculum/unit_revision_sheet_model.h"

struct WeeklyAssessmentModel {
  QString gradeTitle;
  QString unitTitle;
  QString sheetTitle;
  QString teacherName;
  QString schoolName;
  bool includeAnswerKey = true;
  bool isOfficial = false;
  QString sourceNote;
  PrepPrintTheme printTheme = PrepPrintTheme::royalNavyGold;
  PrepPdfFontFamily fontFamily = PrepPdfFontFamily::tahomaPrint;
  double fontScale = 1.0;
  QList<RevisionMcqDrill> classworkMcqs, homeworkMcqs, quizMcqs;
  QList<AssessmentItem> classworkItems, homeworkItems, quizItems;

  static WeeklyAssessmentModel fromAssessmentBook(bool includeAnswerKey, const AssessmentLookupResult &lookup,
                                                  const UnitRevisionSheetModel &sheet, int week);
  static WeeklyAssessmentModel fromUnitSheet(const UnitRevisionSheetModel &sheet, int week);

  WeeklyAssessmentModel copyWith(PrepPdfFontFamily fontFamily, bool includeAnswerKey, PrepPrintTheme printTheme,
                                 const QString &schoolName, double fontScale) const;
  bool hasStructuredItems() const;

  bool operator==(const WeeklyAssessmentModel &) const = default;
};
