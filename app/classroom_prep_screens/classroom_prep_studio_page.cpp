/*
 * Drives a three-tab page that builds lesson plans, weekly assessments and flashcards for one
 * grade, unit, lesson and week, and shares them as PDF. loadData fetches the unit's data and fills
 * the shared state; the setters change part of that state and mostly end in bump(), which renews
 * controls and previews. The printed… and flashcardDeck methods lay the current print settings
 * over that state just before a build. Coroutines that touch the page after an await hold a
 * QPointer to it and check it first, because the page may be deleted while they are suspended.
 */
#include "classroom_prep_screens/classroom_prep_studio_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "classroom_prep/lesson_plan_pdf_builder.h"
#include "classroom_prep/prep_studio_settings.h"
#include "classroom_prep/weekly_assessment_pdf_builder.h"
#include "curriculum/assessment_book_service.h"
#include "curriculum/curriculum_map_service.h"
#include "platform/core/clipboard.h"
#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "classroom_prep_screens/classroom_prep_screens_log.h"
#include "platform/ui/pdf_output_actions.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/work_progress_dialog.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "timetable/english_print_text.h"
#include "platform/core/log.h"

ClassroomPrepStudioPage::ClassroomPrepStudioPage(ClassroomPrepStudioInputs inputs, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("classroomPrepStudioPage"));
  setLayoutDirection(Qt::RightToLeft);
  // The tabs are numbered 0 to 2, so a request for tab 5 opens tab 2.
  inputs_.initialTab = std::clamp(inputs_.initialTab, 0, 2);
  gradeId_ = UnitRevisionDataLoader::normalizeGradeId(inputs_.gradeId);
  selectedUnit_ = inputs_.unit;
  selectedLesson_ = inputs_.lesson;
  selectedWeek_ = inputs_.week;
  previewDebounce_.setSingleShot(true);
  previewDebounce_.setInterval(350);
  // Unlike bump(), the debounced refresh leaves the controls alone and does not emit changed().
  connect(&previewDebounce_, &QTimer::timeout, this, [this] {
    ++previewRevision_;
    refreshPreviews();
  });
  // The frame comes before initAndLoad, which writes into the line edits straight away.
  buildFrame();
  // The AI chips and the wait's row follow the rewrite's wait.
  connect(&aiWait_, &CancellableWait::changed, this, &ClassroomPrepStudioPage::rebuildControls);
  runDetached(initAndLoad());
}

// The running export holds its own reference to the progress object, so cancelling here still
// reaches it after the page is gone. When it resumes it finds its QPointer null and leaves without
// touching members.
ClassroomPrepStudioPage::~ClassroomPrepStudioPage() {
  previewDebounce_.stop();
  if (notebookProgress_) notebookProgress_->cancel();  // nobody is left to share it
}

// Settings are applied before the load because buildStandardPlan reads the line edits, font and
// theme from the page. Nothing follows the final await, so this coroutine needs no check that the
// page still exists.
QCoro::Task<> ClassroomPrepStudioPage::initAndLoad() {
  QString profileName;
  if (const std::optional<TeacherProfile> &profile = TeacherAuthService::currentProfileNotifier().value()) {
    // The claimed teacher name wins; the display name is used only when the claimed one is blank
    // after trimming.
    profileName = profile->claimedTeacherName.trimmed();
    if (profileName.isEmpty()) profileName = profile->displayName.trimmed();
  }
  const PrepStudioSettings settings = PrepStudioSettings::load(profileName);
  teacherName_ = settings.teacherDisplayName;
  // setText emits textChanged, so signals are blocked to keep the stored values from being handled
  // as if the teacher had typed them.
  for (QLineEdit *field : {teacherEn_, school_, directorate_}) field->blockSignals(true);
  teacherEn_->setText(settings.teacherNameEn);
  school_->setText(settings.schoolName);
  directorate_->setText(settings.directorateName);
  for (QLineEdit *field : {teacherEn_, school_, directorate_}) field->blockSignals(false);
  fontFamily_ = settings.fontFamily;
  fontScale_ = settings.fontScale;
  printTheme_ = settings.printTheme;
  co_await loadData(true, true, true);
}

// Each keep flag asks for the current selection to survive the load, but a unit or lesson that is
// not found in the new data is replaced anyway. Every call takes a new generation number, and a
// call that wakes up with an old number stops, so with overlapping loads only the latest one
// writes the result and clears loading_.
QCoro::Task<> ClassroomPrepStudioPage::loadData(bool keepUnit, bool keepLesson, bool keepWeek) {
  QPointer<ClassroomPrepStudioPage> self = this;
  const int generation = ++loadGeneration_;
  loading_ = true;
  rebuildControls();
  const QString grade = gradeId_;
  const QList<RevisionUnitChoice> units = co_await UnitRevisionDataLoader::listUnitsForGrade(grade);
  // A newer load (another grade or unit) decides the state; this one stops quietly.
  if (!self || generation != loadGeneration_) co_return;
  // An empty unit list leaves selectedUnit_ as it was, since there is no first unit to fall back
  // to.
  if (!units.isEmpty() && (!keepUnit || std::none_of(units.cbegin(), units.cend(), [&](const RevisionUnitChoice &u) {
        return u.unitNumber == selectedUnit_;
      })))
    selectedUnit_ = units.first().unitNumber;
  const int unit = selectedUnit_;
  const CurriculumGradeMap gradeMap = CurriculumMapService::gradeMapFor(grade);
  const CurriculumUnitMap *unitMapPtr = CurriculumMapService::unitFor(grade, unit);
  std::optional<CurriculumUnitMap> unitMap;
  // A map whose number differs from the requested unit counts as no map. The lesson list is then
  // empty, and the plan is built from the unit sheet instead.
  if (unitMapPtr && unitMapPtr->number == unit) unitMap = *unitMapPtr;
  const QList<CurriculumLesson> lessons = unitMap ? unitMap->lessons : QList<CurriculumLesson>{};
  // With lessons 1 to 4, a kept lesson 6 falls back to lesson 1. With no lessons at all, none_of
  // is true and the number becomes 1 even when keepLesson is set.
  if (!keepLesson || std::none_of(lessons.cbegin(), lessons.cend(),
                                  [&](const CurriculumLesson &l) { return l.number == selectedLesson_; }))
    selectedLesson_ = lessons.isEmpty() ? 1 : lessons.first().number;
  std::optional<CurriculumLesson> lesson;
  for (const CurriculumLesson &l : lessons)
    if (l.number == selectedLesson_) lesson = l;
  // Without a lesson the week is the first of the unit's two: unit 3 gives 2 * 3 - 1 = 5. The
  // clamp holds the result within weeks 1 to 12.
  if (!keepWeek) selectedWeek_ = lesson ? lesson->teachingWeek : std::clamp(2 * unit - 1, 1, 12);

  // The selection numbers are already new at this point, while the maps, sheet and plan still
  // belong to the previous load until this await returns.
  const UnitRevisionSheetModel sheet = co_await UnitRevisionDataLoader::loadUnitSheet(grade, teacherName_, unit);
  // self must be tested first, because loadGeneration_ is itself a member of the page.
  if (!self || generation != loadGeneration_) co_return;
  std::optional<AssessmentLookupResult> lessonLookup;
  if (lesson)
    lessonLookup = AssessmentBookService::forLesson(allowSuggestedFallback_, sheet, grade, lesson->number, unit);
  // From here on there is no await, so the new state is put in place in one go. These members must
  // be set before buildStandardPlan, which reads the maps and the sheet from the page, not from
  // arguments.
  gradeMap_ = gradeMap;
  unitMap_ = unitMap;
  currentLesson_ = lesson;
  unitSheet_ = sheet;
  const LessonPlanModel plan = buildStandardPlan(lesson, lessonLookup);
  const AssessmentLookupResult weekLookup =
      AssessmentBookService::forWeek(allowSuggestedFallback_, sheet, grade, selectedWeek_);
  unitOptions_ = units;
  lessonPlan_ = plan;
  weeklyLookup_ = weekLookup;
  weeklyModel_ = WeeklyAssessmentModel::fromAssessmentBook(includeAnswerKey_, weekLookup, sheet, selectedWeek_);
  // The plan kept here belongs to the selection that was just replaced, so going back to it would
  // bring up the wrong lesson.
  planBeforeAi_.reset();
  // Cleared before bump() so that the controls are rebuilt with the load already marked as
  // finished.
  loading_ = false;
  bump();
}

// Builds a fresh plan from the curriculum lesson when both maps and a lesson are present, and
// otherwise from the unit sheet alone. The caller must assign lessonPlan_ only afterwards, since
// the old plan is read here for its period and date.
LessonPlanModel ClassroomPrepStudioPage::buildStandardPlan(const std::optional<CurriculumLesson> &lesson,
                                                           const std::optional<AssessmentLookupResult> &lookup) const {
  LessonPlanSetup setup{
      english_print_text::ensureEnglishOnly(teacherEn_->text().trimmed(), QStringLiteral("English Teacher")),
      school_->text().trimmed(),
      directorate_->text().trimmed(),
      printTheme_,
      fontFamily_,
      fontScale_};
  const UnitRevisionSheetModel sheet = unitSheet_.value_or(UnitRevisionSheetModel{});
  const LessonPlanModel fresh = gradeMap_ && unitMap_ && lesson
                                    ? LessonPlanModel::fromLesson(*gradeMap_, *unitMap_, *lesson, lookup, sheet, setup)
                                    : LessonPlanModel::fromUnitSheet(sheet, setup);
  LessonPlanChanges changes;
  const QString classText = classLabel_->text().trimmed();
  changes.classLabel = classText.isEmpty() ? QStringLiteral("Class 1/A") : classText;
  // Period and date carry over from the plan on screen: a plan marked "3rd" stays "3rd" when
  // another lesson is picked. Only the very first plan starts at "1st" with today's date.
  changes.periodLabel = lessonPlan_ ? lessonPlan_->periodLabel : QStringLiteral("1st");
  changes.dateLabel = lessonPlan_ ? lessonPlan_->dateLabel : prepToday();
  changes.printTheme = printTheme_;
  changes.fontFamily = fontFamily_;
  changes.fontScale = fontScale_;
  return fresh.copyWith(changes);
}

int ClassroomPrepStudioPage::currentTab() const { return tabs_->currentIndex(); }
void ClassroomPrepStudioPage::setCurrentTab(int tab) { tabs_->setCurrentIndex(std::clamp(tab, 0, 2)); }

// Returns 6 until a unit map is available; a map with no lessons gives 0.
int ClassroomPrepStudioPage::unitLessonCount() const {
  return unitMap_ ? static_cast<int>(unitMap_->lessons.size()) : 6;
}

// The revision goes up first, so preview keys made during this refresh already differ from the
// earlier ones.
void ClassroomPrepStudioPage::bump() {
  ++previewRevision_;
  rebuildControls();
  refreshPreviews();
  emit changed();
}

// Any value other than 1 means mode 0. The revision is not raised, because the plan itself is
// unchanged and its preview key can stay the same.
void ClassroomPrepStudioPage::setLessonPlanViewMode(int mode) {
  lessonPlanViewMode_ = mode == 1 ? 1 : 0;
  rebuildControls();
  refreshPreviews();
}

// The theme lives both in the page, for plans built later, and in the current plan, so both are
// updated together. The font setters below follow the same pattern.
void ClassroomPrepStudioPage::setPrintTheme(PrepPrintTheme theme) {
  printTheme_ = theme;
  if (lessonPlan_) lessonPlan_ = lessonPlan_->copyWith({.printTheme = theme});
  bump();
  PrepStudioSettings::savePrintTheme(theme);
}

void ClassroomPrepStudioPage::updateFontFamily(PrepPdfFontFamily family) {
  fontFamily_ = family;
  if (lessonPlan_) lessonPlan_ = lessonPlan_->copyWith({.fontFamily = family});
  bump();
  PrepStudioSettings::saveTypography(fontFamily_, fontScale_);
}

void ClassroomPrepStudioPage::updateFontScale(double scale) {
  // The clamped value is the one shown, printed and stored, so an out-of-range scale never reaches
  // the settings.
  const double v = clampPrepFontScale(scale);
  fontScale_ = v;
  if (lessonPlan_) lessonPlan_ = lessonPlan_->copyWith({.fontScale = v});
  bump();
  PrepStudioSettings::saveTypography(fontFamily_, fontScale_);
}

void ClassroomPrepStudioPage::setFlashcardLayout(FlashcardLayoutMode layout) {
  flashcardLayout_ = layout;
  bump();
}

void ClassroomPrepStudioPage::setFlashcardsLessonOnly(bool lessonOnly) {
  flashcardsLessonOnly_ = lessonOnly;
  bump();
}

// A limit of 0 or less means no limit, as currentFlashcardWords applies it.
void ClassroomPrepStudioPage::setFlashcardLimit(int limit) {
  flashcardLimit_ = limit;
  bump();
}

// weeklyModel_ is not rebuilt here; printedWeeklyModel puts the current flag on the model each
// time it is asked for.
void ClassroomPrepStudioPage::toggleAnswerKey() {
  includeAnswerKey_ = !includeAnswerKey_;
  bump();
}

// The flag changes what the assessment lookups return, so the data is loaded again with the
// selection kept. The load also replaces the lesson plan with a standard one, dropping strategy
// changes made to it.
void ClassroomPrepStudioPage::toggleSuggestedFallback() {
  allowSuggestedFallback_ = !allowSuggestedFallback_;
  runDetached(loadData(true, true, true));
}

// Sets the flag instead of flipping it, so calling this twice leaves the fallback on.
void ClassroomPrepStudioPage::useSuggestedFallback() {
  allowSuggestedFallback_ = true;
  runDetached(loadData(true, true, true));
}

// Treats the strategies text as a comma-separated set and ignores case when matching. With "Pair
// work, Games", the name "games" removes the second entry, and toggling it again gives "Pair work,
// games". Blank entries are dropped when the text is joined again.
void ClassroomPrepStudioPage::toggleStrategy(const QString &name) {
  if (!lessonPlan_) return;
  QStringList parts;
  for (const QString &part : lessonPlan_->strategies.split(QLatin1Char(','))) {
    const QString trimmed = part.trimmed();
    if (!trimmed.isEmpty()) parts.append(trimmed);
  }
  const auto found = std::find_if(parts.begin(), parts.end(),
                                  [&](const QString &p) { return p.compare(name, Qt::CaseInsensitive) == 0; });
  if (found != parts.end())
    parts.erase(found);
  else
    parts.append(name);
  lessonPlan_ = lessonPlan_->copyWith({.strategies = parts.join(QStringLiteral(", "))});
  bump();
}

// planBeforeAi_ is left untouched, unlike when a lesson is selected or the standard plan is
// restored.
void ClassroomPrepStudioPage::replacePlan(const LessonPlanModel &plan) {
  lessonPlan_ = plan;
  bump();
}

void ClassroomPrepStudioPage::setDateLabel(const QString &date) {
  if (!lessonPlan_) return;
  lessonPlan_ = lessonPlan_->copyWith({.dateLabel = date});
  bump();
}

void ClassroomPrepStudioPage::setPeriodLabel(const QString &period) {
  if (!lessonPlan_) return;
  lessonPlan_ = lessonPlan_->copyWith({.periodLabel = period});
  bump();
}

// The plan is updated only if there is one, while the settings are saved either way. The class
// label goes into the plan but not into the settings.
void ClassroomPrepStudioPage::onFieldEdited(QLineEdit *field) {
  if (lessonPlan_) {
    const QString text = field->text();
    if (field == teacherEn_)
      lessonPlan_ = lessonPlan_->copyWith({.teacherName = text});
    else if (field == school_)
      lessonPlan_ = lessonPlan_->copyWith({.schoolName = text});
    else if (field == directorate_)
      lessonPlan_ = lessonPlan_->copyWith({.directorateName = text});
    else if (field == classLabel_)
      lessonPlan_ = lessonPlan_->copyWith({.classLabel = text});
  }
  if (field == teacherEn_)
    PrepStudioSettings::saveTeacherNameEn(field->text());
  else if (field == school_)
    PrepStudioSettings::saveSchoolName(field->text());
  else if (field == directorate_)
    PrepStudioSettings::saveDirectorateName(field->text());
  schedulePreviewRefresh();
}

// Starting a running QTimer restarts it, so a burst of key presses leads to one refresh after the
// last of them.
void ClassroomPrepStudioPage::schedulePreviewRefresh() { previewDebounce_.start(Clock::scaled(350)); }

// Works on the sheet already in memory and never awaits, so no other handler can see a
// half-changed selection. A number the curriculum does not know leaves everything as it was.
void ClassroomPrepStudioPage::selectLesson(int number) {
  if (!gradeMap_ || !unitMap_ || !unitSheet_) return;
  const std::optional<CurriculumLesson> lesson = CurriculumMapService::lessonFor(gradeId_, selectedUnit_, number);
  if (!lesson) return;
  const AssessmentLookupResult lessonLookup =
      AssessmentBookService::forLesson(allowSuggestedFallback_, *unitSheet_, gradeId_, lesson->number, selectedUnit_);
  // Built while lessonPlan_ still holds the old plan, whose period and date are carried over.
  const LessonPlanModel plan = buildStandardPlan(lesson, lessonLookup);
  const int week = lesson->teachingWeek;
  const AssessmentLookupResult weekLookup =
      AssessmentBookService::forWeek(allowSuggestedFallback_, *unitSheet_, gradeId_, week);
  selectedLesson_ = lesson->number;
  currentLesson_ = lesson;
  lessonPlan_ = plan;
  planBeforeAi_.reset();
  // The weekly tab follows the lesson: its teaching week becomes the selected week, replacing one
  // picked by hand.
  selectedWeek_ = week;
  weeklyLookup_ = weekLookup;
  weeklyModel_ = WeeklyAssessmentModel::fromAssessmentBook(includeAnswerKey_, weekLookup, *unitSheet_, week);
  bump();
}

// Finds the unit taught in the week and loads it if it is not the selected one. Two weeks make a
// unit: week 5 gives (5 - 1) / 2 + 1 = 3, and weeks past 12 stay at unit 6.
QCoro::Task<> ClassroomPrepStudioPage::selectWeek(int week) {
  int unit = std::min(std::max((week - 1) / 2, 0), 5) + 1;
  // This grade spends three weeks on unit 1, so weeks 4 and 5 belong to unit 2 and weeks 6 and 7
  // to unit 3. From week 8 the general formula holds again: (8 - 1) / 2 is 3 in whole numbers,
  // giving unit 4.
  if (gradeId_ == QStringLiteral("sec1")) {
    if (week <= 3)
      unit = 1;
    else if (week <= 5)
      unit = 2;
    else if (week <= 7)
      unit = 3;
  }
  // Within the same unit only the weekly lookup and model change; the lesson and its plan stay as
  // they are.
  if (unit == selectedUnit_) {
    if (!unitSheet_) co_return;
    const AssessmentLookupResult lookup =
        AssessmentBookService::forWeek(allowSuggestedFallback_, *unitSheet_, gradeId_, week);
    selectedWeek_ = week;
    weeklyLookup_ = lookup;
    weeklyModel_ = WeeklyAssessmentModel::fromAssessmentBook(includeAnswerKey_, lookup, *unitSheet_, week);
    bump();
    co_return;
  }
  selectedUnit_ = unit;
  selectedWeek_ = week;
  // The lesson is not kept, so the new unit opens at its first one. The week is kept, or the load
  // would overwrite the chosen week with that lesson's teaching week.
  co_await loadData(true, false, true);
}

// Class, period and date survive the reset, because buildStandardPlan takes them from the class
// field and the plan being replaced.
void ClassroomPrepStudioPage::resetToStandardPlan() {
  if (!unitSheet_) return;
  std::optional<AssessmentLookupResult> lookup;
  if (currentLesson_)
    lookup = AssessmentBookService::forLesson(allowSuggestedFallback_, *unitSheet_, gradeId_, currentLesson_->number,
                                              selectedUnit_);
  lessonPlan_ = buildStandardPlan(currentLesson_, lookup);
  planBeforeAi_.reset();
  bump();
  SnackBar::show(QStringLiteral(u"تمت استعادة التحضير القياسي المعتمد للدرس."), SnackBarKind::success,
                 SnackBar::shortDurationMs);
}

// Works without a loaded plan too, by starting from an empty model. The page's font and theme
// override whatever the plan holds.
LessonPlanModel ClassroomPrepStudioPage::printedPlan() const {
  return lessonPlan_.value_or(LessonPlanModel{})
      .copyWith({.fontFamily = fontFamily_, .fontScale = fontScale_, .printTheme = printTheme_});
}

// Falls back to a model made from the unit sheet, or from an empty sheet, when no weekly model has
// been built yet. School name and answer key are taken at call time, so later edits are included.
WeeklyAssessmentModel ClassroomPrepStudioPage::printedWeeklyModel() const {
  const WeeklyAssessmentModel base =
      weeklyModel_ ? *weeklyModel_
                   : WeeklyAssessmentModel::fromUnitSheet(unitSheet_.value_or(UnitRevisionSheetModel{}), selectedWeek_);
  return base.copyWith(fontFamily_, includeAnswerKey_, printTheme_, school_->text().trimmed(), fontScale_);
}

QList<RevisionVocabRow> ClassroomPrepStudioPage::currentFlashcardWords() const {
  if (!unitSheet_) return {};
  QList<RevisionVocabRow> rows = flashcardsLessonOnly_ && currentLesson_
                                     ? CurriculumMapService::vocabForLesson(*unitSheet_, *currentLesson_)
                                     : unitSheet_->vocabRows;
  // A limit of 8 on 20 words keeps the first 8; a list of 8 or fewer is passed on whole.
  if (flashcardLimit_ > 0 && flashcardLimit_ < rows.size()) rows = rows.mid(0, flashcardLimit_);
  return rows;
}

// The lesson number is added to the title only when the deck is restricted to a lesson, as in "… -
// Lesson 3". withLessonTitle then adds a colon and the lesson's English title; sharing passes
// false.
FlashcardDeck ClassroomPrepStudioPage::flashcardDeck(bool withLessonTitle) const {
  FlashcardDeck deck;
  deck.fontFamily = fontFamily_;
  deck.gradeTitle = unitSheet_ ? unitSheet_->gradeTitle : QString();
  deck.layout = flashcardLayout_;
  deck.theme = printTheme_;
  deck.teacherName = teacherName_;
  const QString heading = unitSheet_ ? unitSheet_->unitTitle : QString();
  deck.deckTitle = heading;
  if (flashcardsLessonOnly_ && currentLesson_) {
    deck.deckTitle = heading + QStringLiteral(" - Lesson ") + QString::number(currentLesson_->number);
    if (withLessonTitle) deck.deckTitle += QStringLiteral(": ") + currentLesson_->titleEn;
  }
  deck.fontScale = fontScale_;
  deck.rows = currentFlashcardWords();
  return deck;
}

// Identifies one state of the preview. The scale is rounded to whole percent, so 1.15 appears as
// 115, and the revision tells apart edits that the other parts do not show, such as a changed
// class label.
QString ClassroomPrepStudioPage::lessonPlanPreviewKey() const {
  return QStringLiteral("lp_%1_%2_l%3_th%4_ff%5_fs%6_%7")
      .arg(gradeId_)
      .arg(selectedUnit_)
      .arg(selectedLesson_)
      .arg(static_cast<int>(printTheme_))
      .arg(static_cast<int>(fontFamily_))
      .arg(qRound(fontScale_ * 100))
      .arg(previewRevision_);
}

QString ClassroomPrepStudioPage::weeklyPreviewKey() const {
  const auto b = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
  return QStringLiteral("wk_%1_%2_w%3_fb%4_ak%5_th%6_ff%7_fs%8_%9")
      .arg(gradeId_)
      .arg(selectedUnit_)
      .arg(selectedWeek_)
      .arg(b(allowSuggestedFallback_), b(includeAnswerKey_))
      .arg(static_cast<int>(printTheme_))
      .arg(static_cast<int>(fontFamily_))
      .arg(qRound(fontScale_ * 100))
      .arg(previewRevision_);
}

// Lesson restriction, word limit and card layout are part of the key because each changes the
// printed cards.
QString ClassroomPrepStudioPage::flashcardsPreviewKey() const {
  return QStringLiteral("fc_%1_%2_l%3_lo%4_%5_m%6_th%7_ff%8_fs%9_")
             .arg(gradeId_)
             .arg(selectedUnit_)
             .arg(selectedLesson_)
             .arg(flashcardsLessonOnly_ ? QStringLiteral("true") : QStringLiteral("false"))
             .arg(flashcardLimit_)
             .arg(static_cast<int>(flashcardLayout_))
             .arg(static_cast<int>(printTheme_))
             .arg(static_cast<int>(fontFamily_))
             .arg(qRound(fontScale_ * 100)) +
         QString::number(previewRevision_);
}

QString ClassroomPrepStudioPage::lessonPlanFileName() const {
  return QStringLiteral("LessonPlan_%1_U%2_L%3.pdf").arg(gradeId_).arg(selectedUnit_).arg(selectedLesson_);
}
QString ClassroomPrepStudioPage::weeklyShareFileName() const {
  return QStringLiteral("WeeklyAssessment_%1_U%2_W%3.pdf").arg(gradeId_).arg(selectedUnit_).arg(selectedWeek_);
}
QString ClassroomPrepStudioPage::flashcardsFileName() const {
  return QStringLiteral("Flashcards_%1_U%2_L%3.pdf").arg(gradeId_).arg(selectedUnit_).arg(selectedLesson_);
}
QString ClassroomPrepStudioPage::notebookFileName() const {
  return QStringLiteral("UnitNotebook_%1_U%2_AllLessons.pdf").arg(gradeId_).arg(selectedUnit_);
}

// The tab and the file name are fixed before the build is awaited, so switching tab or lesson
// meanwhile cannot put another selection's name on the finished file.
QCoro::Task<> ClassroomPrepStudioPage::shareCurrentTabPdf() {
  QPointer<ClassroomPrepStudioPage> self = this;
  const int tab = currentTab();
  QByteArray bytes;
  QString name;
  try {
    if (tab == 0) {
      if (!lessonPlan_) co_return;
      name = lessonPlanFileName();
      bytes = co_await LessonPlanPdfBuilder::buildPdfBytes(printedPlan());
    } else if (tab == 1) {
      // A week with no items and no fallback has nothing to print, so the lookup's own notice, or
      // a general one, is shown instead of an empty sheet.
      if (weeklyLookup_ && weeklyLookup_->items.isEmpty() && !weeklyLookup_->isFallback) {
        SnackBar::show(weeklyLookup_->noticeAr.value_or(QStringLiteral(u"لا توجد بنود تقييم لهذا الأسبوع.")),
                       SnackBarKind::warning);
        co_return;
      }
      name = weeklyShareFileName();
      bytes = co_await WeeklyAssessmentPdfBuilder::buildPdfBytes(printedWeeklyModel());
    } else {
      name = flashcardsFileName();
      bytes = co_await FlashcardsPdfBuilder::buildPdfBytes(flashcardDeck(false));
    }
  } catch (...) {
    // Any failure of the build is told alike, and nothing is shared.
    qCWarning(lcClassroomPrepScreens).noquote()
        << "ClassroomPrepStudioPage.share error:" << logging::describe(std::current_exception())
        << "(shown: the PDF could not be made)";
    if (self) SnackBar::show(QStringLiteral(u"تعذر تجهيز ملف PDF للمشاركة، حاول مرة أخرى."), SnackBarKind::error);
    co_return;
  }
  // If the page was closed during the build, the finished file is dropped instead of opening a
  // share action for a screen that is gone.
  if (!self || bytes.isEmpty()) co_return;
  pdf_output::share(bytes, name);
}

void ClassroomPrepStudioPage::copyLessonPlanText() {
  if (lessonPlan_) Clipboard::setText(lessonPlan_->toPlainTextSummary());
  SnackBar::show(QStringLiteral(u"تم نسخ ملخص التحضير المنسق — جاهز للصق في واتساب!"), SnackBarKind::success,
                 SnackBar::shortDurationMs);
}

// Builds a new plan for each lesson of the unit, so strategy changes made to the plan on screen
// are not carried into the notebook. Its period and date are, and every page gets the same ones.
QList<LessonPlanModel> ClassroomPrepStudioPage::notebookPlans() const {
  QList<LessonPlanModel> plans;
  if (!gradeMap_ || !unitMap_ || !unitSheet_) return plans;
  const LessonPlanSetup setup{teacherEn_->text().trimmed(),
                              school_->text().trimmed(),
                              directorate_->text().trimmed(),
                              printTheme_,
                              fontFamily_,
                              fontScale_};
  const QString classText = classLabel_->text().trimmed();
  for (const CurriculumLesson &lesson : unitMap_->lessons) {
    const AssessmentLookupResult lookup =
        AssessmentBookService::forLesson(allowSuggestedFallback_, *unitSheet_, gradeId_, lesson.number, selectedUnit_);
    LessonPlanChanges changes;
    changes.classLabel = classText.isEmpty() ? QStringLiteral("Class 1/A") : classText;
    changes.periodLabel = lessonPlan_ ? lessonPlan_->periodLabel : QStringLiteral("1st");
    changes.dateLabel = lessonPlan_ ? lessonPlan_->dateLabel : prepToday();
    changes.printTheme = printTheme_;
    changes.fontFamily = fontFamily_;
    changes.fontScale = fontScale_;
    plans.append(
        LessonPlanModel::fromLesson(*gradeMap_, *unitMap_, lesson, lookup, *unitSheet_, setup).copyWith(changes));
  }
  // A unit without lessons still gives a notebook of one plan, the one on screen, with its edits.
  if (unitMap_->lessons.isEmpty() && lessonPlan_) plans.append(*lessonPlan_);
  return plans;
}

// Only asks the export to stop; the export coroutine itself resets the state and reports the
// cancellation.
void ClassroomPrepStudioPage::cancelNotebookExport() {
  if (notebookProgress_) notebookProgress_->cancel();
}

QCoro::Task<> ClassroomPrepStudioPage::exportFullUnitNotebookPdf() {
  // exportingNotebook_ refuses a second export while one is running, which would otherwise replace
  // notebookProgress_ and leave the first without a way to be cancelled from the page.
  if (!gradeMap_ || !unitMap_ || !unitSheet_ || exportingNotebook_) co_return;
  QPointer<ClassroomPrepStudioPage> self = this;
  exportingNotebook_ = true;
  const auto progress = std::make_shared<WorkProgress>();
  notebookProgress_ = progress;
  rebuildControls();
  QByteArray bytes;
  try {
    // The plans are made from page state before the first await, so later edits do not mix into a
    // running export.
    const QList<LessonPlanModel> plans = notebookPlans();
    const QString title =
        QStringLiteral("Unit ") + QString::number(unitMap_->number) + QStringLiteral(" - ") + unitMap_->titleEn;
    // The pages are laid out and written on a worker, so the screen stays usable meanwhile;
    // the dialog shows how far it is and its cancel stops it.
    bytes = co_await WorkProgressDialog::runWhile(this, QStringLiteral(u"جارٍ تجهيز دفتر الوحدة..."), progress,
                                                  LessonPlanPdfBuilder::buildUnitBatchPdfBytes(plans, title, progress));
  } catch (...) {
    // Any failure of the build is told alike, and no notebook is shared.
    qCWarning(lcClassroomPrepScreens).noquote()
        << "ClassroomPrepStudioPage.notebook error:" << logging::describe(std::current_exception())
        << "(shown: the notebook could not be exported)";
    if (self) SnackBar::show(QStringLiteral(u"تعذر تصدير دفتر الوحدة، حاول مرة أخرى."), SnackBarKind::error);
  }
  // A failed build also comes through here, so the flag is cleared and another export can start.
  if (!self) co_return;
  exportingNotebook_ = false;
  notebookProgress_.reset();
  rebuildControls();
  // Read from the local pointer, since the member has just been reset. Cancelling wins even if the
  // bytes were already complete.
  if (progress->isCancelled()) {
    SnackBar::show(QStringLiteral(u"تم إلغاء تصدير دفتر الوحدة."), SnackBarKind::info, SnackBar::shortDurationMs);
    co_return;
  }
  // After a failure bytes is still empty, so no file is offered.
  if (!bytes.isEmpty()) pdf_output::share(bytes, notebookFileName());
}

#include "moc_classroom_prep_studio_page.cpp"
