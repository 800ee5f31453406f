#include "exam_generator/ai_exam_generator_page_state.h"

#include <algorithm>

#include "curriculum/comprehensive_curriculum_bank.h"
#include "curriculum/curriculum_exam_engine.h"

AiExamGeneratorPageState::AiExamGeneratorPageState(AiExamGeneratorInputs in, QObject *parent)
    : QObject(parent), inputs(std::move(in)) {
  _currentTemplate = inputs.initialTemplate.value_or(ExamTemplateType::modernClean);
}

const QList<ExamGradeEntry> &AiExamGeneratorPageState::_examGrades() {
  static const QList<ExamGradeEntry> grades = {
      {"p4", "p4", "4th Primary (English 4)", "", ""},
      {"p5", "p5", "5th Primary (English 5)", "", ""},
      {"p6", "p6", "6th Primary (English 6)", "", ""},
      {"prep1", "prep1", "1st Preparatory (English 7)", "", ""},
      {"prep2", "prep2", "2nd Preparatory (English 8)", "", ""},
      {"prep3", "prep3", "3rd Preparatory (English 9)", "", ""},
      {"sec1", "sec1", "1st Year Secondary (General)", "", ""},
      {"sec2_bac", "sec2_bac", "2nd Year Secondary (Egyptian Baccalaureate)", "", ""},
      {"sec3", "sec3", "3rd Year Secondary (General Certificate)", "", ""},
  };
  return grades;
}

const ExamGradeEntry *AiExamGeneratorPageState::examGrade(const QString &id) {
  const auto &grades = _examGrades();
  auto it = std::find_if(grades.begin(), grades.end(), [&](const auto &g) { return g.id == id; });
  return it == grades.end() ? nullptr : &*it;
}

void AiExamGeneratorPageState::setState(const std::function<void()> &change) {
  if (disposed_) return;
  change();
  emit changed();
}

void AiExamGeneratorPageState::initState() {
  if (inputs.gradeId) {
    const QString id = ComprehensiveCurriculumBank::normalizeGradeId(*inputs.gradeId);
    if (examGrade(id)) _gradeId = id;
  }
  if (inputs.unitNumber) _unitNumber = *inputs.unitNumber;
  if (inputs.teacherName) _teacherNameController.text = *inputs.teacherName;
  _initExamState();
}

void AiExamGeneratorPageState::dispose() { disposed_ = true; }

void AiExamGeneratorPageState::_initExamState() {
  UnitRef unit;
  if (_cumulativeUnits.size() < 2) {
    unit = ComprehensiveCurriculumBank::findUnit(_gradeId, _unitNumber);
  } else {
    QList<int> numbers(_cumulativeUnits.begin(), _cumulativeUnits.end());
    std::sort(numbers.begin(), numbers.end());
    unit = ModernCurriculumBank::buildCumulativeUnit(_gradeId, numbers);
  }
  EditableExamState::Options options;
  options.isAdvancedLevel = _schoolType == SchoolType::language;
  options.advancedBookName = _advancedBookName;
  options.advancedNovelName = _advancedNovelName;
  options.difficultyProfile = _difficultyProfile;
  const QString term = _termController.text.trimmed();
  options.termHeaderEn = term.isEmpty() ? QStringLiteral("First Term 2026/2027") : term;
  options.showGrade = _showGrade;
  options.showUnit = _showUnit;
  options.showTerm = _showTerm;
  options.showTeacher = _showTeacher;
  options.showMarks = _showMarks;
  options.showSchoolName = _showSchoolName;
  options.showFooterMessage = _showFooterMessage;
  options.showTeacherInFooter = _showTeacherInFooter;
  options.showPhoneInFooter = _showPhoneInFooter;
  options.schoolName = _schoolNameController.text;
  options.teacherPhone = _teacherPhoneController.text;
  options.footerMessage = _footerMessageController.text;
  _state.emplace(_teacherNameController.text, *unit, options);
  _gradeHeaderController.text = _state->gradeHeaderEn;
  _unitTitleController.text = _state->unitTitle;
  _totalMarksController.text = QString::number(_state->totalMarks);
  if (_modelLetter != QLatin1String("A")) _state->applyModelLetter(_modelLetter);
  _markDirty();
}

void AiExamGeneratorPageState::_recordHistory() {}
