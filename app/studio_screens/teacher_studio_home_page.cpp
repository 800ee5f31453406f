#include "studio_screens/teacher_studio_home_page.h"

#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include "curriculum/curriculum_map_service.h"
#include "platform/core/bidi_text.h"
#include "platform/core/clipboard.h"
#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/transparent_scroll.h"
#include "services/device_state_scope.h"
#include "studio/studio_lesson_texts.h"
#include "studio/teacher_studio_home_state.h"
#include "studio_screens/studio_hero_card.h"
#include "studio_screens/studio_position_sheet.h"
#include "studio_screens/studio_search_sheet.h"
#include "studio_screens/studio_stage_card.h"
#include "studio_screens/studio_tool_group_page.h"
#include "studio_screens/studio_tool_sections.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_groups/teacher_groups_service.h"
#include "timetable/school_timetable_service.h"

namespace {
constexpr int kMessageMs = 4000;
constexpr int kTwoColumnsWidth = 280;
// The page's side margins, which the category grid does not get.
constexpr int kSideMargins = 32;

template <typename F>
std::function<void()> call(const F &action) {
  return [action] {
    if (action) action();
  };
}
}  // namespace

TeacherStudioHomePage::TeacherStudioHomePage(TeacherStudioHomeInputs inputs, QWidget *parent)
    : QWidget(parent),
      inputs_(std::move(inputs)),
      state_(new TeacherStudioHomeState(this)),
      scroll_(new QScrollArea(this)) {
  setObjectName(QStringLiteral("teacherStudioHomePage"));
  setLayoutDirection(Qt::RightToLeft);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  makeScrollTransparent(scroll_);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  layout->addWidget(scroll_);
  connect(state_, &TeacherStudioHomeState::changed, this, &TeacherStudioHomePage::scheduleRebuild);
  connect(state_, &TeacherStudioHomeState::message, this,
          [](const QString &text) { SnackBar::show(text, SnackBarKind::info, kMessageMs); });
  TeacherAuthService::currentProfileNotifier().listen(this, [this] { scheduleRebuild(); });
  // The shell keeps this tab open across a change of account: the next teacher's track, lesson,
  // ranking and figures are read again, none of the last one's stay on screen.
  DeviceStateScope::followAccount(this, [this] { runDetached(state_->loadInitialState()); });
  AppTheme::onSwitch(this, [this] { scheduleRebuild(); });
  // The desktop's pull to refresh.
  auto *refresh = new QShortcut(QKeySequence::Refresh, this);
  connect(refresh, &QShortcut::activated, this, [this] { runDetached(state_->refreshSummary()); });
  rebuild();
  runDetached(state_->loadInitialState());
}

QList<StudioToolItem> TeacherStudioHomePage::buildAllTools() const {
  return studio_catalogue::buildAllTools(state_->activeContext(Clock::now().date()), state_->pendingBookingsCount(),
                                         toolActions());
}

void TeacherStudioHomePage::launchTool(const StudioToolItem &tool) { state_->launchTool(tool.id, tool.onOpen); }

QCoro::Task<> TeacherStudioHomePage::pushScreen(QWidget *screen) {
  Navigator *navigator = Navigator::root();
  if (!screen) co_return;
  if (!navigator) {
    delete screen;
    co_return;
  }
  QPointer<TeacherStudioHomePage> self(this);
  screen->setLayoutDirection(Qt::RightToLeft);
  const QPointer<QWidget> shown(screen);
  navigator->push(screen);
  co_await untilDestroyed(shown.data());
  if (self) co_await self->state_->refreshSummary();
}

template <typename Maker, typename... Args>
void TeacherStudioHomePage::pushMade(const Maker &maker, Args &&...args) const {
  if (!maker) return;
  QWidget *screen = maker(std::forward<Args>(args)...);
  if (screen) runDetached(const_cast<TeacherStudioHomePage *>(this)->pushScreen(screen));
}

void TeacherStudioHomePage::openPrepStudio(int tab) const {
  const QString grade = state_->gradeId();
  const int unit = state_->unitNumber();
  const int lesson = state_->lessonNumber();
  pushMade(inputs_.screens.classroomPrepStudio, tab, grade, unit, lesson,
           studio_texts::prepStudioWeek(grade, unit, lesson));
}

StudioToolActions TeacherStudioHomePage::toolActions() const {
  QPointer<const TeacherStudioHomePage> self(this);
  const TeacherStudioHomeInputs &in = inputs_;
  StudioToolActions a;
  // The preparation studio reads the school position when it opens, not when the tool was built.
  a.openPrepStudio = [self](int tab) {
    if (self) self->openPrepStudio(tab);
  };
  a.openUnitCapsule = [self](const QString &grade, int unit) {
    if (self) self->pushMade(self->inputs_.screens.unitRevisionSheet, grade, unit);
  };
  a.openQuestionBank = [self](const QString &grade) {
    if (self) self->pushMade(self->inputs_.screens.questionBankHub, grade);
  };
  a.openLessonGames = [self](const StudioToolContext &c) {
    if (self)
      self->pushMade(self->inputs_.screens.educationalGames, c.gradeId, c.unitNumber, c.lessonNumber, c.groupId);
  };
  a.openDictation = [self](const QString &grade, int unit) {
    if (self) self->pushMade(self->inputs_.screens.vocabularyDictation, grade, unit);
  };
  a.openTalkingDictionary = [self] {
    if (self) self->pushMade(self->inputs_.screens.talkingDictionary);
  };
  a.openExamSkills = [self](const QString &grade, int unit) {
    if (self) self->pushMade(self->inputs_.screens.examSkillsStudio, grade, unit);
  };
  a.openExamGenerator = [open = in.onOpenExamGenerator](const QString &grade, int unit) {
    if (open) open(grade, unit);
  };
  a.openOnlineExamBuilder = call(in.onOpenOnlineExamBuilder);
  a.openFreeExamBuilder = call(in.onOpenFreeExamBuilder);
  a.openTeacherBank = [self](int tab) {
    if (self) self->pushMade(self->inputs_.screens.bankAndAssignments, tab);
  };
  a.openOnlineExamsManager = call(in.onOpenOnlineExamsManager);
  a.openAppBuilder = [self] {
    if (self) self->pushMade(self->inputs_.screens.appBuilder);
  };
  a.openBookings = [self] {
    if (self) self->pushMade(self->inputs_.screens.bookingsAndWallet);
  };
  a.openGroupsTab = call(in.onOpenGroupsTab);
  a.openCertificates = [self] {
    if (self) self->pushMade(self->inputs_.screens.certificates);
  };
  a.openCommunicationHub = [self] {
    if (self) self->pushMade(self->inputs_.screens.communicationHub);
  };
  a.openScheduleAndCards = [self](int tab, int view) {
    if (self) self->pushMade(self->inputs_.screens.scheduleAndCards, tab, view);
  };
  a.openFinance = [self] {
    if (self) self->pushMade(self->inputs_.screens.financeLedger);
  };
  a.openSmartTeacher = call(in.onOpenSmartTeacher);
  a.openEnglishDictionary = [self] {
    if (self) self->pushMade(self->inputs_.screens.englishDictionary);
  };
  a.openStudyPlanners = call(in.onOpenStudyPlanners);
  return a;
}

void TeacherStudioHomePage::openToolGroupPage(const StudioToolGroup &group) {
  QPointer<TeacherStudioHomePage> self(this);
  StudioToolGroupPageInputs page;
  page.group = group;
  page.gradeId = state_->gradeId();
  page.unitNumber = state_->unitNumber();
  page.lessonNumber = state_->lessonNumber();
  page.onContextChanged = [self](const QString &grade, int unit, int lesson) {
    if (self) runDetached(self->state_->updateNextLesson(lesson, unit, grade));
  };
  page.onLaunchTool = [self](const StudioToolItem &tool) {
    if (self) self->launchTool(tool);
  };
  runDetached(pushScreen(new StudioToolGroupPage(std::move(page))));
}

QCoro::Task<> TeacherStudioHomePage::showStudioSearchSheet(QList<StudioToolItem> tools) {
  QPointer<TeacherStudioHomePage> self(this);
  const std::optional<StudioToolItem> chosen = co_await studio_search_sheet::show(this, std::move(tools));
  if (self && chosen) self->launchTool(*chosen);
}

QCoro::Task<> TeacherStudioHomePage::showLessonPickerSheet() {
  QPointer<TeacherStudioHomePage> self(this);
  StudioPositionSheetSetup setup;
  setup.title = QStringLiteral(u"اختيار الصف والدرس");
  setup.keyPrefix = QStringLiteral("studio_sheet");
  setup.applyLabel = QStringLiteral(u"تطبيق هذا الدرس");
  setup.start = {state_->gradeId(), state_->unitNumber(), state_->lessonNumber()};
  setup.gradeStart = [](const QString &grade) {
    const StudioSchedulePosition schedule = TeacherStudioPreferences::schedulePosition(grade);
    return StudioPosition{grade, schedule.unitNumber, schedule.lessonNumber};
  };
  setup.weekButtonLabel = QStringLiteral(u"الأسبوع %1").arg(CurriculumMapService::currentAcademicWeek());
  const std::optional<StudioPositionChoice> choice = co_await studio_position_sheet::show(this, setup);
  if (!self || !choice) co_return;
  const StudioPosition &p = choice->position;
  if (!choice->weekAsked) {
    runDetached(self->state_->updateNextLesson(p.lessonNumber, p.unitNumber, p.gradeId));
    co_return;
  }
  runDetached([](QPointer<TeacherStudioHomeState> state, QString grade) -> QCoro::Task<> {
    if (!state) co_return;
    co_await state->selectGradeBySchedule(grade);
    if (state) co_await state->syncCurrentGradeToSchedule();
  }(self->state_, p.gradeId));
}

QCoro::Task<> TeacherStudioHomePage::showPrivateGroupLessonPicker(TeacherGroup group) {
  QPointer<TeacherStudioHomePage> self(this);
  StudioPositionSheetSetup setup;
  setup.title = QStringLiteral(u"تحديد موضع المنهج لمجموعة: ") + group.name;
  setup.keyPrefix = QStringLiteral("grp_pick");
  setup.applyLabel = QStringLiteral(u"حفظ موضع المجموعة");
  setup.start = {TeacherStudioHomeState::groupGradeId(group), group.currentUnitNumber, group.currentLessonNumber};
  setup.correctToMap = true;
  const std::optional<StudioPositionChoice> choice = co_await studio_position_sheet::show(this, setup);
  if (!self || !choice) co_return;
  co_await self->state_->updatePrivateGroupLesson(group, choice->position.gradeId, choice->position.lessonNumber,
                                                  choice->position.unitNumber);
}

StudioTodayPeriods TeacherStudioHomePage::todayPeriods(const QDate &today) const {
  StudioTodayPeriods periods;
  if (!state_->summary()) return periods;
  const QList<SchoolTimetableSlot> taught =
      SchoolTimetableService::slotsForDate(state_->summary()->timetableSlots, today);
  periods.count = int(taught.size());
  for (qsizetype i = 0; i < taught.size() && i < 3; ++i) {
    // "3/5 (1st)" keeps its order inside the Arabic line; an Arabic class name reads as Arabic.
    const QString item =
        taught[i].classLabel + QStringLiteral(" (") + studio_texts::periodOrdinal(taught[i].period) + QLatin1Char(')');
    periods.firstThree << (bidi::firstStrongDirection(taught[i].classLabel) == bidi::Direction::rightToLeft
                               ? bidi::isolateRightToLeft(item)
                               : bidi::isolateLeftToRight(item));
  }
  return periods;
}

QString TeacherStudioHomePage::teacherName() const {
  if (const std::optional<TeacherProfile> &profile = TeacherAuthService::currentProfileNotifier().value()) {
    if (!profile->claimedTeacherName.trimmed().isEmpty()) return profile->claimedTeacherName.trimmed();
    if (!profile->displayName.trimmed().isEmpty()) return profile->displayName.trimmed();
  }
  if (state_->storedTeacherName()) return *state_->storedTeacherName();
  return QStringLiteral(u"معلم اللغة الإنجليزية");
}

void TeacherStudioHomePage::scheduleRebuild() {
  if (rebuildQueued_) return;
  rebuildQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        rebuildQueued_ = false;
        rebuild();
      },
      Qt::QueuedConnection);
}

void TeacherStudioHomePage::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  const int columns = event->size().width() - kSideMargins >= kTwoColumnsWidth ? 2 : 1;
  if (columns != columns_) scheduleRebuild();
}

void TeacherStudioHomePage::rebuild() {
  const QDate today = Clock::now().date();
  const int scrolled = scroll_->verticalScrollBar() ? scroll_->verticalScrollBar()->value() : 0;
  // The old content may hold the button whose click led here: it goes once that click is over.
  if (QWidget *old = scroll_->takeWidget()) {
    old->hide();
    old->deleteLater();
  }
  content_ = new QWidget;
  content_->setObjectName(QStringLiteral("studioContent"));
  auto *column = new QVBoxLayout(content_);
  column->setContentsMargins(kSideMargins / 2, 14, kSideMargins / 2, 18);
  column->setSpacing(14);

  const QList<StudioToolItem> tools = buildAllTools();
  const QList<StudioToolGroup> groups = studio_catalogue::buildToolGroups(tools);
  QPointer<TeacherStudioHomePage> self(this);
  const std::optional<TeacherDashboardSummary> &summary = state_->summary();
  const bool schoolTrack = state_->track() == TeacherTeachingTrack::school;
  StudioTodayPeriods periods = todayPeriods(today);
  int groupsToday = 0;
  if (summary)
    for (const TeacherGroup &group : summary->groups)
      if (group.matchesWeekday(today)) ++groupsToday;

  StudioHeroCardData hero;
  hero.teacherName = teacherName();
  if (const std::optional<TeacherProfile> &profile = TeacherAuthService::currentProfileNotifier().value())
    hero.photoUrl = profile->photoUrl;
  hero.pendingBookings = state_->pendingBookingsCount();
  hero.todayLine = studio_texts::todayLine(TeacherGroupsService::arabicWeekdayName(today), periods.count, groupsToday);
  hero.summary = summary;
  StudioHeroCardActions heroActions;
  heroActions.openProfile = call(inputs_.onOpenMyProfile);
  heroActions.openBookings = [self] {
    if (self) self->pushMade(self->inputs_.screens.bookingsAndWallet);
  };
  heroActions.openAppBuilder = [self] {
    if (self) self->pushMade(self->inputs_.screens.appBuilder);
  };
  heroActions.openSearch = [self, tools] {
    if (self) runDetached(self->showStudioSearchSheet(tools));
  };
  heroActions.openSchedule = [self, schoolTrack] {
    if (self) self->pushMade(self->inputs_.screens.scheduleAndCards, 0, schoolTrack ? 1 : 0);
  };
  heroActions.openGroups = call(inputs_.onOpenGroupsTab);
  heroActions.openAssignments = [self] {
    if (self) self->pushMade(self->inputs_.screens.bankAndAssignments, 1);
  };
  heroActions.copyCode = [](const QString &code) {
    Clipboard::setText(code);
    SnackBar::show(QStringLiteral(u"تم نسخ كود الواجب: ") + code, SnackBarKind::success, kMessageMs);
  };
  column->addWidget(studio_hero::card(hero, heroActions, content_));

  StudioStageActions stage;
  auto launchThen = [self](const QString &id, const std::function<void()> &open) {
    if (self) self->state_->launchTool(id, open);
  };
  stage.showLessonPicker = [self] {
    if (self) runDetached(self->showLessonPickerSheet());
  };
  stage.openSchoolTimetable = [self] {
    if (self) self->pushMade(self->inputs_.screens.scheduleAndCards, 0, 1);
  };
  stage.launchPrepStudio = [self, launchThen](int tab) {
    static const char *const ids[] = {"prep_plan", "weekly_assessment", "flashcards"};
    launchThen(QString::fromLatin1(ids[std::clamp(tab, 0, 2)]), [self, tab] {
      if (self) self->openPrepStudio(tab);
    });
  };
  stage.launchLessonGame = [self, launchThen] {
    launchThen(QStringLiteral("lesson_games"), [self] {
      if (!self) return;
      const TeacherStudioHomeState *s = self->state_;
      // The school track's game: its position, no group.
      const std::optional<QString> noGroup;
      self->pushMade(self->inputs_.screens.educationalGames, s->gradeId(), s->unitNumber(), s->lessonNumber(), noGroup);
    });
  };
  stage.showGroupPicker = [self](const TeacherGroup &group) {
    if (self) runDetached(self->showPrivateGroupLessonPicker(group));
  };
  stage.openGroupsSchedule = [self] {
    if (self) self->pushMade(self->inputs_.screens.scheduleAndCards, 0, 0);
  };
  stage.startGroupLesson = [self, launchThen](const TeacherGroup &group) {
    launchThen(QStringLiteral("groups_ledger"), [self, id = group.id] {
      if (self) self->pushMade(self->inputs_.screens.teacherGroups, id);
    });
  };
  stage.launchGroupDictation = [self, launchThen](const TeacherGroup &group) {
    launchThen(QStringLiteral("dictation"),
               [self, grade = TeacherStudioHomeState::groupGradeId(group), unit = group.currentUnitNumber] {
                 if (self) self->pushMade(self->inputs_.screens.vocabularyDictation, grade, unit);
               });
  };
  stage.launchGroupRevisionSheet = [self, launchThen](const TeacherGroup &group) {
    launchThen(QStringLiteral("revision_sheet"),
               [self, grade = TeacherStudioHomeState::groupGradeId(group), unit = group.currentUnitNumber] {
                 if (self) self->pushMade(self->inputs_.screens.unitRevisionSheet, grade, unit);
               });
  };
  stage.launchGroupAssignments = [self, launchThen] {
    launchThen(QStringLiteral("teacher_bank_codes"), [self] {
      if (self) self->pushMade(self->inputs_.screens.bankAndAssignments, 1);
    });
  };
  stage.openGroupsTab = call(inputs_.onOpenGroupsTab);
  column->addWidget(studio_stage::stageCard(state_, today, periods, stage, content_));

  auto launch = [self](const StudioToolItem &tool) {
    if (self) self->launchTool(tool);
  };
  column->addWidget(studio_sections::quickShortcutsRibbon(state_->topTools(tools), launch, content_));
  const int gridWidth = width() - kSideMargins;
  columns_ = gridWidth >= kTwoColumnsWidth ? 2 : 1;
  column->addWidget(studio_sections::toolGroupsSection(
      groups, launch,
      [self](const StudioToolGroup &group) {
        if (self) self->openToolGroupPage(group);
      },
      gridWidth, content_));
  column->addStretch(1);
  scroll_->setWidget(content_);
  if (scroll_->verticalScrollBar()) scroll_->verticalScrollBar()->setValue(scrolled);
}

#include "moc_teacher_studio_home_page.cpp"
