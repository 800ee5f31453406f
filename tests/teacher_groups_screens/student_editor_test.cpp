/*
 * Checks the student editor dialog by filling in its fields, pressing its buttons and comparing
 * the group it returns with the one it was given. A test opens the editor for a position in a
 * group, acts on the dialog, then collects the result, which is empty when nothing is to be
 * changed. The first tests run with no teacher signed in, where only the student code can be
 * shared. The later ones sign a teacher in and record opened links, so the link, the message and
 * the phone number check can be followed to where they end.
 */
#include <QLabel>
#include <QUrlQuery>

#include "platform/ui/checked_field.h"
#include "platform/ui/choice_chips.h"
#include "sheets_fixture.h"
#include "support/typing.h"
#include "teacher_groups_screens/student_editor_dialog.h"

namespace {

// Keeps the running editor between open() and result(). A test may open again after collecting a
// result, as those that reopen a saved group do.
class StudentEditor : public SheetsTest {
 protected:
  // Opens the editor for the student at `position` of `g`.
  QDialog *open(const TeacherGroup &g, int position) {
    // The task lives in a member because it has to outlast this call: it finishes only after the
    // test has pressed something in the dialog.
    task_.emplace(StudentEditorDialog::edit(context(), g, position, QStringLiteral(u"أ. أمل")));
    return openDialog("studentEditorDialog");
  }
  // Call once for each opened editor: the task is moved from and then cleared, so a second call
  // would dereference an empty optional.
  std::optional<TeacherGroup> result() {
    EXPECT_TRUE(settles(*task_));
    auto value = runTask(std::move(*task_));
    task_.reset();
    return value;
  }
  // Chip order as the tests below rely on it: 0 clears the status, 1 is "paid", 2 is "due", and -1
  // means no chip is selected.
  static ChoiceChips *fees(QDialog *dialog) { return part<ChoiceChips>(dialog, "studentFeeChips"); }
  static void tapFee(QDialog *dialog, int index) { QTest::mouseClick(fees(dialog)->chip(index), Qt::LeftButton); }

  // Two optionals with different meanings: the outer one is empty while no editor is running, the
  // inner one is empty when the editor ended without a change.
  std::optional<QCoro::Task<std::optional<TeacherGroup>>> task_;
};

TEST_F(StudentEditor, SaveStoresTrimmedFieldsTheFeeAndTheShownCode) {
  GroupStudent s = student(QStringLiteral("st_b"), QStringLiteral(u"بسمة"));
  // Stored with spaces and in small letters on purpose: "  st-0042 " must show as "ST-0042" and be
  // saved in that form.
  s.studentCode = QStringLiteral("  st-0042 ");
  s.bonusPoints = 3;
  s.attendanceByDate = {{QStringLiteral("2026-12-05"), QStringLiteral("present")}};
  const TeacherGroup g = group({student(QStringLiteral("st_a"), QStringLiteral(u"أمل")), s});

  QDialog *dialog = open(g, 1);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(part<QLabel>(dialog, "studentCode")->text(), QStringLiteral("ST-0042"));
  // Uses findChild directly because part() records a failure when the widget is absent, and
  // absence is what is expected here.
  EXPECT_EQ(dialog->findChild<QPushButton *>(QStringLiteral("studentLinkWhatsApp")), nullptr)
      << "no teacher signed in: no link to send";
  type(dialog, "studentName", QStringLiteral(u"  بسمة أحمد  "));
  type(dialog, "studentPhone", QStringLiteral(" 01012345678 "));
  type(dialog, "studentNote", QStringLiteral(u" ممتازة \n"));
  tapFee(dialog, 1);
  click(dialog, "studentSave");

  const auto saved = result();
  ASSERT_TRUE(saved);
  // The neighbour must come back equal in full, and the edited student keeps what the form was not
  // asked to change: the id, the points and the attendance.
  EXPECT_EQ(saved->students[0], g.students[0]);
  const GroupStudent &edited = saved->students[1];
  EXPECT_EQ(edited.id, s.id);
  EXPECT_EQ(edited.name, QStringLiteral(u"بسمة أحمد"));
  EXPECT_EQ(edited.parentPhone, QStringLiteral("01012345678"));
  EXPECT_EQ(edited.teacherNote, QStringLiteral(u"ممتازة"));
  EXPECT_EQ(edited.feeStatus, QStringLiteral("paid"));
  EXPECT_EQ(edited.studentCode, QStringLiteral("ST-0042"));
  EXPECT_EQ(edited.bonusPoints, 3);
  EXPECT_EQ(edited.attendanceByDate, s.attendanceByDate);
}

// A name or a number typed or pasted with a direction control reads as the field shows it, and
// is stored so: "Omar \u202Egnp.exe\u202C" would show as "Omar exe.png" and a phone
// "\u202E01012345678" as "87654321010" while the field held them the other way round.
TEST_F(StudentEditor, WhatIsTypedIsStoredAsTheFieldShowsIt) {
  QDialog *dialog = open(group({student(QStringLiteral("st_a"), QStringLiteral(u"أمل"))}), 0);
  ASSERT_NE(dialog, nullptr);
  auto *name = part<QLineEdit>(dialog, "studentName");
  auto *phone = part<QLineEdit>(dialog, "studentPhone");
  // Emptied first so that the typed text is not added to the name the dialog was opened with.
  name->clear();
  typing::typeText(name, QStringLiteral(u"Omar \u202Egnp.exe\u202C"));
  typing::pasteText(phone, QStringLiteral(u"\u202E01012345678"));
  // The two direction controls are dropped and the remaining letters keep their typed order, so 14
  // code units become 12.
  EXPECT_EQ(name->text(), QStringLiteral("Omar gnp.exe"));
  EXPECT_EQ(phone->text(), QStringLiteral("01012345678"));
  click(dialog, "studentSave");
  const auto saved = result();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->students[0].name, QStringLiteral("Omar gnp.exe"));
  EXPECT_EQ(saved->students[0].parentPhone, QStringLiteral("01012345678"));
}

TEST_F(StudentEditor, ABlankNameKeepsTheDialogOpenAndCancelChangesNothing) {
  GroupStudent s = student(QStringLiteral("st_a"), QStringLiteral(u"أمل"));
  s.feeStatus = QStringLiteral("due");
  QDialog *dialog = open(group({s}), 0);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(fees(dialog)->selectedIndex(), 2);
  type(dialog, "studentName", QStringLiteral("   "));
  click(dialog, "studentSave");
  // Lets queued work run first, so that a save wrongly accepted would have closed the dialog
  // before the checks.
  runQueuedWork();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(task_->isReady());

  tapFee(dialog, 1);
  click(dialog, "studentCancel");
  EXPECT_EQ(result(), std::nullopt) << "the tapped chip is not stored";
}

TEST_F(StudentEditor, AnUnknownFeeStatusSelectsNoChipAndIsKept) {
  GroupStudent s = student(QStringLiteral("st_a"), QStringLiteral(u"أمل"));
  s.feeStatus = QStringLiteral("exempt");
  QDialog *dialog = open(group({s}), 0);
  ASSERT_NE(dialog, nullptr);
  // "exempt" matches none of the chips. Saving without touching them must write it back rather
  // than replace it with a default.
  EXPECT_EQ(fees(dialog)->selectedIndex(), -1);
  click(dialog, "studentSave");
  const auto saved = result();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->students[0].feeStatus, QStringLiteral("exempt"));

  // Reopens the saved group, which still holds "exempt", to show that only a tap on a chip
  // replaces an unknown status.
  dialog = open(*saved, 0);
  tapFee(dialog, 0);
  click(dialog, "studentSave");
  const auto cleared = result();
  ASSERT_TRUE(cleared);
  EXPECT_EQ(cleared->students[0].feeStatus, QString()) << "\"غير محدد\" clears the status";
}

TEST_F(StudentEditor, ADerivedCodeIsStoredAndSurvivesARename) {
  const GroupStudent s = student(QStringLiteral("a"), QStringLiteral("b"));
  ASSERT_TRUE(s.studentCode.isEmpty());
  const QString derived = s.effectiveStudentCode();
  QDialog *dialog = open(group({s}), 0);
  click(dialog, "studentSave");
  const auto saved = result();
  ASSERT_TRUE(saved);
  // The first save writes the derived code into the student, so the second editor finds a stored
  // code and the new name cannot alter it.
  EXPECT_EQ(saved->students[0].studentCode, derived);

  dialog = open(*saved, 0);
  type(dialog, "studentName", QStringLiteral("renamed"));
  click(dialog, "studentSave");
  const auto renamed = result();
  ASSERT_TRUE(renamed);
  EXPECT_EQ(renamed->students[0].effectiveStudentCode(), derived);
}

TEST_F(StudentEditor, DeleteRemovesTheStudentAtOnceAndTheOthersMoveUp) {
  const TeacherGroup g =
      group({student(QStringLiteral("1"), QStringLiteral(u"أ")), student(QStringLiteral("2"), QStringLiteral(u"ب")),
             student(QStringLiteral("3"), QStringLiteral(u"ج"))});
  QDialog *dialog = open(g, 1);
  click(dialog, "studentDelete");
  const auto removed = result();
  ASSERT_TRUE(removed);
  EXPECT_EQ(names(*removed), (QStringList{QStringLiteral(u"أ"), QStringLiteral(u"ج")}));

  // Valid positions are 0 to 2, so 3 is one past the end. The task is started directly because
  // open() would wait for a dialog that never shows.
  task_.emplace(StudentEditorDialog::edit(context(), g, 3, QString()));
  EXPECT_EQ(result(), std::nullopt) << "a position outside the list opens nothing";
}

TEST_F(StudentEditor, CopyWithoutATeacherGivesTheCodeAlone) {
  GroupStudent s = student(QStringLiteral("st_a"), QStringLiteral(u"أمل"));
  s.studentCode = QStringLiteral("ST-1234");
  QDialog *dialog = open(group({s}), 0);
  click(dialog, "studentCodeCopy");
  EXPECT_EQ(Clipboard::text(), QStringLiteral("ST-1234"));
  EXPECT_EQ(lastSnack(), QStringLiteral(u"تم نسخ كود الطالب (ST-1234)"));
  EXPECT_EQ(SnackBar::lastShown()->durationMs, 4000);
  click(dialog, "studentCancel");
  // The value does not matter here; the call lets the cancelled task finish before the window is
  // torn down.
  result();
}

class StudentEditorWithTeacher : public StudentEditor {
 protected:
  void SetUp() override {
    // The base has to run first: it clears the current profile, which would undo the sign-in
    // below.
    StudentEditor::SetUp();
    Platform::install({.urlLauncher = launcher_});
    // Without an app slug the teacher's account id stands in the link.
    signInTeacher(QStringLiteral("uid-77"), QString());
  }
  GroupStudent withCode() const {
    GroupStudent s = student(QStringLiteral("st_a"), QStringLiteral(u"أمل"));
    s.studentCode = QStringLiteral("ST-1234");
    return s;
  }
  // Shared with the installed platform services, so the test can read which links were opened.
  std::shared_ptr<RecordingUrlLauncher> launcher_ = std::make_shared<RecordingUrlLauncher>();
};

TEST_F(StudentEditorWithTeacher, CopyGivesTheLinkAndTheCode) {
  const GroupStudent s = withCode();
  QDialog *dialog = open(group({s}), 0);
  click(dialog, "studentCodeCopy");
  // The label is read back and reused in the expected text, since only its beginning is fixed
  // here; the link and the last line must both carry exactly what is shown.
  const QString code = part<QLabel>(dialog, "studentCode")->text();
  EXPECT_TRUE(code.startsWith(QStringLiteral("ST-1234"))) << code.toStdString();
  EXPECT_EQ(Clipboard::text(),
            QStringLiteral(u"رابط تطبيقك الشخصي للمتابعة:\nhttps://app.tarnavelo.example/t/uid-77?sc=") + code +
                QStringLiteral(u"\nكود الطالب: ") + code);
  EXPECT_EQ(lastSnack(), QStringLiteral(u"تم نسخ رابط دخول الطالب المباشر (%1)").arg(code));
  click(dialog, "studentCancel");
  result();
}

TEST_F(StudentEditorWithTeacher, TheLinkGoesToTheTypedNumberAndNothingIsStored) {
  QDialog *dialog = open(group({withCode()}), 0);
  ASSERT_NE(dialog, nullptr);
  const QString code = part<QLabel>(dialog, "studentCode")->text();

  // The stored student has no phone, so the first press only asks for a number and opens nothing.
  click(dialog, "studentLinkWhatsApp");
  EXPECT_EQ(lastSnack(), QStringLiteral(u"أدخل رقم واتساب ولي الأمر بالأسفل أولاً."));
  EXPECT_TRUE(launcher_->opened.isEmpty());

  type(dialog, "studentPhone", QStringLiteral("01098765432"));
  type(dialog, "studentName", QStringLiteral(u"  "));
  click(dialog, "studentLinkWhatsApp");
  ASSERT_EQ(launcher_->opened.size(), 1);
  const QUrl sent = launcher_->opened.first();
  // The local number 01098765432 goes out as 201098765432: its leading zero gives way to the
  // country code 20.
  EXPECT_EQ(sent.path(), QStringLiteral("/201098765432"));
  // Fully decoded, so the percent-encoded message can be compared with the plain text.
  EXPECT_EQ(QUrlQuery(sent).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded),
            StudentEditorDialog::linkMessage(QStringLiteral(u"أ. أمل"), QStringLiteral(u"أمل"),
                                             QStringLiteral("https://app.tarnavelo.example/t/uid-77?sc=") + code, code))
      << "a blank name field sends the stored name";
  EXPECT_TRUE(dialog->isVisible());
  click(dialog, "studentCancel");
  EXPECT_EQ(result(), std::nullopt) << "the typed number is not stored";
}

// A number the app would have to guess (a letter for a zero) is refused where it is typed: the
// link goes nowhere and the number is not saved, and the sentence says which character it is.
TEST_F(StudentEditorWithTeacher, ANumberWithALetterIsRefusedAndReachesNoChat) {
  QDialog *dialog = open(group({withCode()}), 0);
  ASSERT_NE(dialog, nullptr);
  const QString refusal =
      QStringLiteral(u"رقم واتساب ولي الأمر يحوي حرفاً لا يكون في رقم هاتف: «O». اكتب الأرقام وحدها دون حروف بينها.");
  // The third group is written 1O0, with a capital letter O between the digits.
  type(dialog, "studentPhone", QStringLiteral("+20 1O0 123 4567"));
  click(dialog, "studentLinkWhatsApp");
  EXPECT_TRUE(launcher_->opened.isEmpty());
  // The snack bar and the field word the refusal with different names for the number, hence two
  // expected sentences.
  EXPECT_EQ(lastSnack(),
            QStringLiteral(u"رقم ولي الأمر يحوي حرفاً لا يكون في رقم هاتف: «O». اكتب الأرقام وحدها دون حروف بينها."));
  click(dialog, "studentSave");
  runQueuedWork();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(task_->isReady());
  // The line edit sits directly inside its CheckedField; the cast gives null if that nesting
  // changes.
  auto *field = qobject_cast<CheckedField *>(part<QLineEdit>(dialog, "studentPhone")->parentWidget());
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->shownRefusal(), refusal);
  // Arabic-Indic digits, spaces and a dash are what a person types: taken as they stand.
  type(dialog, "studentPhone", QStringLiteral(u"٠١٠ ١٢٣٤-٥٦٧٨"));
  click(dialog, "studentSave");
  const auto saved = result();
  ASSERT_TRUE(saved);
  // Stored exactly as typed: the digits are not turned into ASCII ones and the separators stay.
  EXPECT_EQ(saved->students[0].parentPhone, QStringLiteral(u"٠١٠ ١٢٣٤-٥٦٧٨"));
}

TEST_F(StudentEditorWithTeacher, WithoutWhatsAppTheMessageGoesToTheClipboard) {
  // Replaces the services installed by SetUp with an empty set, so there is no launcher to open
  // the chat.
  Platform::install({});
  QDialog *dialog = open(group({withCode()}), 0);
  ASSERT_NE(dialog, nullptr);
  type(dialog, "studentPhone", QStringLiteral("01098765432"));
  click(dialog, "studentLinkWhatsApp");
  EXPECT_TRUE(Clipboard::text().startsWith(QStringLiteral(u"السلام عليكم،\nهذا هو الرابط المباشر لتطبيق أ. أمل")));
  EXPECT_EQ(lastSnack(), QStringLiteral(u"تعذر فتح واتساب؛ تم نسخ الرسالة للحافظة."));
  EXPECT_TRUE(dialog->isVisible());
  click(dialog, "studentCancel");
  result();
}

}  // namespace
