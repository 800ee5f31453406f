/*
 * Builds the screen for a teacher's groups and keeps it in step with its TeacherGroupsPageState.
 * The constructor makes the long-lived widgets, connects the state's signals to the redraw methods
 * and then starts the first load. From there data runs in a circle: a click calls the state
 * directly or starts a coroutine that waits for a dialog, the state changes its groups and emits,
 * and showBody(), rebuildCockpit() or rebuildStudents() draws from a fresh copy of the active
 * group. Coroutines that use the page after a wait hold a QPointer to it, because it can be gone
 * when the dialog answers.
 */
#include "teacher_groups_screens/teacher_groups_page.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/core/bidi_text.h"
#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/drag_scroll.h"
#include "platform/ui/busy_view.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "teacher_groups_screens/attendance_date_picker.h"
#include "teacher_groups_screens/group_attendance_view.h"
#include "teacher_groups_screens/group_dialogs.h"
#include "teacher_groups_screens/group_hero_card.h"
#include "teacher_groups_screens/group_ribbon.h"
#include "teacher_groups_screens/group_search_filter_bar.h"
#include "teacher_groups_screens/groups_empty_state.h"
#include "teacher_groups_screens/student_card_list_model.h"
#include "teacher_groups_screens/student_card_list_view.h"
#include "teacher_groups_screens/teacher_groups_page_state.h"
#include "platform/ui/style_role.h"

// inputs_ is declared before state_, so it already holds the moved inputs when state_ reads
// initialGroupId from it; swapping the two members in the header would break this.
TeacherGroupsPage::TeacherGroupsPage(TeacherGroupsPageInputs inputs, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs)), state_(new TeacherGroupsPageState(inputs_.initialGroupId, this)) {
  setObjectName(QStringLiteral("teacherGroupsPage"));
  setLayoutDirection(Qt::RightToLeft);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  buildAppBar();
  layout->addWidget(appBar_);

  keptAsideNotice_ = new QLabel(this);
  keptAsideNotice_->setObjectName(QStringLiteral("keptAsideNotice"));
  setStyleRole(keptAsideNotice_, StyleRole::errorBanner);
  keptAsideNotice_->setWordWrap(true);
  pushNotice_ = new QLabel(this);
  pushNotice_->setObjectName(QStringLiteral("pushFailureNotice"));
  setStyleRole(pushNotice_, StyleRole::errorBanner);
  pushNotice_->setWordWrap(true);
  auto *notices = new QVBoxLayout;
  notices->setContentsMargins(16, 8, 16, 0);
  notices->setSpacing(6);
  notices->addWidget(keptAsideNotice_);
  notices->addWidget(pushNotice_);
  layout->addLayout(notices);

  body_ = new QStackedWidget(this);
  loadingView_ = busyView(QStringLiteral("groupsLoadingView"), body_);
  body_->addWidget(loadingView_);
  emptyView_ = groups_empty_state::build([this] { runDetached(createGroupDialog()); }, body_);
  body_->addWidget(emptyView_);

  cockpitScroll_ = new QScrollArea(body_);
  cockpitScroll_->setObjectName(QStringLiteral("groupsCockpit"));
  cockpitScroll_->setFrameShape(QFrame::NoFrame);
  cockpitScroll_->setWidgetResizable(true);
  auto *cockpitContent = new QWidget(cockpitScroll_);
  cockpit_ = new QVBoxLayout(cockpitContent);
  cockpit_->setContentsMargins(16, 12, 16, 24);
  cockpit_->setSpacing(12);
  // The content has its layout before it is handed over, as QScrollArea needs to size it.
  cockpitScroll_->setWidget(cockpitContent);
  body_->addWidget(cockpitScroll_);
  // The stretch of 1 gives the body the height that the bar and the notices leave.
  layout->addWidget(body_, 1);

  // The search bar and the list of cards outlive the cockpit's redraws: typing in the field is
  // never interrupted by the page redrawing what it filters.
  searchBar_ = new GroupSearchFilterBar(cockpitContent);
  connect(searchBar_, &GroupSearchFilterBar::searchEdited, state_, &TeacherGroupsPageState::setSearchQuery);
  connect(searchBar_, &GroupSearchFilterBar::filterChosen, state_, &TeacherGroupsPageState::setStatusFilter);
  connect(searchBar_, &GroupSearchFilterBar::markAllPresentClicked, this, &TeacherGroupsPage::markAllPresentForDate);
  // One list view paints every card: a group of hundreds costs only the cards in sight.
  studentModel_ = new StudentCardListModel(this);
  studentList_ = new StudentCardListView(studentModel_, cockpitContent);
  connect(studentList_, &StudentCardListView::partClicked, this, &TeacherGroupsPage::onCardPart);
  noMatchingStudents_ = new QLabel(QStringLiteral(u"لا يوجد طلاب مطابقون للبحث أو الفلتر المحدد."), cockpitContent);
  noMatchingStudents_->setObjectName(QStringLiteral("noMatchingStudents"));
  setStyleRole(noMatchingStudents_, StyleRole::card);
  noMatchingStudents_->setAlignment(Qt::AlignCenter);
  noMatchingStudents_->setMinimumHeight(64);
  noMatchingStudents_->hide();

  // The cockpit is fetched again when pulled down past its top, or with the refresh key.
  drag_scroll::setPullAction(cockpitScroll_, [this] {
    // Ignored over the loading and the empty view, where there is no cockpit to refresh.
    if (body_->currentWidget() == cockpitScroll_) runDetached(state_->reloadGroupsOnly());
  });
  auto *refresh = new QShortcut(QKeySequence::Refresh, this);
  // The key counts while focus is on the page or inside it, so pressing it elsewhere in the window
  // does not reload the groups.
  refresh->setContext(Qt::WidgetWithChildrenShortcut);
  connect(refresh, &QShortcut::activated, this, [this] {
    if (body_->currentWidget() == cockpitScroll_) runDetached(state_->reloadGroupsOnly());
  });

  // The signals are split by how much they can change: loading and the list of groups decide which
  // view is shown, the active group and the day redraw the cockpit, and search and filter touch
  // just the student part.
  connect(state_, &TeacherGroupsPageState::loadingChanged, this, &TeacherGroupsPage::showBody);
  connect(state_, &TeacherGroupsPageState::groupsChanged, this, &TeacherGroupsPage::showBody);
  connect(state_, &TeacherGroupsPageState::activeGroupChanged, this, &TeacherGroupsPage::rebuildCockpit);
  connect(state_, &TeacherGroupsPageState::selectedDateChanged, this, &TeacherGroupsPage::rebuildCockpit);
  connect(state_, &TeacherGroupsPageState::searchChanged, this, &TeacherGroupsPage::rebuildStudents);
  connect(state_, &TeacherGroupsPageState::filterChanged, this, &TeacherGroupsPage::rebuildStudents);
  connect(state_, &TeacherGroupsPageState::noticesChanged, this, &TeacherGroupsPage::showNotices);
  // Some colours are fixed when a widget is built, such as the icon in buildNoStudentsCard(), so a
  // theme switch needs new widgets.
  AppTheme::onSwitch(this, [this] { rebuildCockpit(); });
  // Notices and body are drawn once by hand, so the page matches the state before the first signal
  // arrives.
  showNotices();
  showBody();
  // Comes last because start() emits selectedDateChanged at once, so the connections above must
  // already exist.
  state_->start();
}

TeacherGroupsPage::~TeacherGroupsPage() = default;

void TeacherGroupsPage::buildAppBar() {
  appBar_ = new PageAppBar(QStringLiteral(u"مجموعاتي والحضور"), this,
                           inputs_.pushed ? PageAppBar::Back::button : PageAppBar::Back::none);
  appBar_->setObjectName(QStringLiteral("groupsAppBar"));
  QToolButton *finance =
      appBar_->addIconAction(QStringLiteral("payments"), QStringLiteral(u"الخزينة المالية والتحصيل الشهري"),
                             QStringLiteral("openFinanceLedger"));
  connect(finance, &QToolButton::clicked, this, [this] { openCompanionFor(GroupCompanionScreen::financeLedger); });
  QToolButton *schedule = appBar_->addIconAction(QStringLiteral("badge"), QStringLiteral(u"جدول الحصص وكروت QR"),
                                                 QStringLiteral("openScheduleAndCards"));
  // Opens the screen at tab 0; the student cards tool in openTool() opens the same screen at tab
  // 1.
  connect(schedule, &QToolButton::clicked, this,
          [this] { openCompanionFor(GroupCompanionScreen::scheduleAndCards, 0); });
  QToolButton *messages = appBar_->addIconAction(QStringLiteral("forum"), QStringLiteral(u"مركز التواصل واتساب"),
                                                 QStringLiteral("openCommunicationHub"));
  connect(messages, &QToolButton::clicked, this, [this] { openCompanionFor(GroupCompanionScreen::communicationHub); });
  QToolButton *create = appBar_->addIconAction(QStringLiteral("add_circle"), QStringLiteral(u"إنشاء مجموعة جديدة"),
                                               QStringLiteral("appBarCreateGroup"));
  connect(create, &QToolButton::clicked, this, [this] { runDetached(createGroupDialog()); });
}

// noticesChanged does not say which notice changed, so both are read again. An empty text hides
// its label, which keeps a blank banner from taking room above the body.
void TeacherGroupsPage::showNotices() {
  keptAsideNotice_->setText(state_->keptAsideNotice());
  keptAsideNotice_->setVisible(!state_->keptAsideNotice().isEmpty());
  const QString push = state_->pushFailureNotice();
  pushNotice_->setText(push);
  pushNotice_->setVisible(!push.isEmpty());
}

void TeacherGroupsPage::showBody() {
  // Tested before the list: while loading, an empty list does not yet mean that the teacher has no
  // groups.
  if (state_->isLoading()) {
    body_->setCurrentWidget(loadingView_);
    return;
  }
  if (state_->groups().isEmpty()) {
    body_->setCurrentWidget(emptyView_);
    return;
  }
  // Redrawn before it is brought to the front, so the cockpit does not appear with its earlier
  // content.
  rebuildCockpit();
  body_->setCurrentWidget(cockpitScroll_);
}

// Draws the cockpit anew from the active group: what shows the group is built again, while the
// search bar, the student list, the "no match" label and, if unchanged, the ribbon are put back
// into the layout.
void TeacherGroupsPage::rebuildCockpit() {
  // A day or theme change can arrive during loading. Nothing is lost by leaving, since the end of
  // a load emits loadingChanged and showBody() comes back here.
  if (state_->isLoading()) return;
  const auto group = state_->activeGroup();
  // There is no active group just when the list is empty, so showBody() stops at the empty view
  // and does not call back into this method.
  if (!group) {
    showBody();
    return;
  }
  // Must run before the layout is cleared, while the scroll bar still has the teacher's place.
  keepScrollPlace();
  // The widgets named here are held in members and used again below, so the clearing must spare
  // them.
  clearLayout(cockpit_, [this](QWidget *widget) {
    return widget == ribbonBar_ || widget == searchBar_ || widget == studentList_ || widget == noMatchingStudents_;
  });
  QWidget *content = cockpitScroll_->widget();

  cockpit_->addWidget(ribbonBar(content));

  // The callbacks here and below ask for the active group when clicked, so a dialog starts from
  // the group as it is then and not from the copy this redraw used.
  GroupHeroCardInput hero{*group, state_->selectedDate(), state_->selectedDateIsToday(),
                          [this] {
                            if (const auto active = state_->activeGroup()) runDetached(editGroupDialog(*active));
                          },
                          [this] { runDetached(pickAttendanceDate()); }};
  cockpit_->addWidget(group_hero_card::build(hero, content));

  GroupActionsRowCallbacks actions;
  actions.addStudents = [this] {
    if (const auto active = state_->activeGroup()) runDetached(addStudents(*active));
  };
  actions.addGrade = [this] {
    if (const auto active = state_->activeGroup()) runDetached(addGradeForGroup(*active));
  };
  actions.pickRandomStudent = [this] {
    if (const auto active = state_->activeGroup()) runDetached(pickRandomStudent(*active));
  };
  actions.moreTools = [this] {
    if (const auto active = state_->activeGroup()) runDetached(showGroupMoreToolsSheet(*active));
  };
  cockpit_->addWidget(group_tools_menu::buildActionsRow(*group, actions, content));

  // The three kept widgets are out of the layout now but still children of the content. Without
  // hide() they would stay visible at their old place, over the card.
  if (group->students.isEmpty()) {
    searchBar_->hide();
    studentList_->hide();
    noMatchingStudents_->hide();
    cockpit_->addWidget(buildNoStudentsCard(*group));
  } else {
    cockpit_->addWidget(searchBar_);
    cockpit_->addWidget(studentList_);
    cockpit_->addWidget(noMatchingStudents_);
    // The bar is shown here because rebuildStudents() sets the visibility of just the list and the
    // "no match" label.
    searchBar_->show();
    rebuildStudents();
  }
  // Takes up spare height, so a short cockpit stays at the top instead of being spread out.
  cockpit_->addStretch(1);
}

// The ribbon of group chips. Built again only when what it shows
// changed (the groups, their sizes, the active one, the theme): a change of one student's mark
// redraws the cockpit, and fifty chips are most of its cost.
QWidget *TeacherGroupsPage::ribbonBar(QWidget *content) {
  // The key is a text of what the chips show. With index 2 in the dark theme it starts "2d",
  // followed for each group by id, name and student count. The control characters keep fields
  // apart: without them, name "A1" with 2 students and name "A" with 12 would both give "A12".
  QString key = QString::number(state_->activeIndex()) + (AppTheme::isDark() ? u'd' : u'l');
  for (const TeacherGroup &group : state_->groups())
    key += QChar(0x1f) + group.id + QChar(0x1e) + group.name + QChar(0x1e) + QString::number(group.students.size());
  // The same widget goes back into the layout; an attendance mark changes none of the key's parts,
  // so it ends here.
  if (ribbonBar_ && key == ribbonKey_) return ribbonBar_;
  // A chip's click leads here: the old ribbon goes once its signal has returned.
  if (ribbonBar_) {
    // Taking the parent away removes the old ribbon from the cockpit at once, although its
    // deletion waits for the event loop.
    ribbonBar_->setParent(nullptr);
    ribbonBar_->deleteLater();
  }
  ribbonKey_ = key;
  ribbonBar_ = new QWidget(content);
  ribbonBar_->setObjectName(QStringLiteral("groupRibbonBar"));
  auto *top = new QHBoxLayout(ribbonBar_);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(6);
  top->addWidget(group_ribbon::build(
                     state_->groups(), state_->activeIndex(), [this](int index) { state_->selectGroup(index); },
                     [this] { runDetached(createGroupDialog()); }, ribbonBar_),
                 1);
  return ribbonBar_;
}

// Refreshes the search bar's figures and the listed cards. It is the last step of rebuildCockpit()
// for a group with students, and runs alone when the search or the filter changes, which leaves
// the rest of the cockpit untouched.
void TeacherGroupsPage::rebuildStudents() {
  const auto group = state_->activeGroup();
  // For a group without students rebuildCockpit() has hidden these widgets, and a search or filter
  // signal must not bring them back.
  if (!group || group->students.isEmpty()) return;
  keepScrollPlace();
  const QString day = state_->selectedDate();
  // The day is counted over the whole group, not over the listed students, so the figures do not
  // shrink while the teacher types.
  searchBar_->showDay(state_->searchQuery(), group_attendance_view::countDay(*group, day), state_->statusFilter());
  // Brought up to date first, because listedStudents() gets these texts for its search.
  searchTexts_.update(*group);
  QList<ListedStudent> listed =
      group_attendance_view::listedStudents(*group, day, state_->searchQuery(), state_->statusFilter(), &searchTexts_);
  // Read before the move below, after which the content of the list can no longer be relied on.
  const bool none = listed.isEmpty();
  studentModel_->setStudents(std::move(listed), day);
  studentList_->setVisible(!none);
  noMatchingStudents_->setVisible(none);
}

// The position is an index into the active group's full student list, not a row of the filtered
// one: the state's methods and the sheets use it that way.
void TeacherGroupsPage::onCardPart(int position, StudentCardPart part) {
  switch (part) {
    case StudentCardPart::markPresent:
      state_->toggleStudentAttendance(position, AttendanceMark::present);
      return;
    case StudentCardPart::markAbsent:
      state_->toggleStudentAttendance(position, AttendanceMark::absent);
      return;
    case StudentCardPart::markLate:
      state_->toggleStudentAttendance(position, AttendanceMark::late);
      return;
    case StudentCardPart::bonusChip:
      state_->incrementBonusPoints(position);
      return;
    case StudentCardPart::parentReportButton:
      runDetached(showParentReport(position));
      return;
    case StudentCardPart::editStudentButton:
      runDetached(editStudent(position));
      return;
    case StudentCardPart::gradesBadge:
      runDetached(showGradesHistory(position));
      return;
    case StudentCardPart::contactBadge: {
      const auto group = state_->activeGroup();
      // Checked here because the phone is read on the next line; the other branches leave the
      // check to the method they call.
      if (!group || position < 0 || position >= group->students.size()) return;
      // A number made up of spaces counts as missing. The badge then opens the editor, where the
      // number can be entered, instead of a message without a recipient.
      if (group->students.at(position).parentPhone.trimmed().isEmpty())
        runDetached(editStudent(position));
      else
        runDetached(sendWhatsAppReport(position));
      return;
    }
    // Parts without an action are named one by one instead of under a default, so a compiler can
    // warn when a new part is not handled.
    case StudentCardPart::number:
    case StudentCardPart::name:
    case StudentCardPart::attendanceBadge:
      return;
  }
}

// A redraw replaces the button the teacher just pressed: its focus would pass to the next
// button and scroll the list there, and the shorter list during the redraw would pull the
// scroll bar up. The place in the list is kept, and focus rests on the list itself. The search
// field and the card list are kept over a redraw, and keep the focus they have.
void TeacherGroupsPage::keepScrollPlace() {
  QWidget *focused = QApplication::focusWidget();
  // Focus moves before the focused button is removed. Widgets outside the cockpit, such as the app
  // bar's buttons, keep theirs.
  if (focused && cockpitScroll_->widget()->isAncestorOf(focused) && focused != searchBar_->searchField() &&
      focused != studentList_)
    cockpitScroll_->setFocus(Qt::OtherFocusReason);
  // rebuildCockpit() calls this, clears the layout and then reaches it again through
  // rebuildStudents(). The second call leaves here, so the place read before the clearing is the
  // one restored.
  if (scrollRestoreQueued_) return;
  scrollRestoreQueued_ = true;
  const int place = cockpitScroll_->verticalScrollBar()->value();
  // A delay of 0 runs this once control is back in the event loop, after the redraw. With the page
  // as context the call is dropped if the page is destroyed first.
  QTimer::singleShot(0, this, [this, place] {
    scrollRestoreQueued_ = false;
    // The layout is worked out now so that the scroll bar has its new range. setValue() cuts a
    // value to the range: with a stale maximum of 300, a place of 900 would end at 300.
    cockpitScroll_->widget()->layout()->activate();
    cockpitScroll_->verticalScrollBar()->setValue(place);
  });
}

QWidget *TeacherGroupsPage::buildNoStudentsCard(const TeacherGroup &group) {
  auto *card = new QFrame(cockpitScroll_->widget());
  card->setObjectName(QStringLiteral("noStudentsCard"));
  setStyleRole(card, StyleRole::card);
  auto *column = new QVBoxLayout(card);
  column->setContentsMargins(20, 20, 20, 20);
  column->setSpacing(10);
  auto *icon = new QLabel(card);
  icon->setAlignment(Qt::AlignCenter);
  // Drawn at the screen's pixel ratio to stay sharp, and in the primary colour of the theme in
  // force at this moment.
  icon->setPixmap(Icons::pixmap(QStringLiteral("person"), AppTheme::current().primary, 44, card->devicePixelRatioF()));
  column->addWidget(icon);
  auto *title = new QLabel(bidi::rightToLeftLine(QStringLiteral(u"أضف طلاباً إلى «%1» للبدء").arg(group.name)), card);
  title->setObjectName(QStringLiteral("noStudentsTitle"));
  title->setAlignment(Qt::AlignCenter);
  title->setWordWrap(true);
  setTextRole(title, TextRole::subtitle);
  column->addWidget(title);
  auto *line =
      captionLabel(QStringLiteral(u"يمكنك إضافة قائمة الطلاب دفعة واحدة مع أرقام أولياء الأمور في ثوانٍ."), card, true);
  line->setAlignment(Qt::AlignCenter);
  column->addWidget(line);
  auto *add = new QPushButton(QStringLiteral(u"إضافة طلاب الآن"), card);
  add->setObjectName(QStringLiteral("addStudentsNow"));
  add->setCursor(Qt::PointingHandCursor);
  connect(add, &QPushButton::clicked, this, [this] {
    if (const auto active = state_->activeGroup()) runDetached(addStudents(*active));
  });
  column->addWidget(add, 0, Qt::AlignHCenter);
  return card;
}

QString TeacherGroupsPage::markAllPresentMessage(int students, const QString &dateKey) {
  // The first arg() fills %1 with the count and the second fills %2. The date is isolated as
  // left-to-right text because its digits and hyphens could otherwise be reordered inside the
  // Arabic sentence.
  return QStringLiteral(u"تم تحضير جميع الطلاب (%1) كـ «حاضر» ليوم %2.")
      .arg(students)
      .arg(bidi::isolateLeftToRight(dateKey));
}

void TeacherGroupsPage::markAllPresentForDate() {
  const auto undo = state_->markAllPresentForDate();
  // Without an active group or without students nothing was marked, so nothing is announced.
  if (!undo) return;
  SnackBar::hide();
  // The snack bar may still offer the undo after the page is gone; the pointer is null by then and
  // the click does nothing.
  QPointer<TeacherGroupsPageState> state(state_);
  // Long enough to take back, but not lying over the page (and its sheets) for minutes.
  constexpr int kUndoOfferMs = 10000;
  // The undo record is copied into the callback. It names its own group and holds the earlier
  // students, so it does not depend on which group or day is on screen when it is clicked.
  SnackBar::show(markAllPresentMessage(undo->studentCount, undo->dateKey), SnackBarKind::success, kUndoOfferMs,
                 QStringLiteral(u"تراجع"), [state, undo = *undo] {
                   if (state) state->undoMarkAllPresent(undo);
                 });
}

QCoro::Task<> TeacherGroupsPage::createGroupDialog() {
  QPointer<TeacherGroupsPage> self(this);
  const auto labels = co_await group_dialogs::askNewGroup(this);
  // The page is tested before anything of it is used; empty labels mean the dialog was cancelled.
  if (!self || !labels) co_return;
  TeacherGroup group;
  // The id is the current time in milliseconds behind a prefix. The page and its state recognise a
  // group by this id, while the name can change.
  group.id = QStringLiteral("grp_") + QString::number(Clock::nowMs());
  group.name = labels->name;
  group.gradeLabel = labels->gradeLabel;
  group.scheduleLabel = labels->scheduleLabel;
  group.gradeId.clear();
  // The dialog asks for three labels; unit 1, lesson 1 and a fee of 200 are what a new group
  // starts with.
  group.currentUnitNumber = 1;
  group.currentLessonNumber = 1;
  group.monthlyFee = 200;
  state_->addGroup(group);
}

// The group is taken by value, so the coroutine keeps its own copy while the dialog is open and
// the list it came from may be replaced.
QCoro::Task<> TeacherGroupsPage::editGroupDialog(TeacherGroup group) {
  QPointer<TeacherGroupsPage> self(this);
  // A named value: g++ 12 mishandles a braced temporary inside a co_await expression.
  GroupLabels current{group.name, group.gradeLabel, group.scheduleLabel};
  const auto outcome = co_await group_dialogs::askGroupEdit(this, std::move(current));
  if (!self || !outcome) co_return;
  if (outcome->choice == GroupEditChoice::save) {
    TeacherGroupChanges changes;
    changes.name = outcome->labels.name;
    changes.gradeLabel = outcome->labels.gradeLabel;
    changes.scheduleLabel = outcome->labels.scheduleLabel;
    // Goes through the id check in applyToActive(), so the answer is dropped if another group
    // became active meanwhile.
    applyToActive(group.copyWith(changes));
    co_return;
  }
  // An answer other than save means deletion, which needs a second confirmation. That is another
  // wait, so the page is tested again after it.
  const bool confirmed = co_await group_dialogs::confirmGroupDeletion(this, group.name);
  if (!self || !confirmed) co_return;
  // Nothing of the page is used after this wait, so no further test is needed.
  co_await state_->deleteGroup(group.id);
}

QCoro::Task<> TeacherGroupsPage::pickAttendanceDate() {
  QPointer<TeacherGroupsPage> self(this);
  QDate initial = QDate::fromString(state_->selectedDate(), QStringLiteral("yyyy-MM-dd"));
  // If the stored day cannot be parsed, the picker opens on today.
  if (!initial.isValid()) initial = Clock::now().date();
  const auto chosen = co_await attendance_date_picker::pick(this, initial);
  if (!self || !chosen) co_return;
  state_->setSelectedDate(*chosen);
}

QCoro::Task<> TeacherGroupsPage::showGroupMoreToolsSheet(TeacherGroup group) {
  QPointer<TeacherGroupsPage> self(this);
  const auto tool = co_await group_tools_menu::showToolsSheet(this, group);
  if (!self || !tool) co_return;
  openTool(*tool, group);
}

void TeacherGroupsPage::openTool(GroupTool tool, const TeacherGroup &group) {
  switch (tool) {
    case GroupTool::certificates:
      // A group without students has no one to make certificates for, so the choice does nothing.
      if (!group.students.isEmpty()) openCertificates(group);
      return;
    case GroupTool::studentCards:
      openCompanion({GroupCompanionScreen::scheduleAndCards, 1, 0, group.id});
      return;
    case GroupTool::messageCentre:
      openCompanion({GroupCompanionScreen::communicationHub, 0, 0, group.id});
      return;
    case GroupTool::editGroup:
      runDetached(editGroupDialog(group));
      return;
  }
}

void TeacherGroupsPage::openCompanionFor(GroupCompanionScreen screen, int initialTab) {
  const auto active = state_->activeGroup();
  // The app bar's buttons also work when there is no group; the request then carries no group id.
  openCompanion({screen, initialTab, 0, active ? std::optional<QString>(active->id) : std::nullopt});
}

void TeacherGroupsPage::openCompanion(const GroupCompanionRequest &request) {
  if (!inputs_.companionScreens) return;
  // The factory may return null for a request, and then nothing is opened.
  QWidget *screen = inputs_.companionScreens(request);
  if (!screen) return;
  Navigator *navigator = Navigator::root();
  // Without a navigator nobody would take the new screen over, so it is deleted here. The reload
  // is not connected yet, so this deletion does not trigger one.
  if (!navigator) {
    delete screen;
    return;
  }
  // The companion pages save the groups themselves (schedules, phones, fees): the page reads
  // them again once the companion is gone.
  QPointer<TeacherGroupsPageState> state(state_);
  // Tied to the screen's destruction, the reload does not depend on how the screen was closed. If
  // this page goes first, Qt drops the connection.
  connect(screen, &QObject::destroyed, this, [state] {
    if (state) runDetached(state->reloadGroupsOnly());
  });
  navigator->push(screen);
}

void TeacherGroupsPage::applyToActive(const std::optional<TeacherGroup> &changed) {
  // An empty answer means that the dialog changed nothing.
  if (!changed) return;
  const auto active = state_->activeGroup();
  // updateActiveGroup() writes to whatever group is active. If that changed while the dialog was
  // open, the answer would overwrite a different group, so the ids must match.
  if (!active || active->id != changed->id) return;
  state_->updateActiveGroup(*changed);
}

#include "moc_teacher_groups_page.cpp"
