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
#include "worksheets/teacher_print_name.h"
#include "worksheets/unified_curriculum_selector.h"
#include "worksheets/worksheet_app_bar.h"
#include "worksheets/worksheet_form_dialog.h"
#include "worksheets/worksheet_look.h"

namespace {

using Mode = DictationPracticeMode;

const QList<Mode> kModes = {Mode::voiceSpelling, Mode::meaningMcq, Mode::oralFlashcards};

QString modeLabel(Mode mode) {
  switch (mode) {
    case Mode::voiceSpelling: return QStringLiteral(u"إملاء صوتي");
    case Mode::meaningMcq: return QStringLiteral(u"تسميع المعاني");
    case Mode::oralFlashcards: return QStringLiteral(u"التسميع الشفوي للمعلم");
  }
  return {};
}

QString initialGrade(const std::optional<QString> &input) {
  if (input) return UnitRevisionDataLoader::normalizeGradeId(input);
  if (const auto &preferred = GradePreferenceService::currentGradeNotifier().value())
    return UnitRevisionDataLoader::normalizeGradeId(preferred->gradeId);
  return QStringLiteral("prep3");
}

// An English word shown on its own line, written left to right.
QLabel *englishLabel(const QString &text, QWidget *parent, const QString &style) {
  QLabel *label = readingSideLabel(text, parent, style);
  label->setLayoutDirection(Qt::LeftToRight);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

QPushButton *actionButton(const QString &name, const QString &label, QWidget *parent, const QString &icon = {}) {
  auto *button = new QPushButton(label, parent);
  button->setObjectName(name);
  button->setCursor(Qt::PointingHandCursor);
  if (!icon.isEmpty()) button->setIcon(Icons::icon(icon, Qt::white, 18));
  return button;
}

QString tinted(const QColor &color, double opacity) {
  return QStringLiteral("background: %1; border-radius: 10px; padding: 8px;").arg(worksheet_look::cssTint(color, opacity));
}

const QList<FormField> &customWordFields() {
  static const QList<FormField> fields = {{QStringLiteral("customWord"), QStringLiteral(u"الكلمة بالإنجليزية")},
                                          {QStringLiteral("customMeaning"), QStringLiteral(u"المعنى بالعربية")}};
  return fields;
}
bool customWordAcceptable(const FormAnswers &a) { return !a.texts[0].trimmed().isEmpty() && !a.texts[1].trimmed().isEmpty(); }
const QString kCustomWordTitle = QStringLiteral(u"إضافة كلمة لقائمة التسميع");
const QString kAddLabel = QStringLiteral(u"إضافة");

}  // namespace

VocabularyDictationPage::VocabularyDictationPage(VocabularyDictationInputs inputs, QWidget *parent)
    : QWidget(parent),
      inputs_(std::move(inputs)),
      _selectedGradeId(initialGrade(inputs_.gradeId)),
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
  shareAction_ = appBar_->addAction(QStringLiteral("shareAction"), QStringLiteral("share"),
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
  practiceLayout_ = new QVBoxLayout(practiceTab_);
  practiceLayout_->setContentsMargins(16, 12, 16, 16);
  scroll->setWidget(practiceTab_);
  pages_->addWidget(scroll);
  pages_->addWidget(buildPdfTab());
  body_->addWidget(pages_);
  column->addWidget(body_, 1);
  connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);

  refreshControls();
  runDetached(_init());
}

QString VocabularyDictationPage::sheetFileName() const {
  return _selectedGradeId.toUpper() + QStringLiteral("_Unit") + QString::number(unitNumber_) +
         QStringLiteral("_Dictation_Model") + modelLetter_ + QStringLiteral(".pdf");
}

QString VocabularyDictationPage::previewKey() const {
  return QStringLiteral("dict_pdf_%1_u%2_%3_%4").arg(_selectedGradeId).arg(unitNumber_).arg(modelLetter_).arg(sheetRevision_);
}

DictationSheetConfig VocabularyDictationPage::buildPdfConfig() const {
  DictationSheetConfig config;
  config.gradeTitle = UnitRevisionDataLoader::gradeOptionFor(_selectedGradeId).title;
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
  models_ = new ChoiceChips({QStringLiteral(u"نموذج A"), QStringLiteral(u"نموذج B (مبدّل)")}, ChoiceChips::Mode::single, tab);
  models_->setObjectName(QStringLiteral("modelChips"));
  connect(models_, &ChoiceChips::selectionChanged, this, [this] {
    chooseModel(models_->selectedIndex() == 1 ? QStringLiteral("B") : QStringLiteral("A"));
  });
  toggles_ = new ChoiceChips({QStringLiteral(u"تسميع إنجليزي من العربي"), QStringLiteral(u"نموذج الإجابة")},
                             ChoiceChips::Mode::multi, tab);
  toggles_->setObjectName(QStringLiteral("sheetToggles"));
  connect(toggles_, &ChoiceChips::selectionChanged, this, [this](const QList<int> &on) {
    if (on.contains(0) != arabicToEnglish_) setArabicToEnglish(on.contains(0));
    if (on.contains(1) != answerKey_) setAnswerKey(on.contains(1));
  });
  auto *share = actionButton(QStringLiteral("sheetShareButton"), QStringLiteral(u"مشاركة PDF"), tab, QStringLiteral("share"));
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

QCoro::Task<> VocabularyDictationPage::_init() {
  // Read once; this screen never writes the shared print name.
  teacherName_ = teacher_print_name::resolved();
  co_await loadUnitsAndWords(true);
}

QCoro::Task<> VocabularyDictationPage::loadUnitsAndWords(bool keepUnit) {
  QPointer<VocabularyDictationPage> self = this;
  const int generation = ++loadGeneration_;
  loading_ = true;
  refreshControls();
  const QString gradeId = _selectedGradeId;
  const QList<RevisionUnitChoice> units = co_await UnitRevisionDataLoader::listUnitsForGrade(gradeId);
  if (!self || generation != loadGeneration_) co_return;
  bool listed = false;
  for (const RevisionUnitChoice &unit : units) listed = listed || unit.unitNumber == unitNumber_;
  if ((!keepUnit || !listed) && !units.isEmpty()) unitNumber_ = units.first().unitNumber;
  const UnitRevisionSheetModel sheet = co_await UnitRevisionDataLoader::loadUnitSheet(gradeId, teacherName_, unitNumber_);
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
  if (id == _selectedGradeId) return;
  _selectedGradeId = id;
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
  refreshControls();
  emit practiceChanged();
}

void VocabularyDictationPage::checkSpellingAnswer() {
  if (!spelling_) return;
  practice_.checkSpelling(spelling_->text());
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
  if (inputs_.recordResult) co_await inputs_.recordResult(code, entry);
  if (!self) co_return;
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
  const auto answers = co_await worksheet_form::ask(this, kCustomWordTitle, customWordFields(), kAddLabel, customWordAcceptable);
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
  selector_->setInputs({.gradeId = _selectedGradeId,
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
  // The practice card is rebuilt whole; the old one goes later, since the tap that moved the
  // session on may come from inside it.
  while (QLayoutItem *item = practiceLayout_->takeAt(0)) {
    if (item->widget()) {
      item->widget()->hide();
      item->widget()->deleteLater();
    }
    delete item;
  }
  spelling_ = nullptr;
  auto *card = new QWidget(practiceTab_);
  auto *column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  practiceLayout_->addWidget(card);
  practiceLayout_->addStretch(1);
  const QColor green = worksheet_look::rightGreen();
  const QColor red = worksheet_look::wrongRed();

  if (practice_.isEmpty()) {
    column->addWidget(readingSideLabel(QStringLiteral(u"لا توجد كلمات متاحة لهذه الوحدة."), card));
    return;
  }
  const int total = static_cast<int>(practice_.sessionWords().size());
  if (practice_.finished()) {
    auto *mark = new QLabel(card);
    mark->setPixmap(Icons::pixmap(QStringLiteral("check_circle"), green, 56));
    mark->setAlignment(Qt::AlignCenter);
    column->addWidget(mark);
    QLabel *done = readingSideLabel(QStringLiteral(u"انتهى اختبار التسميع"), card, QStringLiteral("font-size: 20px; font-weight: 800;"));
    done->setAlignment(Qt::AlignCenter);
    column->addWidget(done);
    QLabel *score = readingSideLabel(QStringLiteral(u"النتيجة: %1 / %2 (%3%)").arg(practice_.correctCount()).arg(total).arg(practice_.percent()),
                              card, QStringLiteral("font-size: 16px;"));
    score->setObjectName(QStringLiteral("resultScore"));
    score->setAlignment(Qt::AlignCenter);
    column->addWidget(score);
    if (!inputs_.assignmentCode.value_or(QString()).trimmed().isEmpty()) {
      QLabel *note = readingSideLabel(resultSent_ ? QStringLiteral(u"تم تسليم النتيجة بنجاح لكود الواجب (") + *inputs_.assignmentCode + QStringLiteral(")")
                                           : QStringLiteral(u"جاري تسجيل النتيجة..."),
                               card);
      note->setObjectName(QStringLiteral("resultNote"));
      note->setAlignment(Qt::AlignCenter);
      column->addWidget(note);
    }
    QPushButton *again = actionButton(QStringLiteral("restartButton"), QStringLiteral(u"إعادة التسميع بترتيب جديد"), card, QStringLiteral("shuffle"));
    connect(again, &QPushButton::clicked, this, &VocabularyDictationPage::startNewPracticeSession);
    column->addWidget(again);
    return;
  }

  QStringList modeLabels;
  for (Mode mode : kModes) modeLabels << modeLabel(mode);
  auto *modes = new ChoiceChips(modeLabels, ChoiceChips::Mode::single, card);
  modes->setObjectName(QStringLiteral("modeChips"));
  modes->setSelected({static_cast<int>(kModes.indexOf(mode_))});
  connect(modes, &ChoiceChips::selectionChanged, this, [this, modes] {
    const int index = modes->selectedIndex();
    if (index >= 0) chooseMode(kModes[index]);
  });
  column->addWidget(modes);
  auto *progress = new QProgressBar(card);
  progress->setObjectName(QStringLiteral("practiceProgress"));
  progress->setRange(0, total);
  progress->setValue(practice_.currentIndex() + 1);
  progress->setTextVisible(false);
  column->addWidget(progress);
  auto *counters = new QHBoxLayout;
  counters->addWidget(readingSideLabel(QStringLiteral(u"الكلمة %1 من %2").arg(practice_.currentIndex() + 1).arg(total), card));
  counters->addStretch(1);
  QLabel *right = readingSideLabel(QStringLiteral(u"الصحيح: %1").arg(practice_.correctCount()), card);
  right->setObjectName(QStringLiteral("correctCount"));
  counters->addWidget(right);
  column->addLayout(counters);

  const RevisionVocabRow word = *practice_.current();
  const std::optional<bool> answer = practice_.answerState();
  if (mode_ == Mode::voiceSpelling) {
    auto *listen = new QHBoxLayout;
    QPushButton *normal = actionButton(QStringLiteral("listenButton"), QStringLiteral(u"استمع للكلمة"), card, QStringLiteral("volume_up"));
    QPushButton *slow = actionButton(QStringLiteral("slowButton"), QStringLiteral(u"بطيء"), card);
    slow->setProperty("role", QStringLiteral("text"));
    connect(normal, &QPushButton::clicked, this, [w = word.word] { runDetached(TtsService::speakWord(w)); });
    connect(slow, &QPushButton::clicked, this, [w = word.word] { runDetached(TtsService::speakWord(w, true)); });
    listen->addWidget(normal);
    listen->addWidget(slow);
    listen->addStretch(1);
    column->addLayout(listen);
    column->addWidget(readingSideLabel(QStringLiteral(u"المعنى: ") + word.meaningAr, card));
    spelling_ = new QLineEdit(card);
    spelling_->setObjectName(QStringLiteral("spellingField"));
    spelling_->setPlaceholderText(QStringLiteral("Type the English spelling..."));
    spelling_->setLayoutDirection(Qt::LeftToRight);
    spelling_->setAlignment(Qt::AlignCenter);
    spelling_->setEnabled(!answer);
    connect(spelling_, &QLineEdit::returnPressed, this, &VocabularyDictationPage::checkSpellingAnswer);
    column->addWidget(spelling_);
    if (answer) {
      QLabel *feedback = readingSideLabel(*answer ? QStringLiteral(u"إجابة صحيحة! (") + word.word + QStringLiteral(")")
                                           : QStringLiteral(u"السبلينج الصحيح هو: ") + word.word,
                                   card, tinted(*answer ? green : red, 0.10));
      feedback->setObjectName(QStringLiteral("spellingFeedback"));
      column->addWidget(feedback);
      QPushButton *next = actionButton(QStringLiteral("nextButton"), QStringLiteral(u"التالي"), card);
      connect(next, &QPushButton::clicked, this, &VocabularyDictationPage::advanceToNextWord);
      column->addWidget(next);
    } else {
      QPushButton *check = actionButton(QStringLiteral("checkSpellingButton"), QStringLiteral(u"تصحيح الإملاء"), card);
      connect(check, &QPushButton::clicked, this, &VocabularyDictationPage::checkSpellingAnswer);
      column->addWidget(check);
      spelling_->setFocus();
    }
  } else if (mode_ == Mode::meaningMcq) {
    auto *line = new QHBoxLayout;
    line->addWidget(englishLabel(word.word, card, QStringLiteral("font-size: 22px; font-weight: 800;")), 1);
    auto *speaker = new QToolButton(card);
    speaker->setObjectName(QStringLiteral("speakWordButton"));
    speaker->setIcon(Icons::icon(QStringLiteral("volume_up"), palette().color(QPalette::WindowText), 22));
    connect(speaker, &QToolButton::clicked, this, [w = word.word] { runDetached(TtsService::speakWord(w)); });
    line->addWidget(speaker);
    column->addLayout(line);
    const QStringList options = practice_.options();
    for (int i = 0; i < options.size(); ++i) {
      auto *option = new QPushButton(worksheet_look::buttonText(options[i]), card);
      option->setObjectName(QStringLiteral("meaningOption%1").arg(i));
      option->setProperty("chip", true);
      if (answer) {
        if (options[i].trimmed() == word.meaningAr.trimmed())
          option->setStyleSheet(QStringLiteral("QPushButton { background: %1; }").arg(worksheet_look::cssTint(green, 0.15)));
        else if (practice_.chosenOption() == options[i])
          option->setStyleSheet(QStringLiteral("QPushButton { background: %1; }").arg(worksheet_look::cssTint(red, 0.12)));
      }
      connect(option, &QPushButton::clicked, this, [this, text = options[i]] { checkMcqAnswer(text); });
      column->addWidget(option);
    }
    if (answer) {
      QPushButton *next = actionButton(QStringLiteral("nextButton"), QStringLiteral(u"الكلمة التالية"), card);
      connect(next, &QPushButton::clicked, this, &VocabularyDictationPage::advanceToNextWord);
      column->addWidget(next);
    }
  } else {
    column->addWidget(englishLabel(word.word, card, QStringLiteral("font-size: 30px; font-weight: 900;")));
    QLabel *meaning = readingSideLabel(word.meaningAr, card, QStringLiteral("font-size: 18px;"));
    meaning->setAlignment(Qt::AlignCenter);
    column->addWidget(meaning);
    QPushButton *say = actionButton(QStringLiteral("pronounceButton"), QStringLiteral(u"نطق الكلمة"), card, QStringLiteral("volume_up"));
    connect(say, &QPushButton::clicked, this, [w = word.word] { runDetached(TtsService::speakWord(w)); });
    // At its own width: stretched across the card, the style draws the icon apart from its label.
    column->addWidget(say, 0, Qt::AlignHCenter);
    auto *marks = new QHBoxLayout;
    QPushButton *known = actionButton(QStringLiteral("knownButton"), QStringLiteral(u"حفظها جيداً"), card);
    known->setStyleSheet(QStringLiteral("QPushButton { background: %1; }").arg(worksheet_look::css(green)));
    QPushButton *again = actionButton(QStringLiteral("reviewButton"), QStringLiteral(u"يحتاج مراجعة"), card);
    again->setProperty("role", QStringLiteral("danger"));
    connect(known, &QPushButton::clicked, this, [this] { recordOralResult(true); });
    connect(again, &QPushButton::clicked, this, [this] { recordOralResult(false); });
    marks->addWidget(known);
    marks->addWidget(again);
    column->addLayout(marks);
  }
}
