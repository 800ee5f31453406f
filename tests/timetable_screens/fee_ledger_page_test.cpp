#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "office_pages_fixture.h"
#include "platform/core/bidi_text.h"
#include "platform/core/clipboard.h"
#include "platform/core/config.h"
#include "platform/core/platform_services.h"
#include "platform/ui/choice_chips.h"
#include "platform/core/preferences.h"
#include "support/coro.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_profile.h"
#include "teacher_groups/teacher_groups_service.h"
#include "timetable_screens/fee_ledger_page.h"
#include "timetable_screens/fee_ledger_page_state.h"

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
    monday_ = officeGroup(
        QStringLiteral("grp_mon"), QStringLiteral(u"مجموعة الإثنين"), 175.75,
        {officeStudent(QStringLiteral("m1"), QStringLiteral(u"دينا"), QStringLiteral("due"), QStringLiteral("123"))});
  }

  TeacherFinanceLedgerPage *open(std::optional<QString> groupId = std::nullopt) {
    page_ = show(new TeacherFinanceLedgerPage(std::move(groupId)));
    EXPECT_TRUE(eventually([&] { return !page_->state()->isLoading(); }));
    settleUi();
    return page_;
  }

  // The badge of the student row with this id.
  QToolButton *badgeOf(const QString &studentId) const {
    for (QWidget *row : visible(QStringLiteral("feeStudentRow")))
      if (row->property("studentId").toString() == studentId)
        return row->findChild<QToolButton *>(QStringLiteral("feeStatusBadge"));
    return nullptr;
  }
  QStringList rowIds() const {
    QStringList ids;
    for (QWidget *row : visible(QStringLiteral("feeStudentRow"))) ids << row->property("studentId").toString();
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
  EXPECT_EQ(text("feeCounts"), QStringLiteral(u"مسدد: 1 طالب • متبقي: 1 طالب • معفي: 1 طالب"));
  QStringList chips;
  for (QPushButton *chip : one(QStringLiteral("feeFilterChips"))->findChildren<QPushButton *>()) chips << chip->text();
  EXPECT_EQ(chips, (QStringList{QStringLiteral(u"الكل (3)"), QStringLiteral(u"مسدد (1)"), QStringLiteral(u"متبقي (1)"),
                                QStringLiteral(u"معفي (1)")}));
  EXPECT_EQ(rowIds(), (QStringList{"s1", "s2", "s3"}));
  // Only the outstanding student has the reminder button.
  EXPECT_EQ(visible(QStringLiteral("feeReminderButton")).size(), 1);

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
  click(QStringLiteral("feeStatusBadge"), 0);  // " paid " toggles to due
  EXPECT_TRUE(eventually([&] { return storedStatus("grp_sat", "s1") == QStringLiteral("due"); }));
  EXPECT_EQ(badgeOf("s1")->text(), QStringLiteral(u"تسديد"));

  // Another writer changes a name meanwhile; the page's next change keeps it.
  runTask(TeacherGroupsService::modifyLedger([](QList<TeacherGroup> groups) {
    groups[1].name = QStringLiteral(u"مجموعة الإثنين المسائية");
    return groups;
  }));
  badgeOf("s2")->click();  // exempt becomes paid
  EXPECT_TRUE(eventually([&] { return storedStatus("grp_sat", "s2") == QStringLiteral("paid"); }));
  EXPECT_EQ(stored()[1].name, QStringLiteral(u"مجموعة الإثنين المسائية"));

  // The menu sets any of the three.
  QMenu *menu = badgeOf("s3")->menu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 3);
  EXPECT_EQ(menu->actions()[2]->text(), QStringLiteral(u"معفي من الاشتراك"));
  menu->actions()[2]->trigger();
  EXPECT_TRUE(eventually([&] { return storedStatus("grp_sat", "s3") == QStringLiteral("exempt"); }));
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

  badgeOf("m1")->click();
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
    const QString shown = dialog->findChild<QLabel *>(QStringLiteral("numberFieldRefusal"))->text();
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

  click(QStringLiteral("feeReminderButton"), 0);  // s3, a usable number
  ASSERT_EQ(launcher_->opened.size(), 1);
  const QUrl chat = launcher_->opened[0];
  EXPECT_EQ(chat.host(), QStringLiteral("wa.me"));
  EXPECT_EQ(chat.path(), QStringLiteral("/201012345678"));
  const QString sent = QUrlQuery(chat).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded);
  EXPECT_TRUE(sent.startsWith(QStringLiteral(u"السلام عليكم ولي أمر الطالب/ة: جنى\nتحية طيبة من سارة.")));
  EXPECT_TRUE(sent.endsWith(QStringLiteral("/t/ms-sara?sc=") + stored()[0].students[2].fullStudentCode()));
  EXPECT_TRUE(Clipboard::text().isEmpty());

  click(QStringLiteral("feeReminderButton"), 1);  // m1, "123" reaches no chat
  EXPECT_EQ(launcher_->opened.size(), 1);
  EXPECT_TRUE(Clipboard::text().contains(QStringLiteral(u"بقيمة 176 ج.م.")));
  EXPECT_EQ(lastSnack(), QStringLiteral(u"تم نسخ رسالة التذكير للحافظة (تأكد من تسجيل رقم ولي الأمر)."));

  // A chat that does not open is copied the same way.
  auto refusing = std::make_shared<RefusingUrlLauncher>();
  Platform::install({.printing = printing_, .urlLauncher = refusing});
  Clipboard::setText(QString());
  click(QStringLiteral("feeReminderButton"), 0);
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

}  // namespace
