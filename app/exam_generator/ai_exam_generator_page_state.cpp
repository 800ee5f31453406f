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
#include "exam_generator/exam_generator_log.h"
#include "platform/core/platform_services.h"
#include "services/teacher_branding_preference_keys.h"
#include "exam_generator/exam_generator_preference_keys.h"
#include "platform/core/speech_synthesizer.h"
#include "services/device_state_scope.h"

namespace {
// The branding fields and the preference keys they are stored under, in the order they are read
// and written.
// The exam field each one fills is named beside it.
struct BrandingField {
  ExamPageText text;
  const PreferenceKey<QString> *key;
  QString EditableExamState::*examField;
};
const BrandingField kBranding[] = {
    {ExamPageText::teacherName, &teacher_branding_preferences::examTeacherName, &EditableExamState::teacherName},
    {ExamPageText::schoolName, &teacher_branding_preferences::schoolName, &EditableExamState::schoolName},
    {ExamPageText::teacherPhone, &teacher_branding_preferences::examTeacherPhone, &EditableExamState::teacherPhone},
    {ExamPageText::footerMessage, &exam_generator_preferences::footerMessage, &EditableExamState::footerMessage},
};
}  // namespace

AiExamGeneratorPageState::AiExamGeneratorPageState(AiExamGeneratorInputs in, QObject *parent)
    : QObject(parent), inputs_(std::move(in)) {
  currentTemplate_ = inputs_.initialTemplate.value_or(ExamTemplateType::modernClean);
  setText(ExamPageText::term, defaultExamTerm());
  setText(ExamPageText::totalMarks, QStringLiteral("30"));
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

void AiExamGeneratorPageState::announce(Concerns touched) {
  if (touched.testFlag(Concern::setup)) emit setupChanged();
  if (touched.testFlag(Concern::exam)) emit examChanged();
  if (touched.testFlag(Concern::sections)) emit sectionsChanged();
  if (touched.testFlag(Concern::output)) emit outputChanged();
  if (touched.testFlag(Concern::view)) emit viewChanged();
  if (touched.testFlag(Concern::busy)) emit busyChanged();
}

void AiExamGeneratorPageState::start() {
  runDetached(ExamPdfFonts::ensureFontsLoaded());
  if (inputs_.gradeId) {
    const QString id = ComprehensiveCurriculumBank::normalizeGradeId(*inputs_.gradeId);
    if (examGrade(id)) gradeId_ = id;
  }
  if (inputs_.unitNumber) unitNumber_ = *inputs_.unitNumber;
  if (inputs_.teacherName) setText(ExamPageText::teacherName, *inputs_.teacherName);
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
  if (!examUntouchedSinceBuild()) return;
  rebuild();
}

void AiExamGeneratorPageState::stop() {
  if (stopped_) return;
  stopped_ = true;
  for (QString &text : texts_) text.clear();
  const PlatformServices &services = Platform::services();
  if (services.speech) services.speech->stop();
  if (services.audio) services.audio->stop();
}

void AiExamGeneratorPageState::loadSavedTeacherBranding() {
  if (!isShown()) return;
  try {
    QList<const BrandingField *> filled;
    for (const BrandingField &b : kBranding) {
      if (!text(b.text).isEmpty()) continue;
      setText(b.text, b.key->get());
      if (!text(b.text).isEmpty()) filled.append(&b);
    }
    if (examUntouchedSinceBuild()) {
      rebuild();
      return;
    }
    // The teacher is already editing: the stored texts join the exam's header and footer
    // without rebuilding it, so no pick or edit is lost.
    for (const BrandingField *b : filled) (*exam_).*(b->examField) = text(b->text);
    if (!filled.isEmpty()) bumpRevision();
    announce(Concern::exam);
  } catch (...) {
    // Unreadable branding: logged, and the exam keeps its own texts.
    qCWarning(lcExamGenerator).noquote() << QStringLiteral("AiExamGeneratorPageState loadTeacherBranding error: ") +
                                                logging::describe(std::current_exception());
  }
}

void AiExamGeneratorPageState::saveTeacherBranding() {
  try {
    for (const BrandingField &b : kBranding) b.key->set(text(b.text).trimmed());
  } catch (...) {
    // Unsaved branding: logged; the exam itself is not touched.
    qCWarning(lcExamGenerator).noquote() << QStringLiteral("AiExamGeneratorPageState saveTeacherBranding error: ") +
                                                logging::describe(std::current_exception());
  }
}

void AiExamGeneratorPageState::initExamState() {
  UnitRef unit;
  if (cumulativeUnits_.size() < 2) {
    unit = ComprehensiveCurriculumBank::findUnit(gradeId_, unitNumber_);
  } else {
    QList<int> numbers(cumulativeUnits_.begin(), cumulativeUnits_.end());
    std::sort(numbers.begin(), numbers.end());
    unit = ModernCurriculumBank::buildCumulativeUnit(gradeId_, numbers);
  }
  EditableExamState::Options options;
  options.isAdvancedLevel = schoolType_ == SchoolType::language;
  options.advancedBookName = advancedBookName_;
  options.advancedNovelName = advancedNovelName_;
  options.difficultyProfile = difficultyProfile_;
  options.blockHeightEstimate = ExamPageFitter::scaledHeightEstimate();
  const QString term = text(ExamPageText::term).trimmed();
  options.termHeaderEn = term.isEmpty() ? defaultExamTerm() : term;
  options.visibility = headerVisibility_;
  options.schoolName = text(ExamPageText::schoolName);
  options.teacherPhone = text(ExamPageText::teacherPhone);
  options.footerMessage = text(ExamPageText::footerMessage);
  exam_.emplace(text(ExamPageText::teacherName), *unit, options);
  setText(ExamPageText::gradeHeader, exam_->gradeHeaderEn);
  setText(ExamPageText::unitTitle, exam_->unitTitle);
  setText(ExamPageText::totalMarks, QString::number(exam_->totalMarks));
  if (modelLetter_ != QLatin1String("A")) exam_->applyModelLetter(modelLetter_);
  bumpRevision();
  builtRevision_ = revision_;
}

void AiExamGeneratorPageState::rebuild() {
  if (stopped_) return;
  initExamState();
  announce(Concern::setup | Concern::exam);
}

void AiExamGeneratorPageState::chooseGrade(const QString &gradeId) {
  if (stopped_ || gradeId_ == gradeId) return;
  gradeId_ = gradeId;
  unitNumber_ = 1;
  cumulativeUnits_.clear();
  rebuild();
}

void AiExamGeneratorPageState::chooseUnits(const QSet<int> &units) {
  if (stopped_ || units.isEmpty()) return;
  if (units.size() < 2) {
    cumulativeUnits_.clear();
    unitNumber_ = *units.begin();
  } else {
    cumulativeUnits_ = units;
    unitNumber_ = *std::min_element(units.begin(), units.end());
  }
  rebuild();
}

void AiExamGeneratorPageState::chooseSchoolType(SchoolType type) {
  if (stopped_ || schoolType_ == type) return;
  schoolType_ = type;
  rebuild();
}

void AiExamGeneratorPageState::chooseAdvancedBook(const QString &name) {
  if (stopped_) return;
  advancedBookName_ = name;
  rebuild();
}

void AiExamGeneratorPageState::setAdvancedNovelName(const QString &name) {
  if (stopped_) return;
  advancedNovelName_ = name;
  if (exam_) exam_->advancedNovelName = name;
  bumpRevision();
  announce(Concern::setup | Concern::exam);
}

void AiExamGeneratorPageState::chooseDifficulty(ExamDifficultyProfile profile) {
  if (stopped_ || difficultyProfile_ == profile) return;
  difficultyProfile_ = profile;
  if (exam_) exam_->applyDifficultyProfile(profile);
  bumpRevision();
  announce(Concern::setup | Concern::exam);
}

void AiExamGeneratorPageState::chooseModelLetter(const QString &letter) {
  if (stopped_) return;
  modelLetter_ = letter;
  if (exam_) exam_->applyModelLetter(letter);
  bumpRevision();
  announce(Concern::setup | Concern::exam);
}

ExamDocumentContent AiExamGeneratorPageState::documentContent(bool isModelB,
                                                              const std::optional<QString> &modelLetter) {
  return exam_->toExamDocumentContent(isModelB, modelLetter);
}

const QList<ExamBlockItem> &AiExamGeneratorPageState::activeBlocks() { return exam_->getActiveBlocks(); }

int AiExamGeneratorPageState::totalPagesCount() { return exam_->totalPagesCount(); }

void AiExamGeneratorPageState::editExam(const std::function<void(EditableExamState &)> &change) {
  if (stopped_) return;
  if (exam_) change(*exam_);
  bumpRevision();
  announce(Concern::exam);
}

void AiExamGeneratorPageState::changeExamLayout(const std::function<void(EditableExamState &)> &change) {
  if (!exam_ || stopped_) return;
  history_.recordSnapshot(*exam_);
  change(*exam_);
  bumpRevision();
  announce(Concern::exam);
}

void AiExamGeneratorPageState::undoLayout() {
  if (!exam_ || stopped_) return;
  const std::optional<ExamLayoutSnapshot> snapshot = history_.undo(*exam_);
  if (!snapshot) return;
  exam_->restoreLayout(*snapshot);
  bumpRevision();
  announce(Concern::exam);
}

void AiExamGeneratorPageState::redoLayout() {
  if (!exam_ || stopped_) return;
  const std::optional<ExamLayoutSnapshot> snapshot = history_.redo(*exam_);
  if (!snapshot) return;
  exam_->restoreLayout(*snapshot);
  bumpRevision();
  announce(Concern::exam);
}

void AiExamGeneratorPageState::editExamQuietly(const std::function<void(EditableExamState &)> &change) {
  if (exam_ && !stopped_) change(*exam_);
}

void AiExamGeneratorPageState::markExamChanged() {
  if (stopped_) return;
  bumpRevision();
  announce(Concern::exam);
}

void AiExamGeneratorPageState::replaceExam(EditableExamState exam) {
  if (stopped_) return;
  exam_ = std::move(exam);
  exam_->setBlockHeightEstimate(ExamPageFitter::scaledHeightEstimate());
  showExamHeaderInFields();
  bumpRevision();
  announce(Concern::exam);
}

// The header editor shows what the exam now prints: an exam that came whole from elsewhere
// brings its own header lines and switches.
void AiExamGeneratorPageState::showExamHeaderInFields() {
  setText(ExamPageText::gradeHeader, exam_->gradeHeaderEn);
  setText(ExamPageText::unitTitle, exam_->unitTitle);
  setText(ExamPageText::term, exam_->termHeaderEn);
  setText(ExamPageText::totalMarks, QString::number(exam_->totalMarks));
  headerVisibility_ = exam_->visibility;
}

void AiExamGeneratorPageState::useExamForTesting(EditableExamState exam) {
  exam_ = std::move(exam);
  setText(ExamPageText::gradeHeader, exam_->gradeHeaderEn);
  setText(ExamPageText::unitTitle, exam_->unitTitle);
  setText(ExamPageText::totalMarks, QString::number(exam_->totalMarks));
}

void AiExamGeneratorPageState::setHeaderShown(bool ExamHeaderVisibility::*shown, bool on) {
  if (stopped_) return;
  headerVisibility_.*shown = on;
  if (exam_) exam_->visibility.*shown = on;
  bumpRevision();
  announce(Concern::exam);
}

void AiExamGeneratorPageState::selectSection(int idx) {
  if (stopped_) return;
  selectedSectionIdx_ = idx;
  announce(Concern::sections);
}

void AiExamGeneratorPageState::setShowAllSections(bool all) {
  if (stopped_) return;
  showAllSections_ = all;
  announce(Concern::sections);
}

void AiExamGeneratorPageState::chooseTemplate(ExamTemplateType type) {
  if (stopped_) return;
  currentTemplate_ = type;
  bumpRevision();
  announce(Concern::exam | Concern::output);
}

void AiExamGeneratorPageState::chooseExportMode(ExamPdfExportMode mode) {
  if (stopped_) return;
  showListeningScript_ = false;
  exportMode_ = mode;
  bumpRevision();
  announce(Concern::exam | Concern::output | Concern::view);
}

void AiExamGeneratorPageState::setWorkspaceLayout(StudioWorkspaceLayout layout) {
  if (stopped_) return;
  workspaceLayout_ = layout;
  announce(Concern::view);
}

void AiExamGeneratorPageState::goToStep(int step) {
  if (stopped_) return;
  Concerns touched = Concern::view;
  if (step == 1 && selectedSectionIdx_ == 0) {
    selectedSectionIdx_ = 1;
    touched |= Concern::sections;
  }
  currentStep_ = step;
  announce(touched);
}

void AiExamGeneratorPageState::setSplitRatio(double ratio) {
  if (stopped_) return;
  splitRatio_ = ratio;
  announce(Concern::view);
}

void AiExamGeneratorPageState::setBrandingExpanded(bool expanded) {
  if (stopped_) return;
  brandingExpanded_ = expanded;
  announce(Concern::view);
}

void AiExamGeneratorPageState::setListeningScriptShown(bool shown) {
  if (stopped_) return;
  showListeningScript_ = shown;
  announce(Concern::view);
}

void AiExamGeneratorPageState::selectLayoutBlock(const QString &key) {
  if (stopped_) return;
  selectedLayoutBlockKey_ = key;
  showLayoutController_ = true;
  announce(Concern::view);
}

void AiExamGeneratorPageState::setLayoutControllerShown(bool shown) {
  if (stopped_) return;
  showLayoutController_ = shown;
  announce(Concern::view);
}

void AiExamGeneratorPageState::holdBusy() {
  if (stopped_) return;
  if (++busyOutputs_ == 1) announce(Concern::busy);
}

void AiExamGeneratorPageState::releaseBusy() {
  if (stopped_ || busyOutputs_ == 0) return;
  if (--busyOutputs_ == 0) announce(Concern::busy);
}

#include "moc_ai_exam_generator_page_state.cpp"
