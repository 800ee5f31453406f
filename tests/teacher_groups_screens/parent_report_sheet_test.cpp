#include <QLabel>
#include <QUrlQuery>

#include "support/fake_printing.h"
#include "sheets_fixture.h"
#include "teacher_groups/teacher_groups_service.h"
#include "teacher_groups_screens/parent_report_sheet.h"

namespace {

class ParentReport : public SheetsTest {
 protected:
  void SetUp() override {
    SheetsTest::SetUp();
    Platform::install({.printing = printing_, .urlLauncher = launcher_});
    s_ = student(QStringLiteral("st_a"), QStringLiteral(u"أمل"));
    s_.studentCode = QStringLiteral("ST-1234");
    s_.portalSecret = QStringLiteral("K7QFM2XD9P");
    s_.parentPhone = QStringLiteral("01012345678");
    s_.grades = {StudentGradeEntry{QStringLiteral("Unit 1"), 8, 10, QStringLiteral("2026-12-01T10:00:00.000")}};
  }
  // Opens the sheet for the first student and taps one of its ways.
  QCoro::Task<std::optional<TeacherGroup>> tap(const TeacherGroup &g, const char *way) {
    auto task = ParentReportSheet::show(context(), g, 0, QStringLiteral(u"أ. أمل"));
    QWidget *sheet = openSheet("parentReportSheet");
    EXPECT_NE(sheet, nullptr);
    if (sheet) click(sheet, way);
    return task;
  }

  std::shared_ptr<FakePrinting> printing_ = std::make_shared<FakePrinting>();
  std::shared_ptr<RecordingUrlLauncher> launcher_ = std::make_shared<RecordingUrlLauncher>();
  GroupStudent s_;
};

TEST_F(ParentReport, TheSheetNamesTheStudentAndThePhoneOrTheMissingOne) {
  GroupStudent noPhone = s_;
  noPhone.parentPhone = QStringLiteral("  ");
  for (const GroupStudent &s : {s_, noPhone}) {
    auto task = ParentReportSheet::show(context(), group({s}), 0, QString());
    QWidget *sheet = openSheet("parentReportSheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->findChild<QLabel *>(QStringLiteral("sheetTitle"))->text().endsWith(QStringLiteral(u"أمل")));
    const QLabel *subtitle =
        part<QPushButton>(sheet, "reportWhatsApp")->findChild<QLabel *>(QStringLiteral("reportWaySubtitle"));
    ASSERT_NE(subtitle, nullptr);
    EXPECT_EQ(subtitle->text(),
              s.parentPhone.trimmed().isEmpty() ? QStringLiteral(u"أضف رقم ولي الأمر للإرسال الفوري") : s.parentPhone);
    QTest::keyClick(sheet, Qt::Key_Escape);
    ASSERT_TRUE(settles(task));
    EXPECT_EQ(runTask(std::move(task)), std::nullopt);
    settleUi();
  }
}

TEST_F(ParentReport, CopyPutsTheReportWithTheTeachersLinkOnTheClipboard) {
  signInTeacher(QStringLiteral("uid-77"), QStringLiteral("ms-amal"));
  const TeacherGroup g = group({s_});
  auto task = tap(g, "reportCopy");
  ASSERT_TRUE(settles(task));
  EXPECT_EQ(runTask(std::move(task)), std::nullopt);
  const QString link = QStringLiteral("https://app.tarnavelo.example/t/ms-amal?sc=") + s_.fullStudentCode();
  EXPECT_EQ(Clipboard::text(), TeacherGroupsService::buildParentWhatsAppReport(g, s_, link, QStringLiteral(u"أ. أمل")));
  EXPECT_TRUE(Clipboard::text().contains(link));
  EXPECT_EQ(lastSnack(), QStringLiteral(u"تم نسخ تقرير ولي الأمر جاهزاً للإرسال."));
  EXPECT_EQ(SnackBar::lastShown()->durationMs, 4000);
}

TEST_F(ParentReport, CopyWithoutATeacherHasNoLink) {
  const TeacherGroup g = group({s_});
  auto task = tap(g, "reportCopy");
  ASSERT_TRUE(settles(task));
  EXPECT_EQ(Clipboard::text(),
            TeacherGroupsService::buildParentWhatsAppReport(g, s_, QString(), QStringLiteral(u"أ. أمل")));
  EXPECT_FALSE(Clipboard::text().contains(QStringLiteral("?sc=")));
}

TEST_F(ParentReport, ThePdfIsSharedUnderTheStudentsName) {
  auto task = tap(group({s_}), "reportPdf");
  ASSERT_TRUE(settles(task));
  EXPECT_EQ(printing_->sharedName, QStringLiteral(u"Parent_Report_أمل.pdf"));
  EXPECT_TRUE(printing_->sharedBytes.startsWith("%PDF"));
}

TEST_F(ParentReport, DirectSendOpensTheChatOrFallsBackToTheClipboard) {
  const TeacherGroup g = group({s_});
  auto sent = ParentReportSheet::sendWhatsAppDirect(context(), g, 0, QStringLiteral(u"أ. أمل"));
  ASSERT_TRUE(settles(sent));
  EXPECT_EQ(runTask(std::move(sent)), std::nullopt);
  ASSERT_EQ(launcher_->opened.size(), 1);
  EXPECT_EQ(launcher_->opened[0].path(), QStringLiteral("/201012345678"));
  EXPECT_TRUE(Clipboard::text().isEmpty());

  Platform::install({});
  auto fallback = tap(g, "reportWhatsApp");
  ASSERT_TRUE(settles(fallback));
  EXPECT_EQ(Clipboard::text(),
            TeacherGroupsService::buildParentWhatsAppReport(g, s_, QString(), QStringLiteral(u"أ. أمل")));
  EXPECT_EQ(lastSnack(), QStringLiteral(u"تعذر فتح واتساب تلقائياً؛ تم نسخ التقرير للحافظة."));
}

// A child's report never goes to a number the app had to guess: a stored number with a letter,
// or one without a digit, opens no chat, and the teacher hears what is wrong with the number.
TEST_F(ParentReport, ANumberThatCannotBeReadOpensNoChatAndSaysWhy) {
  const struct {
    QString stored;
    const char16_t *said;
  } cases[] = {
      {QStringLiteral("+20 1O0 123 4567"),
       u"رقم ولي الأمر يحوي حرفاً لا يكون في رقم هاتف: «O». اكتب الأرقام وحدها دون حروف بينها. تم نسخ التقرير "
       u"للحافظة."},
      {QStringLiteral("---"), u"رقم ولي الأمر لا يحوي أي رقم؛ اكتبه بالأرقام مثل 01012345678. تم نسخ التقرير للحافظة."},
  };
  for (const auto &c : cases) {
    s_.parentPhone = c.stored;
    const TeacherGroup g = group({s_});
    Clipboard::setText(QString());
    auto sent = ParentReportSheet::sendWhatsAppDirect(context(), g, 0, QStringLiteral(u"أ. أمل"));
    ASSERT_TRUE(settles(sent));
    EXPECT_EQ(runTask(std::move(sent)), std::nullopt);
    EXPECT_TRUE(launcher_->opened.isEmpty()) << c.stored.toStdString();
    EXPECT_EQ(lastSnack(), QString::fromUtf16(c.said));
    EXPECT_FALSE(Clipboard::text().isEmpty());
  }
}

// A name stored with a direction control (by another copy of the app, or before its fields
// kept them out) reaches the parent as the card shows it: in the chat's text and in the copied
// report it reads "Omar gnp.exe", not "Omar exe.png"; the stored name is not rewritten.
TEST_F(ParentReport, ADisguisedNameLeavesAsItReads) {
  const QString disguised = QStringLiteral(u"Omar \u202Egnp.exe\u202C");
  s_.name = disguised;
  const TeacherGroup g = group({s_});
  auto sent = ParentReportSheet::sendWhatsAppDirect(context(), g, 0, QStringLiteral(u"أ. أمل"));
  ASSERT_TRUE(settles(sent));
  ASSERT_EQ(launcher_->opened.size(), 1);
  const QString chat = QUrlQuery(launcher_->opened[0]).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded);
  EXPECT_TRUE(chat.contains(QStringLiteral(u"الطالب/ة: Omar gnp.exe\n"))) << chat.toStdString();
  EXPECT_FALSE(chat.contains(QChar(0x202E)) || chat.contains(QChar(0x202C)));

  auto copied = tap(g, "reportCopy");
  ASSERT_TRUE(settles(copied));
  EXPECT_TRUE(Clipboard::text().contains(QStringLiteral(u"الطالب/ة: Omar gnp.exe\n")));
  EXPECT_EQ(Clipboard::text(), chat);
  EXPECT_EQ(g.students[0].name, disguised);
}

TEST_F(ParentReport, DirectSendWithoutAPhoneOpensTheEditorAndGivesItsGroupBack) {
  s_.parentPhone = QStringLiteral(" ");
  auto task = ParentReportSheet::sendWhatsAppDirect(context(), group({s_}), 0, QStringLiteral(u"أ. أمل"));
  QDialog *editor = openDialog("studentEditorDialog");
  ASSERT_NE(editor, nullptr);
  type(editor, "studentPhone", QStringLiteral("01099990000"));
  click(editor, "studentSave");
  ASSERT_TRUE(settles(task));
  const auto edited = runTask(std::move(task));
  ASSERT_TRUE(edited);
  EXPECT_EQ(edited->students[0].parentPhone, QStringLiteral("01099990000"));
  EXPECT_TRUE(launcher_->opened.isEmpty()) << "nothing is sent on this path";
}

}  // namespace
