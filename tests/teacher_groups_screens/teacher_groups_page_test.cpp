// The groups page through its buttons and its state: which group opens, the day's figures, the
// filter bar, marking one student and the whole group (with its undo), and which events save.
#include <gtest/gtest.h>

#include <QAccessibleActionInterface>
#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include "groups_page_fixture.h"
#include "platform/core/json.h"
#include "platform/core/preferences.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/snack_bar.h"
#include "support/accessible_tree.h"
#include "support/coro.h"
#include "support/pull_down.h"
#include "support/waits.h"
#include "teacher_groups/teacher_groups_service.h"
#include "teacher_groups_screens/student_card_list_view.h"
#include "teacher_groups_screens/teacher_groups_page_state.h"

namespace {

// Groups of one, none and three students. In the third, Cy is present with a grade of 80, Di is
// late with 70, and Ed has no mark, no grade and a phone of three spaces. The expected counts and
// averages below come from these values.
QList<TeacherGroup> threeGroups() {
  return {makeGroup(QStringLiteral("grp_1"), QStringLiteral("First"),
                    {makeStudent(QStringLiteral("a"), QStringLiteral("A"))}),
          makeGroup(QStringLiteral("grp_2"), QStringLiteral("Second")),
          makeGroup(QStringLiteral("grp_3"), QStringLiteral("Third"),
                    {makeStudent(QStringLiteral("c1"), QStringLiteral("Cy"), QStringLiteral("0100"),
                                 {{kToday, QStringLiteral("present")}}, {80}),
                     makeStudent(QStringLiteral("c2"), QStringLiteral("Di"), QStringLiteral("0111"),
                                 {{kToday, QStringLiteral("late")}}, {70}),
                     makeStudent(QStringLiteral("c3"), QStringLiteral("Ed"), QStringLiteral("   "))})};
}

// Gives "-" when the student has no entry for today, so a cleared mark can be compared like any
// other.
QString mark(const TeacherGroup &group, int position) {
  return group.students[position].attendanceByDate.value(kToday, QStringLiteral("-"));
}

}  // namespace

TEST_F(GroupsPageTest, InitialGroupIdIsAppliedAtTheFirstLoadThatFindsGroupsOnly) {
  struct Case {
    const char *what;
    std::optional<QString> id;
    int active;
  };
  // Only an id that matches a group moves the choice; a missing, unknown or empty id falls back to
  // the first group, index 0.
  const Case cases[] = {{"no id", std::nullopt, 0},
                        {"the third group", QStringLiteral("grp_3"), 2},
                        {"an unknown id", QStringLiteral("grp_9"), 0},
                        {"an empty id", QString(), 0}};
  for (const Case &c : cases) {
    seed(threeGroups());
    open(c.id);
    EXPECT_EQ(state()->activeIndex(), c.active) << c.what;
    const QList<QPushButton *> chips = visible<QPushButton>(QStringLiteral("groupChip"));
    ASSERT_EQ(chips.size(), 3) << c.what;
    // The highlighted chip must agree with the state, and no other chip may be highlighted with
    // it.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(chips[i]->property("active").toBool(), i == c.active) << c.what;
    // Each case needs a page of its own, because the id is looked at only on a page's first load.
    delete page_;
  }
}

TEST_F(GroupsPageTest, ReloadKeepsTheTeachersChoiceAndNeverLooksTheIdUpAgain) {
  seed(threeGroups());
  open(QStringLiteral("grp_3"));
  click(QStringLiteral("groupChip"), 1);
  EXPECT_EQ(state()->activeIndex(), 1);
  runTask(state()->reloadGroupsOnly());
  // Had the reload applied "grp_3" again, the index would have jumped from 1 back to 2.
  EXPECT_EQ(state()->activeIndex(), 1);
  delete page_;

  // An id not found at the first load is not applied when the group turns up later.
  seed({threeGroups()[0]});
  // Only the first group is stored now, so "grp_3" cannot be found and the page settles on index
  // 0.
  open(QStringLiteral("grp_3"));
  seed(threeGroups());
  runTask(state()->reloadGroupsOnly());
  EXPECT_EQ(state()->activeIndex(), 0);
  // A reload that finds fewer groups keeps the index inside the list.
  click(QStringLiteral("groupChip"), 2);
  // Index 2 no longer exists in a list of one, so the reload has to bring it back to 0.
  seed({threeGroups()[0]});
  runTask(state()->reloadGroupsOnly());
  EXPECT_EQ(state()->activeIndex(), 0);
}

TEST_F(GroupsPageTest, HeroCardAndFilterBarShowTheDaysFigures) {
  seed(threeGroups());
  open(QStringLiteral("grp_3"));
  const auto metric = [this](const QString &tile) {
    QWidget *found = one(tile);
    return found ? plain(found->findChild<QLabel *>(QStringLiteral("metricValue"))->text()) : QString();
  };
  EXPECT_EQ(metric(QStringLiteral("metricStudents")), QStringLiteral("3"));
  // Cy alone counts as present: Di, who is late, is not added to this figure, nor to the absent
  // one.
  EXPECT_EQ(metric(QStringLiteral("metricPresent")), QStringLiteral("1"));
  EXPECT_EQ(metric(QStringLiteral("metricAbsent")), QStringLiteral("0"));
  // (80 + 70) / 2 = 75. Ed has no grade and is left out; counting him as zero would give 50%.
  EXPECT_EQ(metric(QStringLiteral("metricAverage")), QStringLiteral("75%"));
  EXPECT_EQ(labelText(QStringLiteral("filterChip_all")), QStringLiteral(u"الكل (3)"));
  EXPECT_EQ(labelText(QStringLiteral("filterChip_late")), QStringLiteral(u"متأخر (1)"));
  EXPECT_EQ(labelText(QStringLiteral("filterChip_unmarked")), QStringLiteral(u"لم يُرصد (1)"));
  EXPECT_EQ(labelText(QStringLiteral("attendanceDateChip")), QStringLiteral(u"تاريخ الحضور: اليوم (2026-12-05)"));

  // Nobody has a mark on this day, so the present figure falls to 0, all three become unmarked,
  // and the chip drops the word for today.
  state()->setSelectedDate(QDate(2026, 11, 30));
  settleUi();
  EXPECT_EQ(labelText(QStringLiteral("attendanceDateChip")), QStringLiteral(u"تاريخ الحضور: 2026-11-30"));
  EXPECT_EQ(metric(QStringLiteral("metricPresent")), QStringLiteral("0"));
  EXPECT_EQ(labelText(QStringLiteral("filterChip_unmarked")), QStringLiteral(u"لم يُرصد (3)"));
}

TEST_F(GroupsPageTest, StudentCardsShowTheirFiguresAndContact) {
  seed(threeGroups());
  open(QStringLiteral("grp_3"));
  ASSERT_EQ(listedPositions(), (QList<int>{0, 1, 2}));
  const auto text = [this](int position, StudentCardListModel::Role role) {
    return plain(onCard(position, role).toString());
  };
  // The number shown is the stored position plus one.
  EXPECT_EQ(text(0, StudentCardListModel::numberRole), QStringLiteral("1"));
  EXPECT_EQ(text(0, StudentCardListModel::nameRole), QStringLiteral("Cy"));
  EXPECT_EQ(text(0, StudentCardListModel::gradesRole), QStringLiteral(u"متوسط 80%"));
  EXPECT_EQ(text(0, StudentCardListModel::contactRole), QStringLiteral(u"واتساب ولي الأمر"));
  // No recorded class at all reads 100 %; a phone of spaces counts as none.
  EXPECT_EQ(text(2, StudentCardListModel::attendanceRole), QStringLiteral(u"حضور 100%"));
  // Ed has no grades, so the card says so in words instead of showing an average of 0%.
  EXPECT_EQ(text(2, StudentCardListModel::gradesRole), QStringLiteral(u"لا توجد درجات"));
  EXPECT_EQ(text(2, StudentCardListModel::contactRole), QStringLiteral(u"+ أضف رقم ولي الأمر"));
  EXPECT_EQ(onCard(0, StudentCardListModel::markRole).toInt(), static_cast<int>(AttendanceMark::present));
  EXPECT_EQ(onCard(1, StudentCardListModel::markRole).toInt(), static_cast<int>(AttendanceMark::late));
  // -1 stands for no mark on the chosen day, apart from the values of AttendanceMark.
  EXPECT_EQ(onCard(2, StudentCardListModel::markRole).toInt(), -1);
}

TEST_F(GroupsPageTest, FilteredCardsKeepTheirStoredNumbersAndNoMatchSaysSo) {
  QList<GroupStudent> students;
  for (int i = 0; i < 8; ++i) {
    // The late students stand at positions 2, 5 and 7, so their cards must still read 3, 6 and 8
    // after filtering, not 1, 2 and 3.
    const bool late = i == 2 || i == 5 || i == 7;
    students.append(makeStudent(QStringLiteral("s%1").arg(i), QStringLiteral("S%1").arg(i), {},
                                late ? QMap<QString, QString>{{kToday, QStringLiteral("late")}}
                                     : QMap<QString, QString>{{kToday, QStringLiteral("present")}}));
  }
  seed({makeGroup(QStringLiteral("g"), QStringLiteral("G"), students)});
  open();
  click(QStringLiteral("filterChip_late"));
  QStringList numbers;
  for (int position : listedPositions()) numbers << onCard(position, StudentCardListModel::numberRole).toString();
  EXPECT_EQ(numbers, (QStringList{QStringLiteral("3"), QStringLiteral("6"), QStringLiteral("8")}));
  // Everybody is marked, so there is no unmarked chip.
  EXPECT_EQ(one(QStringLiteral("filterChip_unmarked")), nullptr);

  one<QLineEdit>(QStringLiteral("studentSearchField"))->setText(QStringLiteral("nobody"));
  // setText() does not emit textEdited, which Qt sends only for edits made by the user, so the
  // signal is sent by hand.
  emit one<QLineEdit>(QStringLiteral("studentSearchField"))->textEdited(QStringLiteral("nobody"));
  settleUi();
  EXPECT_TRUE(listedPositions().isEmpty());
  EXPECT_EQ(labelText(QStringLiteral("noMatchingStudents")),
            QStringLiteral(u"لا يوجد طلاب مطابقون للبحث أو الفلتر المحدد."));
}

TEST_F(GroupsPageTest, SwitchingGroupResetsTheFilterAndKeepsTheSearch) {
  seed(threeGroups());
  open(QStringLiteral("grp_3"));
  state()->setSearchQuery(QStringLiteral("c"));
  click(QStringLiteral("filterChip_late"));
  EXPECT_EQ(state()->statusFilter(), QStringLiteral("late"));
  click(QStringLiteral("groupChip"), 0);
  // The status filter belongs to the group just left and returns to "all", while the search text
  // is carried over in both the state and the field.
  EXPECT_EQ(state()->statusFilter(), QStringLiteral("all"));
  EXPECT_EQ(state()->searchQuery(), QStringLiteral("c"));
  EXPECT_EQ(one<QLineEdit>(QStringLiteral("studentSearchField"))->text(), QStringLiteral("c"));
}

TEST_F(GroupsPageTest, GroupWithoutStudentsOffersToAddThemInsteadOfTheSearchBar) {
  seed(threeGroups());
  open(QStringLiteral("grp_2"));
  // The bar is absent rather than empty for a group without students, and it comes back as soon as
  // a group with students is chosen.
  EXPECT_EQ(one(QStringLiteral("groupSearchFilterBar")), nullptr);
  EXPECT_EQ(labelText(QStringLiteral("noStudentsTitle")), QStringLiteral(u"أضف طلاباً إلى «Second» للبدء"));
  EXPECT_NE(one(QStringLiteral("addStudentsNow")), nullptr);
  click(QStringLiteral("groupChip"), 2);
  EXPECT_NE(one(QStringLiteral("groupSearchFilterBar")), nullptr);
  EXPECT_EQ(one(QStringLiteral("noStudentsCard")), nullptr);
}

TEST_F(GroupsPageTest, AttendanceButtonsSetReplaceAndClearTheDaysMark) {
  seed(threeGroups());
  open(QStringLiteral("grp_3"));
  struct Step {
    int position;
    const char *button;
    const char *stored;
  };
  // The steps build on each other: the second presses the button that the first one set. Di starts
  // as late, so pressing "late" in the last step clears the mark.
  const Step steps[] = {
      {2, "markPresent", "present"},  // unmarked -> present
      {2, "markPresent", "-"},        // the same mark again clears it
      {0, "markAbsent", "absent"},    // another mark replaces it
      {1, "markLate", "-"},
  };
  for (const Step &step : steps) {
    clickOnCard(step.position, QString::fromLatin1(step.button));
    // The page's own state must change at once, while the stored ledger is given time to catch up.
    EXPECT_EQ(mark(state()->groups()[2], step.position), QString::fromLatin1(step.stored)) << step.button;
    EXPECT_TRUE(eventually([&] { return mark(stored()[2], step.position) == QString::fromLatin1(step.stored); }))
        << step.button;
  }
  // Other days stay as they were.
  EXPECT_TRUE(stored()[2].students[1].attendanceByDate.isEmpty());
  // The unmarked chip disappears once everybody has a mark for the day.
  clickOnCard(1, QStringLiteral("markPresent"));
  clickOnCard(2, QStringLiteral("markPresent"));
  EXPECT_EQ(one(QStringLiteral("filterChip_unmarked")), nullptr);
}

// Tab goes through a card's buttons and badges in reading order and on to the next card; Space
// and Enter press the one ringed, as a click would.
TEST_F(GroupsPageTest, TheKeyboardReachesACardsButtonsAndPressesThem) {
  seed(threeGroups());
  open(QStringLiteral("grp_3"));
  StudentCardListView *cards = cardList();
  ASSERT_NE(cards, nullptr);
  // A widget gets keyboard focus only in the active window, so the window is activated before
  // focus is asked for.
  window_->activateWindow();
  cards->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(eventually([&] { return cards->hasFocus(); }));
  const QList<int> listed = listedPositions();
  ASSERT_GE(listed.size(), 2);
  // From the bonus chip: the report, the editor, the grades, the contact, then "present".
  for (int i = 0; i < 5; ++i) QTest::keyClick(cards, Qt::Key_Tab);
  QTest::keyClick(cards, Qt::Key_Space);
  EXPECT_TRUE(eventually([&] { return mark(stored()[2], listed[0]) == QStringLiteral("present"); }));
  // "absent", "late", then the next card's bonus chip.
  for (int i = 0; i < 3; ++i) QTest::keyClick(cards, Qt::Key_Tab);
  QTest::keyClick(cards, Qt::Key_Return);
  EXPECT_TRUE(eventually([&] { return stored()[2].students[listed[1]].bonusPoints == 1; }));
  // The point belongs to the second card alone; the first card's student must not have gained one
  // on the way.
  EXPECT_EQ(stored()[2].students[listed[0]].bonusPoints, 0);
  EXPECT_TRUE(cards->hasFocus()) << "the keyboard stays on the cards between their buttons";
}

// Tab from the search field goes on into the cards (as it goes into any other control) and
// stops on their first button.
TEST_F(GroupsPageTest, TabFromTheSearchFieldReachesTheCardsButtons) {
  seed(threeGroups());
  open(QStringLiteral("grp_3"));
  StudentCardListView *cards = cardList();
  ASSERT_NE(cards, nullptr);
  window_->activateWindow();
  auto *search = one<QLineEdit>(QStringLiteral("studentSearchField"));
  ASSERT_NE(search, nullptr);
  search->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(eventually([&] { return search->hasFocus(); }));
  // Each key goes to whichever widget holds the focus at that moment, as it moves with every Tab.
  // The limit of 40 ends the loop if the cards are never reached.
  for (int i = 0; i < 40 && !cards->hasFocus(); ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_TRUE(cards->hasFocus()) << "Tab never reached the cards";
  // Entering by Tab must land on the first part of the first card, not on a button used earlier or
  // further down.
  EXPECT_EQ(cards->keyboardRow(), 0);
  EXPECT_EQ(cards->keyboardPart(), int(StudentCardPart::bonusChip));
}

// A screen reader's view of the page: every button it shows has a name, the cards' buttons
// among them (each saying whose card it is), and pressing one through the reader does what a
// click does.
TEST_F(GroupsPageTest, AScreenReaderFindsEveryButtonNamedAndPressesTheCardsButtons) {
  AppTheme::apply(*qApp, false);  // as the app starts: with the kit's application-wide rules
  seed(threeGroups());
  open(QStringLiteral("grp_3"));
  ASSERT_NE(cardList(), nullptr);
  const QList<AccessibleNode> buttons = shownButtons(window_.get());
  int onCards = 0;
  AccessibleNode edPresent;
  for (const AccessibleNode &button : buttons) {
    EXPECT_FALSE(button.name.trimmed().isEmpty())
        << "a button without a name: "
        << (button.node->object() ? button.node->object()->objectName().toStdString() : "");
    // A card's button is recognised by its accessible parent being a list item; the page's other
    // buttons are checked for a name but not counted.
    if (button.node->parent() && button.node->parent()->role() == QAccessible::ListItem) ++onCards;
    if (plain(button.name) == QStringLiteral(u"تسجيل حاضر: Ed")) edPresent = button;
  }
  // The eight are the bonus chip, the report, the editor, the grades, the contact and the three
  // attendance buttons.
  EXPECT_EQ(onCards, 3 * 8) << "three cards of eight buttons";
  ASSERT_NE(edPresent.node, nullptr);
  QAccessibleActionInterface *actions = edPresent.node->actionInterface();
  ASSERT_NE(actions, nullptr);
  // Pressed through the accessibility interface, with no mouse event. Ed has no mark yet, so one
  // press has to set "present".
  actions->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(eventually([&] { return mark(stored()[2], 2) == QStringLiteral("present"); }));
}

TEST_F(GroupsPageTest, BonusChipAddsOnePointToTheStudentAtItsPosition) {
  seed(threeGroups());
  open(QStringLiteral("grp_3"));
  // With this filter only Di is listed, in the first row although stored at position 1. Taking the
  // row for the position would give the point to Cy.
  click(QStringLiteral("filterChip_late"));
  clickOnCard(1, QStringLiteral("bonusChip"));
  EXPECT_TRUE(eventually([&] { return stored()[2].students[1].bonusPoints == 1; }));
  EXPECT_EQ(stored()[2].students[0].bonusPoints, 0);
}

TEST_F(GroupsPageTest, MarkAllPresentCoversTheWholeGroupAndUndoPutsTheMarksBack) {
  QList<TeacherGroup> groups = threeGroups();
  // Cy gets a mark for today and one for an earlier day, so the test can tell that only today's is
  // replaced and later put back.
  groups[2].students[0].attendanceByDate = {{kToday, QStringLiteral("absent")},
                                            {QStringLiteral("2026-12-01"), QStringLiteral("late")}};
  seed(groups);
  open(QStringLiteral("grp_3"));
  // A search and a filter that hide cards do not narrow what is marked.
  state()->setSearchQuery(QStringLiteral("Di"));
  click(QStringLiteral("filterChip_late"));
  click(QStringLiteral("markAllPresent"));
  // All three are marked although the search and the filter leave only Di in view.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(mark(state()->groups()[2], i), QStringLiteral("present"));
  EXPECT_EQ(state()->groups()[2].students[0].attendanceByDate.value(QStringLiteral("2026-12-01")),
            QStringLiteral("late"));
  ASSERT_TRUE(SnackBar::lastShown().has_value());
  EXPECT_EQ(plain(SnackBar::lastShown()->text), QStringLiteral(u"تم تحضير جميع الطلاب (3) كـ «حاضر» ليوم 2026-12-05."));
  EXPECT_EQ(SnackBar::lastShown()->actionLabel, QStringLiteral(u"تراجع"));
  // Offered for ten seconds, not for as long as nobody closes it.
  EXPECT_EQ(SnackBar::lastShown()->durationMs, 10000);
  EXPECT_FALSE(SnackBar::lastShown()->staysUntilDismissed);
  EXPECT_TRUE(eventually([&] { return mark(stored()[2], 2) == QStringLiteral("present"); }));

  // The teacher moves to another group and changes it, then undoes: only the marked group goes back.
  state()->setSearchQuery(QString());
  // This change is made after the marking and before the undo, so putting back the whole old
  // ledger would lose it.
  click(QStringLiteral("groupChip"), 0);
  clickOnCard(0, QStringLiteral("markAbsent"));
  ASSERT_NE(SnackBar::current(), nullptr);
  auto *undo = SnackBar::current()->findChild<QAbstractButton *>(QStringLiteral("snackBarAction"));
  ASSERT_NE(undo, nullptr);
  undo->click();
  settleUi();
  // Ed had no mark before, so the undo has to remove his entry instead of storing some other
  // value.
  const QStringList before{QStringLiteral("absent"), QStringLiteral("late"), QStringLiteral("-")};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(mark(state()->groups()[2], i), before[i]);
    EXPECT_TRUE(eventually([&] { return mark(stored()[2], i) == before[i]; })) << i;
  }
  // The first group's later mark survives the undo.
  EXPECT_EQ(mark(stored()[0], 0), QStringLiteral("absent"));
  // The undo changes the third group without bringing the teacher back to it.
  EXPECT_EQ(state()->activeIndex(), 0);
}

TEST_F(GroupsPageTest, UndoAfterThePageClosedChangesNothing) {
  seed(threeGroups());
  open(QStringLiteral("grp_3"));
  click(QStringLiteral("markAllPresent"));
  ASSERT_NE(SnackBar::current(), nullptr);
  auto *undo = SnackBar::current()->findChild<QAbstractButton *>(QStringLiteral("snackBarAction"));
  ASSERT_NE(undo, nullptr);
  // Waits for the save before the page is deleted, so the last check compares against a ledger
  // that already holds the marks.
  EXPECT_TRUE(eventually([&] { return mark(stored()[2], 2) == QStringLiteral("present"); }));
  delete page_;
  page_ = nullptr;
  // The snack bar outlives the page, so its button can still be pressed and its action must cope
  // with the page being gone.
  undo->click();
  settleUi();
  EXPECT_EQ(mark(stored()[2], 2), QStringLiteral("present"));
}

TEST_F(GroupsPageTest, OnlyTheListedEventsSave) {
  seed(threeGroups());
  // The raw stored text is kept, so that any difference in it shows up, not only a changed mark.
  const QString seeded = storedText();
  open(QStringLiteral("grp_3"));
  click(QStringLiteral("groupChip"), 0);
  click(QStringLiteral("groupChip"), 2);
  state()->setSelectedDate(QDate(2026, 12, 1));
  state()->setSearchQuery(QStringLiteral("c"));
  click(QStringLiteral("filterChip_present"));
  // Pulling down reads the ledger again, and reading must not write it back.
  pullDown(one<QWidget>(QStringLiteral("heroGroupName")));
  settleUi();
  EXPECT_EQ(storedText(), seeded);
  // Closing the page must not save either; the queued work is run before the text is compared once
  // more.
  delete page_;
  page_ = nullptr;
  settleUi();
  EXPECT_EQ(storedText(), seeded);
}

TEST_F(GroupsPageTest, AChangeKeepsWhatAnotherWriterSavedMeanwhile) {
  seed(threeGroups());
  open(QStringLiteral("grp_3"));
  // The message centre (another writer) saves a parent phone while the page is open.
  runTask(TeacherGroupsService::modifyLedger([](QList<TeacherGroup> groups) {
    // The page still holds its earlier copy, in which Ed's phone is only spaces.
    groups[2].students[2].parentPhone = QStringLiteral("0199");
    return groups;
  }));
  clickOnCard(0, QStringLiteral("markLate"));
  EXPECT_TRUE(eventually([&] { return mark(stored()[2], 0) == QStringLiteral("late"); }));
  // Writing out the page's earlier copy would have put the spaces back, so the mark has to be
  // applied to the ledger as it is stored now.
  EXPECT_EQ(stored()[2].students[2].parentPhone, QStringLiteral("0199"));
  // The page shows the ledger as stored, the other writer's change included.
  EXPECT_TRUE(eventually([&] { return state()->groups()[2].students[2].parentPhone == QStringLiteral("0199"); }));
  EXPECT_EQ(state()->activeIndex(), 2);
}

// Pulled down past its top, the cockpit reads the ledger again: another writer's new group shows
// and the teacher's chosen group stays chosen.
TEST_F(GroupsPageTest, APullFetchesTheLedgerAgainAndKeepsTheChosenGroup) {
  seed(threeGroups());
  open(QStringLiteral("grp_2"));
  runTask(TeacherGroupsService::modifyLedger([](QList<TeacherGroup> groups) {
    TeacherGroup added = groups[0];
    added.id = QStringLiteral("grp_4");
    added.name = QStringLiteral("Added elsewhere");
    groups.append(added);
    return groups;
  }));
  // Still three: the page has not picked up the new group on its own, so the fourth one seen below
  // comes from the pull.
  ASSERT_EQ(state()->groups().size(), 3);
  pullDown(one<QWidget>(QStringLiteral("heroGroupName")));
  ASSERT_TRUE(eventually([&] { return state()->groups().size() == 4; }));
  EXPECT_EQ(state()->activeGroup()->id, QStringLiteral("grp_2"));
}

TEST_F(GroupsPageTest, EntriesKeptAsideAreToldAndNotOverwritten) {
  seed(threeGroups());
  // The bad entry is added to the stored JSON itself, because a TeacherGroup made in code could
  // not carry text as its fee.
  Json array = json::parse(storedText().toUtf8()).value();
  array.push_back(Json{{"id", "grp_bad"}, {"name", "Bad"}, {"monthlyFee", "two hundred"}});
  Preferences::setString(TeacherGroupsService::ledgerKey, json::dumpText(array));
  open();
  // The group with a fee that is no number stays (at the default fee); its text goes aside.
  EXPECT_EQ(state()->groups().size(), 4);
  QLabel *notice = one<QLabel>(QStringLiteral("keptAsideNotice"));
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->text().isEmpty());
  // Marking a student makes the page save, which is the moment when the text kept aside could be
  // lost or stored a second time.
  clickOnCard(0, QStringLiteral("markPresent"));
  EXPECT_TRUE(eventually([&] { return mark(stored()[0], 0) == QStringLiteral("present"); }));
  const QStringList aside = Preferences::getStringList(TeacherGroupsService::keptAsideKey).value_or(QStringList());
  // One entry is expected: loading and then saving must not keep the same text twice.
  ASSERT_EQ(aside.size(), 1);
  EXPECT_TRUE(aside.first().contains(QStringLiteral("grp_bad")));
}

TEST_F(GroupsPageTest, TeacherNamePrefersThePrintNameAndFallsBackToTheDefault) {
  seed(threeGroups());
  open();
  // No name has been stored yet, so the built-in default is used.
  EXPECT_EQ(state()->teacherName(), QStringLiteral(u"مستر اللغة الإنجليزية"));
  delete page_;
  // The spaces around the stored name must be trimmed. The page is opened anew so that it reads
  // the changed preference.
  Preferences::setString(QStringLiteral("rev_sheet_teacher_name"), QStringLiteral("  Mr. Sami  "));
  open();
  EXPECT_EQ(state()->teacherName(), QStringLiteral("Mr. Sami"));
}

TEST_F(GroupsPageTest, AGroupNameOfHundredsOfKilobytesStaysInsideItsChip) {
  const QString huge = QStringLiteral(u"مجموعة ") + QString(240 * 1024, QChar(u'س'));
  seed({makeGroup(QStringLiteral("grp_1"), huge, {makeStudent(QStringLiteral("a"), QStringLiteral("A"))}),
        makeGroup(QStringLiteral("grp_2"), QStringLiteral("Second"))});
  open();
  const QList<QPushButton *> chips = visible<QPushButton>(QStringLiteral("groupChip"));
  ASSERT_EQ(chips.size(), 2);
  EXPECT_LT(chips[0]->width(), window_->width() / 2) << "the long name is cut, not laid out whole";
  EXPECT_TRUE(plain(chips[0]->toolTip()).contains(QStringLiteral(u"مجموعة سسس")));
  // The tooltip is cut as well: it shows the beginning of the name but stays below 1000
  // characters, out of more than 245,000.
  EXPECT_LT(chips[0]->toolTip().size(), 1000);
  EXPECT_TRUE(plain(chips[0]->text()).endsWith(QStringLiteral(" (1)"))) << "the count of students stays";
  // A name that fits its chip gets no tooltip.
  EXPECT_TRUE(chips[1]->toolTip().isEmpty());
}

TEST_F(GroupsPageTest, ACardLaysOutOnlyWhatItCanShowOfAVeryLongName) {
  constexpr qsizetype kShown = StudentCardListModel::shownNameLetters;
  // A name of megabytes reaches the card cut to what it can show; it is still found whole.
  QString huge(5 * 1024 * 1024, QLatin1Char('x'));
  // These letters lie far beyond the cut, so only a search through the whole stored name can find
  // them.
  huge += QStringLiteral("Zed");
  // A letter written in two code units sits across the cut: it is not split.
  QString emoji = QString(kShown - 1, QLatin1Char('y')) + QStringLiteral(u"😀") + QStringLiteral("tail");
  seed({makeGroup(QStringLiteral("g"), QStringLiteral("G"),
                  {makeStudent(QStringLiteral("a"), huge), makeStudent(QStringLiteral("b"), emoji),
                   makeStudent(QStringLiteral("c"), QStringLiteral("Short"))})});
  open();
  const QString hugeShown = plain(onCard(0, StudentCardListModel::nameRole).toString());
  EXPECT_EQ(hugeShown, QString(kShown, QLatin1Char('x')));
  // The emoji would take up units kShown - 1 and kShown, counted from zero. Cutting after kShown
  // units would leave half of it, so the shown name ends one unit earlier.
  EXPECT_EQ(plain(onCard(1, StudentCardListModel::nameRole).toString()), QString(kShown - 1, QLatin1Char('y')));
  EXPECT_EQ(plain(onCard(2, StudentCardListModel::nameRole).toString()), QStringLiteral("Short"));
  // Small letters find "Zed", so the search ignores case as well as the cut.
  state()->setSearchQuery(QStringLiteral("zed"));
  settleUi();
  EXPECT_EQ(listedPositions(), QList<int>{0});
}

TEST_F(GroupsPageTest, AStoredNameLongerThanANameMayBeShowsCutWithTheWholeNameAsItsTooltip) {
  // Longer than a typed name may be, as another writer left it: shown cut, whole over it, kept whole.
  const QString longName = QString(120, QChar(u'س')) + QStringLiteral(u" نهاية");
  seed({makeGroup(
      QStringLiteral("g"), QStringLiteral("G"),
      {makeStudent(QStringLiteral("a"), longName), makeStudent(QStringLiteral("b"), QStringLiteral("Sam"))})});
  open();
  StudentCardListView *list = cardList();
  ASSERT_NE(list, nullptr);
  // Lays the rows out now, so that the rectangles asked for below are those of the finished list.
  list->doItemsLayout();
  // Sends the viewport the event that resting the mouse on the middle of the name would cause, and
  // returns the tooltip then showing, or nothing.
  const auto tooltipOver = [&](int row) {
    const QRect name = list->partRect(row, StudentCardPart::name);
    QHelpEvent help(QEvent::ToolTip, name.center(), list->viewport()->mapToGlobal(name.center()));
    QApplication::sendEvent(list->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  // The short name goes first: QToolTip is shared by the whole application, and a tooltip still up
  // from the long name could be taken for this row's.
  EXPECT_TRUE(tooltipOver(list->cardModel()->rowOf(1)).isEmpty()) << "a name shown whole needs no tooltip";
  EXPECT_EQ(plain(tooltipOver(list->cardModel()->rowOf(0))), longName);
  // Cutting is for display only; opening the page must leave the stored name at its full length.
  EXPECT_EQ(stored().first().students.first().name, longName);
}
