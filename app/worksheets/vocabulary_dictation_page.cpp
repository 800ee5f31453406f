#include "worksheets/vocabulary_dictation_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/icons.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/pdf_output_actions.h"
#include "platform/ui/pdf_preview_control.h"
#include "services/grade_preference_service.h"
#include "services/tts_service.h"
#include "worksheets/dictation_practice_card.h"
#include "worksheets/teacher_print_name.h"
#include "worksheets/unified_curriculum_selector.h"
#include "worksheets/worksheet_action_button.h"
#include "worksheets/worksheet_app_bar.h"
#include "worksheets/worksheet_form_dialog.h"
#include "worksheets/worksheet_look.h"

namespace {

using Mode = DictationPracticeMode;

QString initialGrade(const std::optional<QString> &input) {
  if (input) return UnitRevisionDataLoader::normalizeGradeId(input);
  if (const auto &preferred = GradePreferenceService::currentGradeNotifier().value())
    return UnitRevisionDataLoader::normalizeGradeId(preferred->gradeId);
  return QStringLiteral("prep3");
}

const QList<FormField> &customWordFields() {
  static const QList<FormField> fields = {{QStringLiteral("customWord"), QStringLiteral(u"الكلمة بالإنجليزية")},
                                          {QStringLiteral("customMeaning"), QStringLiteral(u"المعنى بالعربية")}};
  return fields;
}
bool customWordAcceptable(const FormAnswers &a) {
  return !a.texts[0].trimmed().isEmpty() && !a.texts[1].trimmed().isEmpty();
}
const QString kCustomWordTitle = QStringLiteral(u"إضافة كلمة لقائمة التسميع");
const QString kAddLabel = QStringLiteral(u"إضافة");

}  // namespace

VocabularyDictationPage::VocabularyDictationPage(VocabularyDictationInputs inputs, QWidget *parent)
    : QWidget(parent),
      inputs_(std::move(inputs)),
      selectedGradeId_(initialGrade(inputs_.gradeId)),
      unitNumber_(inputs_.unitNumber),
      itemCount_(inputs_.itemCount && *inputs_.itemCount > 0 ? *inputs_.itemCount : defaultItemCount) {
  setObjectName(QStringLiteral("vocabularyDictationPage"));
  setLayoutDirection(Qt::RightToLeft);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  appBar_ = new WorksheetAppBar(QStringLiteral(u"أداة تسميع الكلمات وورقة التسميع"), this);
  appBar_->addAction(QStringLiteral("addCustomWordAction"), QStringLiteral("add"), QStringLiteral(u"إضافة كلمة مخصصة"),
                     [this] { runDetached(showAddCustomWordDialog()); });
  shareAction_ =
      appBar_->addAction(QStringLiteral("shareAction"), QStringLiteral("share"),
                         QStringLiteral(u"مشاركة ورقة التسميع PDF"), [this] { runDetached(shareDictationPdf()); });
  column->addWidget(appBar_);
  tabs_ = new QTabBar(this);
  tabs_->setObjectName(QStringLiteral("dictationTabs"));
  tabs_->setExpanding(true);
  tabs_->addTab(QStringLiteral(u"التسميع التفاعلي"));
  tabs_->addTab(QStringLiteral(u"ورقة تسميع PDF A4"));
  column->addWidget(tabs_);
  column->addWidget(buildTopControls());

  body_ = new QStackedWidget(this);
  auto *spinner = new QLabel(QStringLiteral(u"جاري تحميل كلمات الوحدة..."), body_);
  spinner->setObjectName(QStringLiteral("loadingRing"));
  spinner->setAlignment(Qt::AlignCenter);
  body_->addWidget(spinner);
  pages_ = new QStackedWidget(body_);
  auto *scroll = new QScrollArea(pages_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  practiceTab_ = new QWidget;
  practiceTab_->setObjectName(QStringLiteral("practiceTab"));
  auto *practiceLayout = new QVBoxLayout(practiceTab_);
  practiceLayout->setContentsMargins(16, 12, 16, 16);
  practiceCard_ = new DictationPracticeCard(practiceTab_);
  connect(practiceCard_, &DictationPracticeCard::modeChosen, this, &VocabularyDictationPage::chooseMode);
  connect(practiceCard_, &DictationPracticeCard::spellingSubmitted, this,
          &VocabularyDictationPage::checkSpellingAnswer);
  connect(practiceCard_, &DictationPracticeCard::meaningChosen, this, &VocabularyDictationPage::checkMcqAnswer);
  connect(practiceCard_, &DictationPracticeCard::oralMarked, this, &VocabularyDictationPage::recordOralResult);
  connect(practiceCard_, &DictationPracticeCard::nextRequested, this, &VocabularyDictationPage::advanceToNextWord);
  connect(practiceCard_, &DictationPracticeCard::restartRequested, this,
          &VocabularyDictationPage::startNewPracticeSession);
  practiceLayout->addWidget(practiceCard_);
  practiceLayout->addStretch(1);
  scroll->setWidget(practiceTab_);
  pages_->addWidget(scroll);
  pages_->addWidget(buildPdfTab());
  body_->addWidget(pages_);
  column->addWidget(body_, 1);
  connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);

  refreshControls();
  runDetached(initialize());
}

QString VocabularyDictationPage::sheetFileName() const {
  return selectedGradeId_.toUpper() + QStringLiteral("_Unit") + QString::number(unitNumber_) +
         QStringLiteral("_Dictation_Model") + modelLetter_ + QStringLiteral(".pdf");
}

QString VocabularyDictationPage::previewKey() const {
  return QStringLiteral("dict_pdf_%1_u%2_%3_%4")
      .arg(selectedGradeId_)
      .arg(unitNumber_)
      .arg(modelLetter_)
      .arg(sheetRevision_);
}

DictationSheetConfig VocabularyDictationPage::buildPdfConfig() const {
  DictationSheetConfig config;
  config.gradeTitle = UnitRevisionDataLoader::gradeOptionFor(selectedGradeId_).title;
  config.unitTitle = QStringLiteral("Unit ") + QString::number(unitNumber_);
  for (const RevisionUnitChoice &unit : units_)
    if (unit.unitNumber == unitNumber_) config.unitTitle = unit.title;
  config.teacherName = teacherName_;
  config.modelLetter = modelLetter_;
  config.includeAnswerKey = answerKey_;
  config.arabicToEnglish = arabicToEnglish_;
  config.words = selectedWords_;
  return config;
}

QWidget *VocabularyDictationPage::buildTopControls() {
  auto *bar = new QWidget(this);
  auto *column = new QVBoxLayout(bar);
  column->setContentsMargins(16, 10, 16, 6);
  selector_ = new UnifiedCurriculumSelector({}, bar);
  column->addWidget(selector_);
  auto *scroll = new QScrollArea(bar);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFixedHeight(52);
  countRow_ = new QWidget;
  scroll->setWidget(countRow_);
  new QHBoxLayout(countRow_);
  column->addWidget(scroll);
  return bar;
}

QWidget *VocabularyDictationPage::buildPdfTab() {
  auto *tab = new QWidget(pages_);
  auto *column = new QVBoxLayout(tab);
  column->setContentsMargins(16, 10, 16, 10);
  auto *controls = new QHBoxLayout;
  models_ =
      new ChoiceChips({QStringLiteral(u"نموذج A"), QStringLiteral(u"نموذج B (مبدّل)")}, ChoiceChips::Mode::single, tab);
  models_->setObjectName(QStringLiteral("modelChips"));
  connect(models_, &ChoiceChips::selectionChanged, this,
          [this] { chooseModel(models_->selectedIndex() == 1 ? QStringLiteral("B") : QStringLiteral("A")); });
  toggles_ = new ChoiceChips({QStringLiteral(u"تسميع إنجليزي من العربي"), QStringLiteral(u"نموذج الإجابة")},
                             ChoiceChips::Mode::multi, tab);
  toggles_->setObjectName(QStringLiteral("sheetToggles"));
  connect(toggles_, &ChoiceChips::selectionChanged, this, [this](const QList<int> &on) {
    if (on.contains(0) != arabicToEnglish_) setArabicToEnglish(on.contains(0));
    if (on.contains(1) != answerKey_) setAnswerKey(on.contains(1));
  });
  auto *share = worksheetActionButton(QStringLiteral("sheetShareButton"), QStringLiteral(u"مشاركة PDF"), tab,
                                      QStringLiteral("share"));
  connect(share, &QPushButton::clicked, this, [this] { runDetached(shareDictationPdf()); });
  controls->addWidget(models_);
  controls->addWidget(toggles_);
  controls->addStretch(1);
  controls->addWidget(share);
  column->addLayout(controls);
  preview_ = new PdfPreviewControl(tab);
  column->addWidget(preview_, 1);
  return tab;
}

void VocabularyDictationPage::showTab(int index) { tabs_->setCurrentIndex(index); }

QCoro::Task<> VocabularyDictationPage::initialize() {
  // Read once; this screen never writes the shared print name.
  teacherName_ = teacher_print_name::resolved();
  co_await loadUnitsAndWords(true);
}

QCoro::Task<> VocabularyDictationPage::loadUnitsAndWords(bool keepUnit) {
  QPointer<VocabularyDictationPage> self = this;
  const int generation = ++loadGeneration_;
  loading_ = true;
  refreshControls();
  const QString gradeId = selectedGradeId_;
  const QList<RevisionUnitChoice> units = co_await UnitRevisionDataLoader::listUnitsForGrade(gradeId);
  if (!self || generation != loadGeneration_) co_return;
  bool listed = false;
  for (const RevisionUnitChoice &unit : units) listed = listed || unit.unitNumber == unitNumber_;
  if ((!keepUnit || !listed) && !units.isEmpty()) unitNumber_ = units.first().unitNumber;
  const UnitRevisionSheetModel sheet =
      co_await UnitRevisionDataLoader::loadUnitSheet(gradeId, teacherName_, unitNumber_);
  // A load that a later grade or unit change overtook is dropped.
  if (!self || generation != loadGeneration_) co_return;
  units_ = units;
  unitNumber_ = sheet.unitNumber;
  unitWords_ = sheet.vocabRows;
  selectedWords_ = unitWords_.mid(0, itemCount_);
  loading_ = false;
  ++sheetRevision_;
  startNewPracticeSession();
  emit loaded();
}

void VocabularyDictationPage::selectGrade(const QString &gradeId) {
  const QString id = UnitRevisionDataLoader::normalizeGradeId(gradeId);
  if (id == selectedGradeId_) return;
  selectedGradeId_ = id;
  runDetached(loadUnitsAndWords(false));
}

void VocabularyDictationPage::selectUnit(int unitNumber) {
  if (unitNumber == unitNumber_) return;
  unitNumber_ = unitNumber;
  runDetached(loadUnitsAndWords(true));
}

void VocabularyDictationPage::chooseCount(int count) {
  itemCount_ = count;
  selectedWords_ = unitWords_.mid(0, count);
  ++sheetRevision_;
  startNewPracticeSession();
}

void VocabularyDictationPage::chooseMode(DictationPracticeMode mode) {
  mode_ = mode;
  startNewPracticeSession();
}

void VocabularyDictationPage::chooseModel(const QString &letter) {
  modelLetter_ = letter;
  ++sheetRevision_;
  refreshSheet();
}

void VocabularyDictationPage::setArabicToEnglish(bool on) {
  arabicToEnglish_ = on;
  ++sheetRevision_;
  refreshSheet();
}

void VocabularyDictationPage::setAnswerKey(bool on) {
  answerKey_ = on;
  ++sheetRevision_;
  refreshSheet();
}

void VocabularyDictationPage::startNewPracticeSession() {
  practice_.start(selectedWords_, unitWords_);
  resultSent_ = false;
  resultDelivered_.reset();
  refreshControls();
  emit practiceChanged();
}

void VocabularyDictationPage::checkSpellingAnswer() {
  if (mode_ != Mode::voiceSpelling) return;
  practice_.checkSpelling(practiceCard_->typedSpelling());
  refreshPractice();
  emit practiceChanged();
}

void VocabularyDictationPage::checkMcqAnswer(const QString &option) {
  practice_.checkMeaning(option);
  refreshPractice();
  emit practiceChanged();
}

void VocabularyDictationPage::recordOralResult(bool known) {
  if (practice_.isEmpty()) return;
  practice_.recordOral(known);
  if (practice_.finished()) runDetached(submitAssignmentResultIfNeeded());
  refreshPractice();
  emit practiceChanged();
}

void VocabularyDictationPage::advanceToNextWord() {
  if (practice_.isEmpty()) return;
  if (practice_.advance()) {
    if (mode_ == Mode::voiceSpelling) runDetached(TtsService::speakWord(practice_.current()->word));
  } else {
    runDetached(submitAssignmentResultIfNeeded());
  }
  refreshPractice();
  emit practiceChanged();
}

QCoro::Task<> VocabularyDictationPage::submitAssignmentResultIfNeeded() {
  const QString code = inputs_.assignmentCode.value_or(QString()).trimmed();
  if (code.isEmpty() || resultSent_) co_return;
  QPointer<VocabularyDictationPage> self = this;
  resultSent_ = true;
  const QString student = inputs_.studentName.value_or(QString()).trimmed();
  const DictationResultEntry entry{student.isEmpty() ? QStringLiteral(u"طالب") : student, practice_.correctCount(),
                                   static_cast<int>(practice_.sessionWords().size()), Clock::isoLocal(Clock::now())};
  const bool delivered = inputs_.recordResult ? co_await inputs_.recordResult(code, entry) : false;
  if (!self) co_return;
  resultDelivered_ = delivered;
  refreshPractice();
  emit resultRecorded();
}

void VocabularyDictationPage::addCustomWord(const RevisionVocabRow &row) {
  unitWords_.prepend(row);
  selectedWords_.prepend(row);
  ++sheetRevision_;
  startNewPracticeSession();
}

QCoro::Task<> VocabularyDictationPage::showAddCustomWordDialog() {
  QPointer<VocabularyDictationPage> self = this;
  const auto answers =
      co_await worksheet_form::ask(this, kCustomWordTitle, customWordFields(), kAddLabel, customWordAcceptable);
  if (!self || !answers) co_return;
  RevisionVocabRow row;
  row.word = answers->texts[0].trimmed();
  row.meaningAr = answers->texts[1].trimmed();
  addCustomWord(row);
}

QCoro::Task<> VocabularyDictationPage::shareDictationPdf() {
  const DictationSheetConfig config = buildPdfConfig();
  const QString name = sheetFileName();
  const QByteArray bytes = co_await VocabularyDictationPdfBuilder::buildPdfBytes(config);
  pdf_output::share(bytes, name);
}

void VocabularyDictationPage::refreshControls() {
  shareAction_->setEnabled(!loading_);
  selector_->setInputs({.gradeId = selectedGradeId_,
                        .currentUnitNumber = unitNumber_,
                        .onGradeChanged = [this](const QString &id) { selectGrade(id); },
                        .onUnitChanged = [this](int unit) { selectUnit(unit); },
                        .units = units_,
                        .keyPrefix = QStringLiteral("dict")});
  // The count chips: built anew for the unit's number of words.
  QLayout *row = countRow_->layout();
  while (QLayoutItem *item = row->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  row->addWidget(new QLabel(QStringLiteral(u"عدد الكلمات:"), countRow_));
  const QList<int> counts = dictationCountChoices(static_cast<int>(unitWords_.size()));
  QStringList labels;
  for (int value : counts) labels << dictationCountLabel(value, static_cast<int>(unitWords_.size()));
  auto *chips = new ChoiceChips(labels, ChoiceChips::Mode::single, countRow_);
  chips->setObjectName(QStringLiteral("countChips"));
  chips->setSelected({static_cast<int>(counts.indexOf(itemCount_))});
  connect(chips, &ChoiceChips::selectionChanged, this, [this, chips, counts] {
    const int index = chips->selectedIndex();
    if (index >= 0) chooseCount(counts[index]);
  });
  row->addWidget(chips);
  body_->setCurrentIndex(loading_ ? 0 : 1);
  if (loading_) return;
  refreshPractice();
  refreshSheet();
}

void VocabularyDictationPage::refreshSheet() {
  const QSignalBlocker quietModels(models_);
  models_->setSelected({modelLetter_ == QLatin1String("B") ? 1 : 0});
  QList<int> on;
  if (arabicToEnglish_) on << 0;
  if (answerKey_) on << 1;
  toggles_->setSelected(on);
  preview_->setDocumentName(sheetFileName());
  const DictationSheetConfig config = buildPdfConfig();
  preview_->setSource(previewKey(), [config] { return VocabularyDictationPdfBuilder::buildPdfBytes(config); });
}

void VocabularyDictationPage::refreshPractice() {
  std::optional<QString> note;
  if (!inputs_.assignmentCode.value_or(QString()).trimmed().isEmpty()) {
    if (!resultDelivered_)
      note = QStringLiteral(u"جاري تسجيل النتيجة...");
    else if (*resultDelivered_)
      note = QStringLiteral(u"تم تسليم النتيجة بنجاح لكود الواجب (") + *inputs_.assignmentCode + QStringLiteral(")");
    else
      note = QStringLiteral(u"تعذر تسليم النتيجة لكود الواجب (") + *inputs_.assignmentCode +
             QStringLiteral(u")؛ تأكد من الاتصال ومن الكود ثم أعد المحاولة.");
  }
  practiceCard_->showPractice(practice_, mode_, note);
}

#include "moc_vocabulary_dictation_page.cpp"
