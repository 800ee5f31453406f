// What the setup step derives from the page state at every refresh, and what each of its
// controls does to the page state. Every change runs inside one update().
#pragma once
#include <QSet>
#include <QString>
#include <QStringList>

#include "curriculum_units/modern_unit_data.h"
#include "curriculum_units/school_type.h"
#include "exam_document/exam_enums.h"

class AiExamGeneratorPageState;
struct ExamGradeEntry;

namespace exam_generator {
enum class ExamScope { unitExam, monthlyTest, termComprehensive };

struct SetupStepView {
  const ExamGradeEntry *grade = nullptr;  // the page's grade, else the first of the list
  UnitList units;                         // the grade's units, in list order
  int currentUnitNumber = 0;              // the page's unit when the grade has it, else the first unit's
  UnitRef currentUnit;                    // null only for a grade without units
  QSet<int> allUnitNumbers;
  ExamScope scope = ExamScope::unitExam;
};

SetupStepView deriveSetupView(const AiExamGeneratorPageState &page);

// The advanced-level textbook series: stored value and shown text.
struct AdvancedBookSeries {
  QString value, label;
};
const QList<AdvancedBookSeries> &advancedBookSeries();

// A, B, C, D and round again; A after any other text.
QString nextModelLetter(const QString &letter);
QString modelButtonLabel(const QString &letter);

void chooseScope(AiExamGeneratorPageState &page, ExamScope scope);
void chooseSchoolType(AiExamGeneratorPageState &page, SchoolType type);
void chooseAdvancedBook(AiExamGeneratorPageState &page, const QString &value);
void editAdvancedNovel(AiExamGeneratorPageState &page, const QString &text);
void tapUnitChip(AiExamGeneratorPageState &page, int unitNumber);
void chooseDifficulty(AiExamGeneratorPageState &page, ExamDifficultyProfile profile);
void pressModelButton(AiExamGeneratorPageState &page);
void toggleBrandingCard(AiExamGeneratorPageState &page);
void goToQuestionsStep(AiExamGeneratorPageState &page);
void goToPreviewStep(AiExamGeneratorPageState &page);
}  // namespace exam_generator
