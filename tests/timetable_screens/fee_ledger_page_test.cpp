#include <QComboBox>
#include <QDir>
#include <QPdfDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QSemaphore>
#include <QThread>
#include <atomic>

#include "office_pages_fixture.h"
#include "platform/core/bidi_text.h"
#include "platform/core/clipboard.h"
#include "platform/core/config.h"
#include "platform/core/platform_services.h"
#include "platform/ui/choice_chips.h"
#include "platform/core/preferences.h"
#include "platform/core/work_progress.h"
#include "platform/core/workspace_files.h"
#include "platform/ui/work_progress_dialog.h"
#include "support/coro.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_profile.h"
#include "teacher_groups/teacher_groups_service.h"
#include "timetable_screens/fee_ledger_page.h"
#include "timetable_screens/fee_ledger_page_state.h"
#include "timetable_screens/fee_student_list_model.h"
#include "timetable_screens/fee_student_list_view.h"

namespace {

class FeeLedgerPage : public OfficePageTest {
 protected:
  void SetUp() override {
    OfficePageTest::SetUp();
    // 150 a month: one paid (stored with spaces), one exempt, one never marked.
    saturday_ = officeGroup(
        QStringLiteral("grp_sat"), QStringLiteral(u"مجموعة السبت"), 150,
        {officeStudent(QStringLiteral("s1"), QStringLiteral(u"أمل"), QStringLiteral(" paid ")),
         officeStudent(QStringLiteral("s2"), QStringLiteral(u"بلال"), QStringLiteral("exempt")),
         officeStudent(QStringLiteral("s3"), QStringLiteral(u"جنى"), QString(), QStringLiteral("01012345678"))});
    monday_ = officeGroup(QStringLiteral("grp_mon"), QStringLiteral(u"مجموعة الإثنين"), 175.75,
                          {officeStudent(QStringLiteral("m1"), QStringLiteral(u"دينا"), QStringLiteral("due"),
                                         QStringLiteral("01O12345678"))});
  }

  TeacherFinanceLedgerPage *open(std::optional<QString> groupId = std::nullopt) {
    page_ = show(new TeacherFinanceLedgerPage(std::move(groupId)));
    EXPECT_TRUE(eventually([&] { return !page_->state()->isLoading(); }));
    settleUi();
    return page_;
  }

  FeeStudentListView *list() const { return page_->studentList(); }
  int rowOf(const QString &studentId) const {
    for (int row = 0; row < list()->feeModel()->rowCount(); ++row)
      if (list()->feeModel()->listed(row).student.id == studentId) return row;
    return -1;
  }
  QVariant onRow(const QString &studentId, FeeStudentListModel::Role role) const {
    return list()->feeModel()->index(rowOf(studentId)).data(role);
  }
  // Clicks a part of a student's line as a user would.
  void clickPart(const QString &studentId, FeeRowPart part) {
    const int row = rowOf(studentId);
    ASSERT_GE(row, 0) << studentId.toStdString();
    list()->doItemsLayout();
    const QRect rect = list()->partRect(row, part);
    ASSERT_FALSE(rect.isEmpty()) << studentId.toStdString();
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rect.center());
    settleUi();
  }
  QStringList rowIds() const {
    QStringList ids;
    if (!list()->isVisible()) return ids;
    for (int row = 0; row < list()->feeModel()->rowCount(); ++row) ids << list()->feeModel()->listed(row).student.id;
    return ids;
  }
  // The students whose line has the reminder button, in the list's order.
  QStringList withReminder() const {
    QStringList ids;
    for (const QString &id : rowIds())
      if (!list()->partRect(rowOf(id), FeeRowPart::reminder).isEmpty()) ids << id;
    return ids;
  }
  static QString storedStatus(const QString &groupId, const QString &studentId) {
    for (const TeacherGroup &g : stored())
      if (g.id == groupId)
        if (const auto at = g.indexOfStudent(studentId)) return g.students[*at].feeStatus;
    return QStringLiteral("<missing>");
  }

  TeacherGroup saturday_, monday_;
  TeacherFinanceLedgerPage *page_ = nullptr;
};

TEST_F(FeeLedgerPage, TheSummaryAndChipsCountTheChosenGroup) {
  seed({saturday_, monday_});
  open(QStringLiteral("grp_sat"));
  EXPECT_EQ(text("feeCollected"), QStringLiteral(u"150 ج.م"));
  EXPECT_EQ(text("feeOutstanding"), QStringLiteral(u"150 ج.م"));
  EXPECT_EQ(text("feeExpected"), QStringLiteral(u"300 ج.م"));
  EXPECT_EQ(text("feeCollectionRate"), QStringLiteral(u"نسبة التحصيل 50%"));
  EXPECT_EQ(one<QProgressBar>(QStringLiteral("feeCollectionBar"))->value(), 500);
  EXPECT_EQ(text("feeCounts"), QStringLiteral(u"مسدد: طالب واحد • متبقي: طالب واحد • معفي: طالب واحد"));
  QStringList chips;
  for (QPushButton *chip : one(QStringLiteral("feeFilterChips"))->findChildren<QPushButton *>()) chips << chip->text();
  EXPECT_EQ(chips, (QStringList{QStringLiteral(u"الكل (3)"), QStringLiteral(u"مسدد (1)"), QStringLiteral(u"متبقي (1)"),
                                QStringLiteral(u"معفي (1)")}));
  EXPECT_EQ(rowIds(), (QStringList{"s1", "s2", "s3"}));
  // Only the outstanding student has the reminder button.
  EXPECT_EQ(withReminder(), QStringList{"s3"});

  // All groups: the other group's 175.75 shows as 176 in the picker and counts in the totals.
  auto *picker = one<QComboBox>(QStringLiteral("feeGroupPicker"));
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->itemText(2), bidi::rightToLeftLine(QStringLiteral(u"مجموعة الإثنين (176 ج.م)")));
  picker->setCurrentIndex(0);
  emit picker->activated(0);
  settleUi();
  EXPECT_EQ(page_->state()->selectedGroupId(), QStringLiteral("__all__"));
  EXPECT_EQ(text("feeOutstanding"), QStringLiteral(u"326 ج.م"));
  EXPECT_EQ(rowIds(), (QStringList{"s1", "s2", "s3", "m1"}));
  EXPECT_EQ(one(QStringLiteral("editMonthlyFee")), nullptr);

  // The filter keeps one kind; the summary stays over every student.
  one<ChoiceChips>(QStringLiteral("feeFilterChips"))->chip(2)->click();
  settleUi();
  EXPECT_EQ(rowIds(), (QStringList{"s3", "m1"}));
  EXPECT_EQ(text("feeExpected"), QStringLiteral(u"476 ج.م"));
}

TEST_F(FeeLedgerPage, ABadgeTapAndItsMenuStoreTheStatusAndKeepOtherWriters) {
  seed({saturday_, monday_});
  open();
  clickPart("s1", FeeRowPart::badge);  // " paid " toggles to due
  EXPECT_TRUE(eventually([&] { return storedStatus("grp_sat", "s1") == QStringLiteral("due"); }));
  EXPECT_EQ(onRow("s1", FeeStudentListModel::badgeRole).toString(), QStringLiteral(u"تسديد"));
  EXPECT_EQ(withReminder(), (QStringList{"s1", "s3", "m1"}));

  // Another writer changes a name meanwhile; the page's next change keeps it.
  runTask(TeacherGroupsService::modifyLedger([](QList<TeacherGroup> groups) {
    groups[1].name = QStringLiteral(u"مجموعة الإثنين المسائية");
    return groups;
  }));
  clickPart("s2", FeeRowPart::badge);  // exempt becomes paid
  EXPECT_TRUE(eventually([&] { return storedStatus("grp_sat", "s2") == QStringLiteral("paid"); }));
  EXPECT_EQ(stored()[1].name, QStringLiteral(u"مجموعة الإثنين المسائية"));

  // The menu sets any of the three.
  clickPart("s3", FeeRowPart::badgeMenu);
  QMenu *menu = list()->statusMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  ASSERT_EQ(menu->actions().size(), 3);
  EXPECT_EQ(menu->actions()[2]->text(), QStringLiteral(u"معفي من الاشتراك"));
  menu->actions()[2]->trigger();
  EXPECT_TRUE(eventually([&] { return storedStatus("grp_sat", "s3") == QStringLiteral("exempt"); }));
}

// Tab goes through a line's reminder, badge and menu arrow in reading order and on to the next
// line; Space or Enter presses the part ringed, as a click does.
TEST_F(FeeLedgerPage, TheKeyboardReachesEveryLinesReminderBadgeAndMenu) {
  seed({saturday_, monday_});
  open(QStringLiteral("grp_sat"));
  FeeStudentListView *view = list();
  view->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(eventually([&] { return view->hasFocus(); }));
  EXPECT_EQ(view->keyboardRow(), 0);
  EXPECT_EQ(view->keyboardPart(), int(FeeRowPart::badge));
  // s1 (badge, arrow), s2 (badge, arrow), then s3's reminder comes first.
  for (int i = 0; i < 4; ++i) QTest::keyClick(view, Qt::Key_Tab);
  EXPECT_EQ(view->keyboardRow(), 2);
  EXPECT_EQ(view->keyboardPart(), int(FeeRowPart::reminder));
  QTest::keyClick(view, Qt::Key_Space);
  EXPECT_EQ(launcher_->opened.size(), 1);
  QTest::keyClick(view, Qt::Key_Tab);
  QTest::keyClick(view, Qt::Key_Space);  // s3's badge: outstanding becomes paid
  EXPECT_TRUE(eventually([&] { return storedStatus("grp_sat", "s3") == QStringLiteral("paid"); }));
  // The line was drawn again without its reminder; the keyboard stays on the list.
  EXPECT_TRUE(view->hasFocus());
  EXPECT_EQ(view->keyboardRow(), 2);
  EXPECT_EQ(view->keyboardPart(), int(FeeRowPart::badge));
  // The arrow after the badge opens the menu of the three statuses.
  QTest::keyClick(view, Qt::Key_Tab);
  EXPECT_EQ(view->keyboardPart(), int(FeeRowPart::badgeMenu));
  QTest::keyClick(view, Qt::Key_Return);
  ASSERT_NE(view->statusMenu(), nullptr);
  EXPECT_TRUE(eventually([&] { return view->statusMenu()->isVisible(); }));
  view->statusMenu()->close();
}

// Many students cost no widgets of their own, and a name of megabytes only what a line shows.
TEST_F(FeeLedgerPage, ALongLedgerBuildsNoWidgetPerStudentAndLaysOutOnlyTheShownName) {
  seed({saturday_});
  open(QStringLiteral("grp_sat"));
  const qsizetype fewWidgets = page_->findChildren<QWidget *>().size();
  window_.reset();

  window_ = std::make_unique<QWidget>();
  new QVBoxLayout(window_.get());
  QList<GroupStudent> many;
  for (int i = 0; i < 300; ++i)
    many << officeStudent(QStringLiteral("n%1").arg(i), QStringLiteral(u"طالب %1").arg(i), QStringLiteral("due"));
  many[5].name = QString(5 * 1024 * 1024, QChar(u'س'));
  seed({officeGroup(QStringLiteral("grp_sat"), QStringLiteral(u"مجموعة السبت"), 150, many)});
  open(QStringLiteral("grp_sat"));
  EXPECT_EQ(rowIds().size(), 300);
  EXPECT_EQ(page_->findChildren<QWidget *>().size(), fewWidgets);
  EXPECT_LE(onRow("n5", FeeStudentListModel::nameRole).toString().size(), FeeStudentListModel::shownLetters + 2);
}

TEST_F(FeeLedgerPage, AnUnreadableStoredEntryIsToldAndNeverWipedByAChange) {
  // A group whose fee is no number, and a group with one student whose points are no number.
  const QString badGroup = QStringLiteral(R"({"id":"grp_bad","name":"x","monthlyFee":"a lot","students":[]})");
  Json withBadStudent = monday_.toJson();
  withBadStudent["students"].push_back(Json{{"id", "m2"}, {"name", "zz"}, {"bonusPoints", "many"}});
  seed({saturday_}, {badGroup, json::dumpText(withBadStudent)});
  open();
  EXPECT_FALSE(text("feeKeptAsideNotice").isEmpty());
  EXPECT_TRUE(text("feeKeptAsideNotice").contains(QStringLiteral("2")));
  // Both stay, read with the default fee and points; their texts go aside.
  EXPECT_EQ(rowIds(), (QStringList{"s1", "s2", "s3", "m1", "m2"}));
  const QStringList asideBefore = keptAside();
  ASSERT_EQ(asideBefore.size(), 2);

  clickPart("m1", FeeRowPart::badge);
  EXPECT_TRUE(eventually([&] { return storedStatus("grp_mon", "m1") == QStringLiteral("paid"); }));
  EXPECT_EQ(keptAside(), asideBefore);
  EXPECT_EQ(stored().size(), 3);
  EXPECT_EQ(storedStatus("grp_sat", "s1"), QStringLiteral(" paid "));
}

TEST_F(FeeLedgerPage, ADeletedGroupFallsBackToAllAndNoGroupsSaysWhatToDo) {
  seed({saturday_, monday_});
  open(QStringLiteral("grp_gone"));
  EXPECT_EQ(page_->state()->selectedGroupId(), QStringLiteral("__all__"));
  EXPECT_EQ(rowIds().size(), 4);
  window_.reset();

  window_ = std::make_unique<QWidget>();
  new QVBoxLayout(window_.get());
  seed({});
  open();
  EXPECT_EQ(text("feeNoGroups"),
            QStringLiteral(u"أنشئ مجموعة وأضف طلابك أولاً من \"إدارة المجموعات\" لمتابعة التحصيل الشهري هنا."));
  EXPECT_FALSE(one<QToolButton>(QStringLiteral("exportFinancePdf"))->isEnabled());
}

TEST_F(FeeLedgerPage, TheMonthlyFeeKeepsItsDecimalsAndRefusesWhatIsNoFee) {
  seed({saturday_});
  open(QStringLiteral("grp_sat"));
  // What is no fee keeps the dialog open with the reason; the stored fee stays.
  const struct {
    QString typed;
    const char16_t *reason;
  } refused[] = {{QStringLiteral("abc"), u"ليس رقماً"},
                 {QStringLiteral("-5"), u"لا يُقبل رقم سالب"},
                 {QStringLiteral("-50"), u"لا يُقبل رقم سالب"},
                 {QStringLiteral("inf"), u"ليس رقماً"},
                 {QStringLiteral("99999999999999999999"), u"أكبر ما يتسع له الحقل 1000000"},
                 {QString(), u"اكتب قيمة الاشتراك الشهري رقماً."}};
  const double before = stored()[0].monthlyFee;
  click(QStringLiteral("editMonthlyFee"));
  QDialog *dialog = openDialog(QStringLiteral("monthlyFeeDialog"));
  ASSERT_NE(dialog, nullptr);
  for (const auto &c : refused) {
    dialog->findChild<QLineEdit *>(QStringLiteral("monthlyFeeField"))->setText(c.typed);
    dialog->findChild<QPushButton *>(QStringLiteral("monthlyFeeSave"))->click();
    settleUi();
    ASSERT_TRUE(window_->findChild<QDialog *>(QStringLiteral("monthlyFeeDialog"))) << c.typed.toStdString();
    const QString shown = dialog->findChild<QLabel *>(QStringLiteral("checkedFieldRefusal"))->text();
    EXPECT_TRUE(shown.contains(QString::fromUtf16(c.reason))) << shown.toStdString();
    EXPECT_DOUBLE_EQ(stored()[0].monthlyFee, before) << c.typed.toStdString();
  }
  dialog->findChild<QPushButton *>(QStringLiteral("monthlyFeeCancel"))->click();
  EXPECT_TRUE(eventually([&] { return !window_->findChild<QDialog *>(QStringLiteral("monthlyFeeDialog")); }));

  const struct {
    QString typed;
    double stored;
  } cases[] = {{QStringLiteral(" 175.75 "), 175.75}, {QStringLiteral(u"١٥٠"), 150}, {QStringLiteral("0"), 0}};
  for (const auto &c : cases) {
    click(QStringLiteral("editMonthlyFee"));
    dialog = openDialog(QStringLiteral("monthlyFeeDialog"));
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit *>(QStringLiteral("monthlyFeeField"))->setText(c.typed);
    dialog->findChild<QPushButton *>(QStringLiteral("monthlyFeeSave"))->click();
    EXPECT_TRUE(eventually([&] { return !window_->findChild<QDialog *>(QStringLiteral("monthlyFeeDialog")); }));
    settleUi();
    EXPECT_DOUBLE_EQ(stored()[0].monthlyFee, c.stored) << c.typed.toStdString();
  }
  // The dialog is prefilled with the whole pounds of the stored fee.
  seed({officeGroup("grp_sat", "x", 175.75, {})});
  runTask(page_->state()->load());
  click(QStringLiteral("editMonthlyFee"));
  dialog = openDialog(QStringLiteral("monthlyFeeDialog"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->findChild<QLineEdit *>(QStringLiteral("monthlyFeeField"))->text(), QStringLiteral("176"));
  dialog->findChild<QPushButton *>(QStringLiteral("monthlyFeeCancel"))->click();
  EXPECT_TRUE(eventually([&] { return !window_->findChild<QDialog *>(QStringLiteral("monthlyFeeDialog")); }));
  EXPECT_DOUBLE_EQ(stored()[0].monthlyFee, 175.75);
}

TEST_F(FeeLedgerPage, TheReminderOpensAUsableNumbersChatElseItIsCopiedAndSaidSo) {
  Config::setForTesting(Json{{"endpoints", {{"webHost", "https://app.tarnavelo.example"}}}});
  TeacherProfile profile;
  profile.uid = QStringLiteral("uid-5");
  profile.appSlug = QStringLiteral("ms-sara");
  profile.displayName = QStringLiteral(u"سارة");
  TeacherAuthService::currentProfileNotifier().set(profile);
  seed({saturday_, monday_});
  open();
  EXPECT_EQ(page_->state()->teacherName(), QStringLiteral(u"سارة"));

  clickPart("s3", FeeRowPart::reminder);  // a usable number
  ASSERT_EQ(launcher_->opened.size(), 1);
  const QUrl chat = launcher_->opened[0];
  EXPECT_EQ(chat.host(), QStringLiteral("wa.me"));
  EXPECT_EQ(chat.path(), QStringLiteral("/201012345678"));
  const QString sent = QUrlQuery(chat).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded);
  EXPECT_TRUE(sent.startsWith(QStringLiteral(u"السلام عليكم ولي أمر الطالب/ة: جنى\nتحية طيبة من سارة.")));
  EXPECT_TRUE(sent.endsWith(QStringLiteral("/t/ms-sara?sc=") + stored()[0].students[2].fullStudentCode()));
  EXPECT_TRUE(Clipboard::text().isEmpty());

  clickPart("m1", FeeRowPart::reminder);  // a letter among the digits reaches no chat
  EXPECT_EQ(launcher_->opened.size(), 1);
  EXPECT_TRUE(Clipboard::text().contains(QStringLiteral(u"بقيمة 176 ج.م.")));
  // What is wrong with the recorded number comes first, then what was done instead.
  EXPECT_EQ(lastSnack(),
            QStringLiteral(u"رقم ولي الأمر يحوي حرفاً لا يكون في رقم هاتف: «O». اكتب الأرقام وحدها دون حروف بينها. "
                           u"تم نسخ رسالة التذكير للحافظة (تأكد من تسجيل رقم ولي الأمر)."));

  // A chat that does not open is copied the same way.
  auto refusing = std::make_shared<RefusingUrlLauncher>();
  Platform::install({.printing = printing_, .urlLauncher = refusing});
  Clipboard::setText(QString());
  clickPart("s3", FeeRowPart::reminder);
  EXPECT_EQ(refusing->asked.size(), 1);
  EXPECT_TRUE(Clipboard::text().contains(QStringLiteral(u"جنى")));
}

TEST_F(FeeLedgerPage, TheStatementOfTheShownGroupIsSharedUnderTheDaysName) {
  seed({saturday_, monday_});
  open(QStringLiteral("grp_mon"));
  one<ChoiceChips>(QStringLiteral("feeFilterChips"))->chip(1)->click();  // the paid filter: no rows shown
  settleUi();
  click(QStringLiteral("exportFinancePdf"));
  EXPECT_TRUE(eventually([&] { return !printing_->sharedName.isEmpty() && !page_->state()->isExporting(); }));
  EXPECT_EQ(printing_->sharedName, QStringLiteral("Finance_Ledger_2026-03-07.pdf"));
  EXPECT_TRUE(printing_->sharedBytes.startsWith("%PDF"));
  EXPECT_TRUE(one<QToolButton>(QStringLiteral("exportFinancePdf"))->isEnabled());
}

// A statement of thousands of students is hundreds of pages: it is laid out and written off the
// window's thread, the window's own timers keep firing meanwhile, the dialog shows how far it
// is, and its cancel leaves nothing in the folder, not even a temporary file; the next export
// runs to its last page and saves the one file.
TEST_F(FeeLedgerPage, AStatementOfThousandsIsMadeOffTheWindowsThreadAndACancelSavesNothing) {
  QList<TeacherGroup> groups;
  for (int g = 0; g < 8; ++g) {
    QList<GroupStudent> students;
    for (int i = 0; i < 250; ++i)
      students << officeStudent(QStringLiteral("g%1s%2").arg(g).arg(i), QStringLiteral(u"طالب %1").arg(g * 250 + i),
                                i % 3 ? QStringLiteral("paid") : QString());
    groups << officeGroup(QStringLiteral("g%1").arg(g), QStringLiteral(u"مجموعة %1").arg(g), 150, students);
  }
  seed(groups);
  // No share service: the statement is saved into the workspace's PDFs folder, as on a desktop.
  Platform::install({.urlLauncher = launcher_});
  const QDir folder(WorkspaceFiles::pdfsFolder());
  ASSERT_TRUE(folder.isEmpty());
  open();

  // The worker is held at its fifth page until the test lets it go.
  QSemaphore reached, resume;
  std::atomic<bool> holding{true};
  std::atomic<int> lastDone{0}, lastTotal{0};
  std::atomic<bool> onWindowThread{false};
  WorkspaceFiles::setDesktopForTesting([](const QUrl &, bool) { return true; });  // shown in no file manager
  const std::shared_ptr<void> letGo(nullptr, [&](void *) {
    resume.release();
    WorkProgress::setStepHookForTesting({});
    WorkspaceFiles::setDesktopForTesting(nullptr);
  });
  WorkProgress::setStepHookForTesting([&](const WorkProgress &progress) {
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) onWindowThread = true;
    if (progress.stage() != WorkProgress::Stage::writing || onWindowThread) return;
    lastDone = progress.done();
    lastTotal = progress.total();
    if (progress.done() == 5 && holding.exchange(false)) {
      reached.release();
      resume.tryAcquire(1, kWaitCapMs);
    }
  });
  int ticks = 0;
  QTimer windowTimer;
  QObject::connect(&windowTimer, &QTimer::timeout, [&] { ++ticks; });
  windowTimer.start(0);

  click(QStringLiteral("exportFinancePdf"));
  ASSERT_TRUE(eventually([&] { return reached.available() > 0 || onWindowThread; }));
  ASSERT_FALSE(onWindowThread);
  const int ticksWhenHeld = ticks;
  EXPECT_TRUE(eventually([&] { return ticks > ticksWhenHeld + 3; }));  // the window's thread is free
  QDialog *dialog = openDialog(QStringLiteral("workProgressDialog"));
  ASSERT_TRUE(dialog);
  auto *bar = dialog->findChild<QProgressBar *>(QStringLiteral("workProgressBar"));
  EXPECT_TRUE(eventually([&] { return bar->value() == 5 && bar->maximum() > 50; }));
  EXPECT_TRUE(
      dialog->findChild<QLabel *>(QStringLiteral("workProgressStep"))->text().contains(u"جارٍ كتابة الصفحة 6 من"));
  dialog->findChild<QPushButton *>(QStringLiteral("workProgressCancel"))->click();
  resume.release();
  ASSERT_TRUE(eventually([&] { return !page_->state()->isExporting(); }));
  settleUi();
  EXPECT_EQ(lastSnack(), WorkProgressDialog::cancelledMessage());
  EXPECT_LT(lastDone.load(), lastTotal.load());  // it stopped at the page after the cancel
  EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
  EXPECT_FALSE(window_->findChild<QDialog *>(QStringLiteral("workProgressDialog")));
  EXPECT_TRUE(one<QToolButton>(QStringLiteral("exportFinancePdf"))->isEnabled());

  click(QStringLiteral("exportFinancePdf"));
  ASSERT_TRUE(eventually([&] { return !page_->state()->isExporting(); }));
  EXPECT_FALSE(onWindowThread);
  EXPECT_EQ(lastDone.load(), lastTotal.load());
  EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("Finance_Ledger_2026-03-07.pdf")});
  QPdfDocument saved;
  ASSERT_EQ(saved.load(folder.filePath(QStringLiteral("Finance_Ledger_2026-03-07.pdf"))), QPdfDocument::Error::None);
  EXPECT_EQ(saved.pageCount(), lastTotal.load());
}

}  // namespace
