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
  TextController AiExamGeneratorPageState::*field;
  const char *key;
  QString EditableExamState::*examField;
};
const BrandingField kBranding[] = {
    {&AiExamGeneratorPageState::_teacherNameController, "vespra_exam_teacher_name", &EditableExamState::teacherName},
    {&AiExamGeneratorPageState::_schoolNameController, "vespra_exam_school_name", &EditableExamState::schoolName},
    {&AiExamGeneratorPageState::_teacherPhoneController, "vespra_exam_teacher_phone", &EditableExamState::teacherPhone},
    {&AiExamGeneratorPageState::_footerMessageController, "vespra_exam_footer_msg", &EditableExamState::footerMessage},
};
}  // namespace

AiExamGeneratorPageState::AiExamGeneratorPageState(AiExamGeneratorInputs in, QObject *parent)
    : QObject(parent), inputs(std::move(in)) {
  _currentTemplate = inputs.initialTemplate.value_or(ExamTemplateType::modernClean);
}

// The exam grades are the curriculum's nine grades, with the same names and exam-form lines.
const QList<ExamGradeEntry> &AiExamGeneratorPageState::_examGrades() {
  static const QList<ExamGradeEntry> grades = [] {
    QList<ExamGradeEntry> out;
    for (const GradeCatalogEntry &g : ComprehensiveCurriculumBank::gradeCatalog())
      out.append({g.id, g.name, g.nameEn, g.stage, g.blueprintSummary});
    return out;
  }();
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
  runDetached(ExamPdfFonts::ensureFontsLoaded());
  if (inputs.gradeId) {
    const QString id = ComprehensiveCurriculumBank::normalizeGradeId(*inputs.gradeId);
    if (examGrade(id)) _gradeId = id;
  }
  if (inputs.unitNumber) _unitNumber = *inputs.unitNumber;
  if (inputs.teacherName) _teacherNameController.text = *inputs.teacherName;
  _initExamState();
  QTimer::singleShot(0, this, [this] { _loadSavedTeacherBranding(); });
  runDetached([](QPointer<AiExamGeneratorPageState> self) -> QCoro::Task<> {
    co_await QuestionBankHubService::ensureExamBankMerged();
    if (self && self->isShown()) self->_onExamBankMerged();
  }(this));
}

// The merged units replace the built-in ones only in an exam nobody has touched yet: a rebuild
// would throw away the teacher's picks and edits, so an edited exam keeps the units it has.
void AiExamGeneratorPageState::_onExamBankMerged() {
  if (!_examUntouchedSinceBuild()) return;
  setState([this] { _initExamState(); });
}

void AiExamGeneratorPageState::dispose() {
  if (disposed_) return;
  disposed_ = true;
  for (TextController *field : {&_gradeHeaderController, &_unitTitleController, &_termController,
                                &_totalMarksController, &_teacherNameController, &_schoolNameController,
                                &_teacherPhoneController, &_footerMessageController})
    field->text.clear();
  const PlatformServices &services = Platform::services();
  if (services.speech) services.speech->stop();
  if (services.audio) services.audio->stop();
}

void AiExamGeneratorPageState::_loadSavedTeacherBranding() {
  if (!isShown()) return;
  try {
    QList<const BrandingField *> filled;
    for (const BrandingField &b : kBranding) {
      TextController &field = this->*b.field;
      if (!field.text.isEmpty()) continue;
      field.text = Preferences::getString(QString::fromLatin1(b.key), QString());
      if (!field.text.isEmpty()) filled.append(&b);
    }
    setState([&] {
      if (_examUntouchedSinceBuild()) {
        _initExamState();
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

void AiExamGeneratorPageState::_saveTeacherBranding() {
  try {
    for (const BrandingField &b : kBranding)
      Preferences::setString(QString::fromLatin1(b.key), (this->*b.field).text.trimmed());
  } catch (...) {
    logging::line(QStringLiteral("Error saving branding: ") + logging::describe(std::current_exception()));
  }
}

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
  options.blockHeightEstimate = ExamPageFitter::scaledHeightEstimate();
  const QString term = _termController.text.trimmed();
  options.termHeaderEn = term.isEmpty() ? defaultExamTerm() : term;
  options.visibility = _headerVisibility;
  options.schoolName = _schoolNameController.text;
  options.teacherPhone = _teacherPhoneController.text;
  options.footerMessage = _footerMessageController.text;
  _state.emplace(_teacherNameController.text, *unit, options);
  // Undoing an edit of the old exam would put its questions into this one.
  _history.forgetEdits();
  _gradeHeaderController.text = _state->gradeHeaderEn;
  _unitTitleController.text = _state->unitTitle;
  _totalMarksController.text = QString::number(_state->totalMarks);
  if (_modelLetter != QLatin1String("A")) _state->applyModelLetter(_modelLetter);
  _markDirty();
  builtRevision_ = _revision;
}

void AiExamGeneratorPageState::_recordHistory() {
  if (_state) _history.recordSnapshot(*_state);
}
