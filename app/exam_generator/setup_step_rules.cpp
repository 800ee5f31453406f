#include "exam_generator/setup_step_rules.h"

#include <algorithm>

#include "curriculum/comprehensive_curriculum_bank.h"
#include "exam_generator/ai_exam_generator_page_state.h"

namespace exam_generator {
SetupStepView deriveSetupView(const AiExamGeneratorPageState &page) {
  SetupStepView view;
  view.grade = AiExamGeneratorPageState::examGrade(page._gradeId);
  if (!view.grade) view.grade = &AiExamGeneratorPageState::examGrades().first();
  view.units = ComprehensiveCurriculumBank::getUnitsForGrade(view.grade->id);
  for (const UnitRef &unit : view.units) view.allUnitNumbers.insert(unit->unitNumber);
  if (!view.units.isEmpty()) {
    view.currentUnitNumber =
        view.allUnitNumbers.contains(page._unitNumber) ? page._unitNumber : view.units.first()->unitNumber;
    view.currentUnit = view.units.first();
    for (const UnitRef &unit : view.units) {
      if (unit->unitNumber == view.currentUnitNumber) {
        view.currentUnit = unit;
        break;
      }
    }
  }
  const qsizetype chosen = page._cumulativeUnits.size();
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
  static const QStringList letters = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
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
    page.update([&] {
      page._cumulativeUnits.clear();
      page.initExamState();
    });
    return;
  }
  if (view.units.size() < 2) return;
  page.update([&] {
    if (scope == ExamScope::monthlyTest) {
      page._cumulativeUnits = {view.units[0]->unitNumber, view.units[1]->unitNumber};
    } else {
      page._cumulativeUnits = view.allUnitNumbers;
    }
    page._unitNumber = view.units.first()->unitNumber;
    page.initExamState();
  });
}

void chooseSchoolType(AiExamGeneratorPageState &page, SchoolType type) {
  if (page._schoolType == type) return;
  page.update([&] {
    page._schoolType = type;
    page.initExamState();
  });
}

void chooseAdvancedBook(AiExamGeneratorPageState &page, const QString &value) {
  page.update([&] {
    page._advancedBookName = value;
    page.initExamState();
  });
}

// The novel's name only changes a header text, so the items picked so far stay.
void editAdvancedNovel(AiExamGeneratorPageState &page, const QString &text) {
  page.update([&] {
    page._advancedNovelName = text;
    if (page._state) page._state->advancedNovelName = text;
    page._markDirty();
  });
}

void tapUnitChip(AiExamGeneratorPageState &page, int n) {
  page.update([&] {
    QSet<int> &chosen = page._cumulativeUnits;
    if (chosen.size() < 2) {
      page._unitNumber = n;
    } else {
      if (chosen.contains(n)) {
        if (chosen.size() == 2) {
          chosen.remove(n);
          page._unitNumber = *chosen.begin();
          chosen.clear();
        } else {
          chosen.remove(n);
        }
      } else {
        chosen.insert(n);
      }
      if (!chosen.isEmpty()) page._unitNumber = *std::min_element(chosen.begin(), chosen.end());
    }
    page.initExamState();
  });
}

void chooseDifficulty(AiExamGeneratorPageState &page, ExamDifficultyProfile profile) {
  if (page._difficultyProfile == profile) return;
  page.update([&] {
    page._difficultyProfile = profile;
    if (page._state) page._state->applyDifficultyProfile(profile);
    page._markDirty();
  });
}

void pressModelButton(AiExamGeneratorPageState &page) {
  page.update([&] {
    page._modelLetter = nextModelLetter(page._modelLetter);
    if (page._state) page._state->applyModelLetter(page._modelLetter);
    page._markDirty();
  });
}

void toggleBrandingCard(AiExamGeneratorPageState &page) {
  page.update([&] { page._brandingExpanded = !page._brandingExpanded; });
}

void goToQuestionsStep(AiExamGeneratorPageState &page) {
  page.update([&] {
    page._currentStep = 1;
    if (page._selectedSectionIdx == 0) page._selectedSectionIdx = 1;
  });
}

void goToPreviewStep(AiExamGeneratorPageState &page) {
  page.update([&] { page._currentStep = 2; });
}
}  // namespace exam_generator
