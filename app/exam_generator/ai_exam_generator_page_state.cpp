#include "exam_generator/ai_exam_generator_page_state.h"

#include <QTimer>
#include <algorithm>

#include "curriculum/comprehensive_curriculum_bank.h"
#include "curriculum/curriculum_exam_engine.h"
#include "curriculum/question_bank_hub_service.h"
#include "exam_document/exam_page_layout.h"
#include "exam_pdf/exam_page_fitter.h"
#include "exam_pdf/exam_pdf_fonts.h"
#include "platform/core/audio_player.h"
#include "platform/core/detached_task.h"
#include "platform/core/log.h"
#include "platform/core/platform_services.h"
#include "platform/core/preferences.h"
#include "platform/core/speech_synthesizer.h"

namespace {
// The branding fields and the preference keys they are stored under, in the order they are read
// and written.
// The exam field each one fills is named beside it.
struct BrandingField {
  TextFieldValue AiExamGeneratorPageState::*field;
  const char *key;
  QString EditableExamState::*examField;
};
const BrandingField kBranding[] = {
    {&AiExamGeneratorPageState::teacherNameField, "vespra_exam_teacher_name", &EditableExamState::teacherName},
    {&AiExamGeneratorPageState::schoolNameField, "vespra_exam_school_name", &EditableExamState::schoolName},
    {&AiExamGeneratorPageState::teacherPhoneField, "vespra_exam_teacher_phone", &EditableExamState::teacherPhone},
    {&AiExamGeneratorPageState::footerMessageField, "vespra_exam_footer_msg", &EditableExamState::footerMessage},
};
}  // namespace

AiExamGeneratorPageState::AiExamGeneratorPageState(AiExamGeneratorInputs in, QObject *parent)
    : QObject(parent), inputs(std::move(in)) {
  _currentTemplate = inputs.initialTemplate.value_or(ExamTemplateType::modernClean);
}

// The exam grades are the curriculum's nine grades, with the same names and exam-form lines.
const QList<ExamGradeEntry> &AiExamGeneratorPageState::examGrades() {
  static const QList<ExamGradeEntry> grades = [] {
    QList<ExamGradeEntry> out;
    for (const GradeCatalogEntry &g : ComprehensiveCurriculumBank::gradeCatalog())
      out.append({g.id, g.name, g.nameEn, g.stage, g.blueprintSummary});
    return out;
  }();
  return grades;
}

const ExamGradeEntry *AiExamGeneratorPageState::examGrade(const QString &id) {
  const auto &grades = examGrades();
  auto it = std::find_if(grades.begin(), grades.end(), [&](const auto &g) { return g.id == id; });
  return it == grades.end() ? nullptr : &*it;
}

void AiExamGeneratorPageState::update(const std::function<void()> &change) {
  if (stopped_) return;
  change();
  emit changed();
}

void AiExamGeneratorPageState::start() {
  runDetached(ExamPdfFonts::ensureFontsLoaded());
  if (inputs.gradeId) {
    const QString id = ComprehensiveCurriculumBank::normalizeGradeId(*inputs.gradeId);
    if (examGrade(id)) _gradeId = id;
  }
  if (inputs.unitNumber) _unitNumber = *inputs.unitNumber;
  if (inputs.teacherName) teacherNameField.text = *inputs.teacherName;
  initExamState();
  QTimer::singleShot(0, this, [this] { loadSavedTeacherBranding(); });
  runDetached([](QPointer<AiExamGeneratorPageState> self) -> QCoro::Task<> {
    co_await QuestionBankHubService::ensureExamBankMerged();
    if (self && self->isShown()) self->onExamBankMerged();
  }(this));
}

// The merged units replace the built-in ones only in an exam nobody has touched yet: a rebuild
// would throw away the teacher's picks and edits, so an edited exam keeps the units it has.
void AiExamGeneratorPageState::onExamBankMerged() {
  if (!_examUntouchedSinceBuild()) return;
  update([this] { initExamState(); });
}

void AiExamGeneratorPageState::stop() {
  if (stopped_) return;
  stopped_ = true;
  for (TextFieldValue *field : {&gradeHeaderField, &unitTitleField, &termField,
                                &totalMarksField, &teacherNameField, &schoolNameField,
                                &teacherPhoneField, &footerMessageField})
    field->text.clear();
  const PlatformServices &services = Platform::services();
  if (services.speech) services.speech->stop();
  if (services.audio) services.audio->stop();
}

void AiExamGeneratorPageState::loadSavedTeacherBranding() {
  if (!isShown()) return;
  try {
    QList<const BrandingField *> filled;
    for (const BrandingField &b : kBranding) {
      TextFieldValue &field = this->*b.field;
      if (!field.text.isEmpty()) continue;
      field.text = Preferences::getString(QString::fromLatin1(b.key), QString());
      if (!field.text.isEmpty()) filled.append(&b);
    }
    update([&] {
      if (_examUntouchedSinceBuild()) {
        initExamState();
        return;
      }
      // The teacher is already editing: the stored texts join the exam's header and footer
      // without rebuilding it, so no pick or edit is lost.
      for (const BrandingField *b : filled) (*_state).*(b->examField) = (this->*b->field).text;
      if (!filled.isEmpty()) _markDirty();
    });
  } catch (...) {
    logging::line(QStringLiteral("Error loading branding: ") + logging::describe(std::current_exception()));
  }
}

void AiExamGeneratorPageState::saveTeacherBranding() {
  try {
    for (const BrandingField &b : kBranding)
      Preferences::setString(QString::fromLatin1(b.key), (this->*b.field).text.trimmed());
  } catch (...) {
    logging::line(QStringLiteral("Error saving branding: ") + logging::describe(std::current_exception()));
  }
}

void AiExamGeneratorPageState::initExamState() {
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
  options.blockHeightEstimate = ExamPageFitter::scaledHeightEstimate();
  const QString term = termField.text.trimmed();
  options.termHeaderEn = term.isEmpty() ? defaultExamTerm() : term;
  options.visibility = _headerVisibility;
  options.schoolName = schoolNameField.text;
  options.teacherPhone = teacherPhoneField.text;
  options.footerMessage = footerMessageField.text;
  _state.emplace(teacherNameField.text, *unit, options);
  // Undoing an edit of the old exam would put its questions into this one.
  _history.forgetEdits();
  gradeHeaderField.text = _state->gradeHeaderEn;
  unitTitleField.text = _state->unitTitle;
  totalMarksField.text = QString::number(_state->totalMarks);
  if (_modelLetter != QLatin1String("A")) _state->applyModelLetter(_modelLetter);
  _markDirty();
  builtRevision_ = _revision;
}

void AiExamGeneratorPageState::recordHistory() {
  if (_state) _history.recordSnapshot(*_state);
}
