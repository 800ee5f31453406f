#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrlQuery>

#include "office_pages_fixture.h"
#include "platform/core/bidi_text.h"
#include "platform/core/clipboard.h"
#include "platform/core/platform_services.h"
#include "platform/ui/choice_chips.h"
#include "timetable/parent_message_template.h"
#include "timetable_screens/parent_message_centre_page.h"
#include "timetable_screens/parent_message_phone_dialog.h"

namespace {

class MessageCentre : public OfficePageTest {
 protected:
  void SetUp() override {
    OfficePageTest::SetUp();
    GroupStudent absent = officeStudent(QStringLiteral("s1"), QStringLiteral(u"أمل"));
    absent.attendanceByDate = {{"2026-03-07", "absent"}};
    GroupStudent late = officeStudent(QStringLiteral("s2"), QStringLiteral(u"بلال"), {}, QStringLiteral("01012345678"));
    late.attendanceByDate = {{"2026-03-07", "late"}, {"2026-03-06", "absent"}};
    GroupStudent alsoAbsent = officeStudent(QStringLiteral("s3"), QStringLiteral(u"جنى"), {}, QStringLiteral("1O2"));
    alsoAbsent.attendanceByDate = {{"2026-03-07", "absent"}};
    first_ = officeGroup(QStringLiteral("grp_a"), QStringLiteral(u"مجموعة السبت"), 150, {late, absent, alsoAbsent});
    first_.gradeLabel = QStringLiteral(u"الصف الأول");
    second_ = officeGroup(QStringLiteral("grp_b"), QStringLiteral(u"مجموعة فارغة"), 150, {});
  }

  TeacherCommunicationHubPage *open(std::optional<QString> groupId = std::nullopt) {
    page_ = show(new TeacherCommunicationHubPage(std::move(groupId)));
    EXPECT_TRUE(eventually([&] { return !page_->isLoading(); }));
    settleUi();
    return page_;
  }
  QStringList absentChips() const {
    QStringList names;
    for (QPushButton *chip : visible<QPushButton>(QStringLiteral("absentTodayChip"))) names << chip->text();
    return names;
  }
  // Presses the dialog's button and waits for the dialog to go.
  void answerPhoneDialog(const QString &typed, const char *button) {
    QDialog *dialog = openDialog(QStringLiteral("parentPhoneDialog"));
    ASSERT_NE(dialog, nullptr);
    if (!typed.isNull()) dialog->findChild<QLineEdit *>(QStringLiteral("parentPhoneField"))->setText(typed);
    dialog->findChild<QPushButton *>(QString::fromLatin1(button))->click();
  }
  bool phoneDialogOpen() const { return window_->findChild<QDialog *>(QStringLiteral("parentPhoneDialog")) != nullptr; }

  TeacherGroup first_, second_;
  TeacherCommunicationHubPage *page_ = nullptr;
};

TEST_F(MessageCentre, OpensOnTheAskedGroupOrTheFirstAndShowsTheFilledTemplate) {
  seed({second_, first_});
  for (const std::optional<QString> &id :
       {std::optional<QString>(QStringLiteral("grp_gone")), std::optional<QString>()}) {
    open(id);
    EXPECT_EQ(page_->selectedGroup()->id, QStringLiteral("grp_b"));
    EXPECT_FALSE(page_->selectedStudent());
    EXPECT_EQ(text("messagePreview"), QStringLiteral(u"أضف طلابًا في المجموعات أولًا لتجهيز رسائل المتابعة."));
    EXPECT_FALSE(one<QPushButton>(QStringLiteral("sendWhatsApp"))->isEnabled());
    EXPECT_FALSE(one<QPushButton>(QStringLiteral("copyMessage"))->isEnabled());
    delete page_;
  }
  open(QStringLiteral("grp_a"));
  EXPECT_EQ(page_->selectedStudent()->id, QStringLiteral("s2"));
  one<QPlainTextEdit>(QStringLiteral("teacherNoteField"))->setPlainText(QStringLiteral(u" تابع معنا "));
  EXPECT_EQ(
      text("messagePreview"),
      TeacherMessageComposer::build(CommunicationTemplateKind::absenceToday, first_, first_.students[0],
                                    TeacherCommunicationHubPage::defaultTeacherName(), QStringLiteral(u" تابع معنا ")));
  one<ChoiceChips>(QStringLiteral("messageTemplateChips"))->chip(4)->click();
  settleUi();
  EXPECT_EQ(page_->templateKind(), CommunicationTemplateKind::fullSummary);
  EXPECT_TRUE(text("messagePreview").contains(QStringLiteral(u"ملاحظة المعلم: تابع معنا")));
  click(QStringLiteral("copyMessage"));
  EXPECT_EQ(Clipboard::text(), page_->message());
  EXPECT_EQ(lastSnack(), QStringLiteral(u"تم نسخ نص الرسالة جاهزاً للإرسال."));
}

TEST_F(MessageCentre, TodaysAbsenteesAreOfferedAndPickTheAbsenceTemplate) {
  seed({first_});
  open();
  EXPECT_EQ(absentChips(), (QStringList{QStringLiteral(u"أمل"), QStringLiteral(u"جنى")}));
  one<ChoiceChips>(QStringLiteral("messageTemplateChips"))->chip(4)->click();
  settleUi();
  click(QStringLiteral("absentTodayChip"), 1);
  EXPECT_EQ(page_->selectedStudent()->id, QStringLiteral("s3"));
  EXPECT_EQ(page_->templateKind(), CommunicationTemplateKind::absenceToday);
  // The student picker names the missing number.
  auto *picker = one<QComboBox>(QStringLiteral("messageStudentPicker"));
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->itemText(1), QStringLiteral(u"أمل (بدون رقم)"));
  EXPECT_EQ(picker->itemText(0), QStringLiteral(u"بلال — 01012345678"));
}

TEST_F(MessageCentre, ANumberIsAskedForBeforeSendingAndSavedAsTyped) {
  seed({first_});
  open();
  click(QStringLiteral("absentTodayChip"), 0);  // أمل, no number
  click(QStringLiteral("sendWhatsApp"));
  QDialog *dialog = openDialog(QStringLiteral("parentPhoneDialog"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->findChildren<QPushButton *>().size(), 3);
  // An empty field or a number that reaches no chat keeps the dialog open.
  answerPhoneDialog(QString(""), "parentPhoneSave");
  answerPhoneDialog(QStringLiteral("0101 23O 5678"), "parentPhoneSave");
  settleUi();
  ASSERT_TRUE(phoneDialogOpen());
  EXPECT_TRUE(dialog->findChild<QLabel *>(QStringLiteral("parentPhoneProblem"))->isVisible());
  EXPECT_TRUE(launcher_->opened.isEmpty());

  answerPhoneDialog(QStringLiteral(" 0101 234 5678 "), "parentPhoneSave");
  EXPECT_TRUE(eventually([&] { return !launcher_->opened.isEmpty(); }));
  EXPECT_EQ(launcher_->opened[0].path(), QStringLiteral("/201012345678"));
  EXPECT_EQ(QUrlQuery(launcher_->opened[0]).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded),
            page_->message());
  EXPECT_EQ(stored()[0].students[1].parentPhone, QStringLiteral("0101 234 5678"));
  EXPECT_EQ(page_->selectedStudent()->parentPhone, QStringLiteral("0101 234 5678"));
}

TEST_F(MessageCentre, AnUnusableNumberOrAChatThatDoesNotOpenIsNeverTakenForSent) {
  seed({first_});
  open();
  click(QStringLiteral("absentTodayChip"), 1);  // جنى, "1O2"
  click(QStringLiteral("sendWhatsApp"));
  answerPhoneDialog(QString(), "parentPhoneShareOnly");
  EXPECT_TRUE(eventually([&] { return !phoneDialogOpen(); }));
  settleUi();
  ASSERT_EQ(launcher_->opened.size(), 1);
  EXPECT_TRUE(launcher_->opened[0].path().isEmpty() || launcher_->opened[0].path() == QStringLiteral("/"));
  EXPECT_EQ(stored()[0].students[2].parentPhone, QStringLiteral("1O2"));  // sharing saves nothing

  click(QStringLiteral("sendWhatsApp"));
  answerPhoneDialog(QString(), "parentPhoneCancel");
  EXPECT_TRUE(eventually([&] { return !phoneDialogOpen(); }));
  EXPECT_EQ(launcher_->opened.size(), 1);

  auto refusing = std::make_shared<RefusingUrlLauncher>();
  Platform::install({.printing = printing_, .urlLauncher = refusing});
  one<QComboBox>(QStringLiteral("messageStudentPicker"))->activated(0);  // بلال, a usable number
  settleUi();
  click(QStringLiteral("sendWhatsApp"));
  EXPECT_TRUE(eventually([&] { return refusing->asked.size() == 1; }));
  EXPECT_EQ(lastSnack(), QStringLiteral(u"تعذر فتح واتساب مباشرة؛ استخدم زر نسخ الرسالة."));
}

// A stored number with a letter for a zero would open a chat with a stranger: the report goes
// nowhere, the dialog opens saying which character is wrong, and a mended number is sent to.
TEST_F(MessageCentre, AStoredNumberWithALetterReachesNoChatAndSaysWhy) {
  first_.students[0].parentPhone = QStringLiteral("+20 1O0 123 4567");  // بلال
  seed({first_});
  open();
  click(QStringLiteral("sendWhatsApp"));
  QDialog *dialog = openDialog(QStringLiteral("parentPhoneDialog"));
  ASSERT_NE(dialog, nullptr);
  auto *problem = dialog->findChild<QLabel *>(QStringLiteral("parentPhoneProblem"));
  EXPECT_TRUE(problem->isVisibleTo(dialog));
  EXPECT_EQ(
      problem->text(),
      bidi::isolateRuns(QStringLiteral(u"رقم ولي الأمر يحوي حرفاً لا يكون في رقم هاتف: «O». اكتب الأرقام وحدها دون "
                                       u"حروف بينها."),
                        bidi::Direction::rightToLeft));
  EXPECT_TRUE(launcher_->opened.isEmpty());
  answerPhoneDialog(QStringLiteral("+20 100 123 4567"), "parentPhoneSave");
  EXPECT_TRUE(eventually([&] { return !launcher_->opened.isEmpty(); }));
  EXPECT_EQ(launcher_->opened[0].path(), QStringLiteral("/201001234567"));
}

}  // namespace
