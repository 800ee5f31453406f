#include "exam_generator/setup_step_rules.h"

#include <algorithm>

#include "curriculum/comprehensive_curriculum_bank.h"
#include "exam_generator/ai_exam_generator_page_state.h"

namespace exam_generator {
SetupStepView deriveSetupView(const AiExamGeneratorPageState &page) {
  SetupStepView view;
  view.grade = AiExamGeneratorPageState::examGrade(page.gradeId());
  if (!view.grade) view.grade = &AiExamGeneratorPageState::examGrades().first();
  view.units = ComprehensiveCurriculumBank::getUnitsForGrade(view.grade->id);
  for (const UnitRef &unit : view.units) view.allUnitNumbers.insert(unit->unitNumber);
  if (!view.units.isEmpty()) {
    view.currentUnitNumber =
        view.allUnitNumbers.contains(page.unitNumber()) ? page.unitNumber() : view.units.first()->unitNumber;
    view.currentUnit = view.units.first();
    for (const UnitRef &unit : view.units) {
      if (unit->unitNumber == view.currentUnitNumber) {
        view.currentUnit = unit;
        break;
      }
    }
  }
  const qsizetype chosen = page.cumulativeUnits().size();
  if (chosen < 2) {
    view.scope = ExamScope::unitExam;
  } else if (view.units.size() >= 2 && chosen >= view.units.size()) {
    view.scope = ExamScope::termComprehensive;
  } else {
    view.scope = ExamScope::monthlyTest;
  }
  return view;
}

const QList<AdvancedBookSeries> &advancedBookSeries() {
  static const QList<AdvancedBookSeries> series = {
      {QStringLiteral("Connect Plus"), QStringLiteral(u"Connect Plus (الابتدائي لغات)")},
      {QStringLiteral("Upstream / Aim High"), QStringLiteral("Upstream / Aim High")},
      {QStringLiteral("Close-Up"), QStringLiteral(u"Close-Up (الإعدادي / الثانوي)")},
      {QStringLiteral("High Note"), QStringLiteral("High Note")},
      {QStringLiteral("New Hello Plus"), QStringLiteral("New Hello Plus")},
      {QStringLiteral("Advanced Level"), QStringLiteral(u"مقرر مستوى رفيع عام")},
  };
  return series;
}

QString nextModelLetter(const QString &letter) {
  static const QStringList letters = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                      QStringLiteral("D")};
  const qsizetype at = letters.indexOf(letter);
  return at < 0 ? letters.first() : letters[(at + 1) % letters.size()];
}

QString modelButtonLabel(const QString &letter) {
  const bool basic = letter == QLatin1String("A");
  return QStringLiteral("Model ") + letter + QStringLiteral(" (") +
         (basic ? QStringLiteral(u"أساسي") : QStringLiteral(u"بديل")) + QLatin1Char(')');
}

void chooseScope(AiExamGeneratorPageState &page, ExamScope scope) {
  const SetupStepView view = deriveSetupView(page);
  if (scope == view.scope) return;
  if (scope == ExamScope::unitExam) {
    page.chooseUnits({page.unitNumber()});
    return;
  }
  if (view.units.size() < 2) return;
  if (scope == ExamScope::monthlyTest) {
    page.chooseUnits({view.units[0]->unitNumber, view.units[1]->unitNumber});
  } else {
    page.chooseUnits(view.allUnitNumbers);
  }
}

void chooseSchoolType(AiExamGeneratorPageState &page, SchoolType type) { page.chooseSchoolType(type); }

void chooseAdvancedBook(AiExamGeneratorPageState &page, const QString &value) { page.chooseAdvancedBook(value); }

void editAdvancedNovel(AiExamGeneratorPageState &page, const QString &text) { page.setAdvancedNovelName(text); }

// A unit exam moves to the tapped unit; a cumulative one gains or loses it, and turns back into
// a unit exam when one unit would be left.
void tapUnitChip(AiExamGeneratorPageState &page, int n) {
  QSet<int> chosen = page.cumulativeUnits();
  if (chosen.size() < 2) {
    chosen = {n};
  } else if (!chosen.contains(n)) {
    chosen.insert(n);
  } else {
    chosen.remove(n);
  }
  page.chooseUnits(chosen);
}

void chooseDifficulty(AiExamGeneratorPageState &page, ExamDifficultyProfile profile) { page.chooseDifficulty(profile); }

void pressModelButton(AiExamGeneratorPageState &page) { page.chooseModelLetter(nextModelLetter(page.modelLetter())); }

void toggleBrandingCard(AiExamGeneratorPageState &page) { page.setBrandingExpanded(!page.brandingExpanded()); }

void goToQuestionsStep(AiExamGeneratorPageState &page) { page.goToStep(1); }

void goToPreviewStep(AiExamGeneratorPageState &page) { page.goToStep(2); }
}  // namespace exam_generator
