/*
 * Checks adding many students at once, from one line of text up to the finished dialog. A line is
 * split into name and phone, the kept lines become new students behind those already in the group,
 * and the dialog tests drive the same path through the text box and its buttons. Each dialog run
 * opens a task, fills the box, presses a button, waits until the task settles and only then moves
 * the result out. That result is either the enlarged group or nullopt, which means there is
 * nothing to store.
 */
#include <QLabel>

#include "platform/core/text_limits.h"
#include "sheets_fixture.h"
#include "support/typing.h"
#include "teacher_groups_screens/bulk_add_students_dialog.h"

namespace {

// One input line with the two parts expected from it. An empty phone means that no number was
// recognised, and the name then holds the whole trimmed line.
struct LineCase {
  const char *why;
  QString line;
  QString name;
  QString phone;
};

class ParseStudentLine : public testing::TestWithParam<LineCase> {};

// Both parts are compared with EXPECT, so a wrong split reports the name and the phone together,
// each with the reason of its case.
TEST_P(ParseStudentLine, SplitsNameAndPhone) {
  const LineCase &c = GetParam();
  const ParsedStudentLine parsed = BulkAddStudentsDialog::parseStudentLine(c.line);
  EXPECT_EQ(parsed.name, c.name) << c.why;
  EXPECT_EQ(parsed.phone, c.phone) << c.why;
}

// A separator splits only when what follows it can be a phone; otherwise the line stays whole, as
// with "ليلى: 12345". The length is judged before the spaces are removed: "1 2 3 4 5" has nine
// characters and passes, yet is stored as 12345. With several separators the last one counts, so a
// hyphen inside the name survives. Without a usable separator, a number after a space is taken
// only if it has the form of a mobile: 01098765432 is split off, 12345678 is not.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseStudentLine,
    testing::Values(LineCase{"separator and mobile", QStringLiteral(u"أحمد محمد - 01012345678"),
                             QStringLiteral(u"أحمد محمد"), QStringLiteral("01012345678")},
                    LineCase{"a name alone", QStringLiteral(u"  سارة علي  "), QStringLiteral(u"سارة علي"), QString()},
                    LineCase{"blank line", QStringLiteral("  \t "), QString(), QString()},
                    LineCase{"comma and grouped digits lose their spaces", QStringLiteral(u"Omar Adel, 010 1234 5678"),
                             QStringLiteral("Omar Adel"), QStringLiteral("01012345678")},
                    LineCase{"Arabic comma", QStringLiteral(u"منى،01112223334"), QStringLiteral(u"منى"),
                             QStringLiteral("01112223334")},
                    LineCase{"bar and plus kept", QStringLiteral(u"Ali | +20 100 111 2222"), QStringLiteral("Ali"),
                             QStringLiteral("+201001112222")},
                    LineCase{"mobile after a space", QStringLiteral(u"يوسف حسن 01098765432"),
                             QStringLiteral(u"يوسف حسن"), QStringLiteral("01098765432")},
                    LineCase{"international mobile after a space", QStringLiteral(u"يوسف +201098765432"),
                             QStringLiteral(u"يوسف"), QStringLiteral("+201098765432")},
                    LineCase{"eight other digits after a space stay in the name", QStringLiteral(u"يوسف 12345678"),
                             QStringLiteral(u"يوسف 12345678"), QString()},
                    LineCase{"a line that is only a number", QStringLiteral("01012345678"),
                             QStringLiteral("01012345678"), QString()},
                    LineCase{"hyphens inside the number", QStringLiteral(u"كريم 010-1234-5678"),
                             QStringLiteral(u"كريم 010-1234-5678"), QString()},
                    LineCase{"five digits are too short", QStringLiteral(u"ليلى: 12345"),
                             QStringLiteral(u"ليلى: 12345"), QString()},
                    LineCase{"five spaced digits count nine characters", QStringLiteral(u"ليلى - 1 2 3 4 5"),
                             QStringLiteral(u"ليلى"), QStringLiteral("12345")},
                    LineCase{"the last separator splits", QStringLiteral(u"هدى - الصف الثاني - 01011112222"),
                             QStringLiteral(u"هدى - الصف الثاني"), QStringLiteral("01011112222")},
                    LineCase{"Arabic-Indic digits are no phone", QStringLiteral(u"نور ٠١٠١٢٣٤٥٦٧٨"),
                             QStringLiteral(u"نور ٠١٠١٢٣٤٥٦٧٨"), QString()},
                    LineCase{"a separator with nothing before it falls to the spaced mobile",
                             QStringLiteral("- 01012345678"), QStringLiteral("-"), QStringLiteral("01012345678")},
                    LineCase{"a carriage return of a pasted line", QStringLiteral(u"سلمى - 01012345678\r"),
                             QStringLiteral(u"سلمى"), QStringLiteral("01012345678")}));

// Parsing and appending are checked here without a dialog, so the time that goes into the ids can
// be passed in as a plain argument.
TEST(BulkAddStudents, NewStudentsFollowTheGroupWithIdsCountingKeptLines) {
  // Five lines of text, of which the empty one and the one of three spaces are dropped. The
  // repeated name is kept, because two students may share a name.
  const auto lines = BulkAddStudentsDialog::parseLines(QStringLiteral(u"سارة\n\n   \nسارة\nعمر - 01012345678"));
  ASSERT_EQ(lines.size(), 3) << "blank lines are dropped";

  TeacherGroup g;
  GroupStudent first;
  first.id = QStringLiteral("st_1");
  first.name = QStringLiteral(u"قديم");
  g.students = {first};
  const TeacherGroup added = BulkAddStudentsDialog::withNewStudents(g, lines, 1700000000123);
  ASSERT_EQ(added.students.size(), 4);
  // The student already in the group must come through unchanged and stay in front; new ones are
  // only appended.
  EXPECT_EQ(added.students[0], first);
  QStringList ids;
  // Skips the one student who was there before, leaving the three new ones.
  for (const GroupStudent &s : added.students.mid(1)) ids << s.id;
  // An id is "st_", the milliseconds and the index among the kept lines. The last student stands
  // on the fifth line of the text but gets the suffix 2, and the suffix alone keeps ids apart
  // within one batch.
  EXPECT_EQ(ids, (QStringList{"st_1700000000123_0", "st_1700000000123_1", "st_1700000000123_2"}))
      << "two identical lines give two students";
  const GroupStudent &last = added.students[3];
  EXPECT_EQ(last.name, QStringLiteral(u"عمر"));
  EXPECT_EQ(last.parentPhone, QStringLiteral("01012345678"));
  // Only the id, name and phone come from the line; points, code, note, fee status, grades and
  // attendance must all start empty.
  EXPECT_EQ(last.bonusPoints, 0);
  EXPECT_TRUE(last.studentCode.isEmpty() && last.teacherNote.isEmpty() && last.feeStatus.isEmpty());
  EXPECT_TRUE(last.grades.isEmpty() && last.attendanceByDate.isEmpty());
}

class BulkAddDialog : public SheetsTest {};

// Three runs over the same group: confirmed, cancelled, and confirmed with nothing but blank
// lines. A finished task is moved from, so each run opens its own.
TEST_F(BulkAddDialog, AddsTheTypedLinesAndNothingOnCancelOrBlankText) {
  // The clock is fixed before the dialog opens because its milliseconds become part of the ids
  // checked below.
  Clock::setFixedNowForTesting(QDateTime::fromMSecsSinceEpoch(1765000000000));
  const TeacherGroup g = group({student(QStringLiteral("st_a"), QStringLiteral(u"أمل"))});

  auto task = BulkAddStudentsDialog::open(context(), g);
  QDialog *dialog = openDialog("bulkAddStudentsDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral(u"إضافة طلاب إلى مجموعة السبت"));
  type(dialog, "studentLines", QStringLiteral(u"باسم - 01012345678\n\nريم"));
  click(dialog, "bulkAddConfirm");
  // Asserted before the result is taken, so a dialog that failed to finish ends the test here.
  ASSERT_TRUE(settles(task));
  const auto added = runTask(std::move(task));
  ASSERT_TRUE(added);
  EXPECT_EQ(names(*added), (QStringList{QStringLiteral(u"أمل"), QStringLiteral(u"باسم"), QStringLiteral(u"ريم")}));
  // Position 2 is the second new student. The suffix is 1 and not 2, since the blank line between
  // the two names is not counted.
  EXPECT_EQ(added->students[2].id, QStringLiteral("st_1765000000000_1"));

  auto cancelled = BulkAddStudentsDialog::open(context(), g);
  dialog = openDialog("bulkAddStudentsDialog");
  // Text is typed before cancelling, so the empty result can only come from the cancel button.
  type(dialog, "studentLines", QStringLiteral(u"باسم"));
  click(dialog, "bulkAddCancel");
  ASSERT_TRUE(settles(cancelled));
  EXPECT_EQ(runTask(std::move(cancelled)), std::nullopt);

  auto blank = BulkAddStudentsDialog::open(context(), g);
  dialog = openDialog("bulkAddStudentsDialog");
  type(dialog, "studentLines", QStringLiteral("\n  \n"));
  click(dialog, "bulkAddConfirm");
  ASSERT_TRUE(settles(blank));
  EXPECT_EQ(runTask(std::move(blank)), std::nullopt) << "no line names anyone: nothing to store";
}

// The lines as they read: a direction control typed or pasted into them turns no name or number
// round, neither in the box nor in what is stored.
TEST_F(BulkAddDialog, TypedAndPastedLinesAreStoredAsTheyRead) {
  // The group starts empty, so positions 0 and 1 in the result are the two entered lines.
  auto task = BulkAddStudentsDialog::open(context(), group({}));
  QDialog *dialog = openDialog("bulkAddStudentsDialog");
  ASSERT_NE(dialog, nullptr);
  auto *lines = part<QPlainTextEdit>(dialog, "studentLines");
  // U+202E forces right-to-left display until U+202C ends it, so "gnp.exe" would be shown as
  // "exe.png". The controls must go while the letters keep their order.
  typing::typeText(lines, QStringLiteral(u"Omar \u202Egnp.exe\u202C - 01012345678"));
  // The second line arrives by paste, the other way into the box. It holds a zero-width space
  // after the name and an override before the number that is never closed.
  typing::pasteText(lines, QStringLiteral(u"\n\u0645\u0646\u0649\u200B - \u202E01112223334"));
  // Read before confirming: the characters must already be gone from the box, so that the user
  // sees exactly what will be stored.
  EXPECT_EQ(lines->toPlainText(), QStringLiteral(u"Omar gnp.exe - 01012345678\n\u0645\u0646\u0649 - 01112223334"));
  click(dialog, "bulkAddConfirm");
  ASSERT_TRUE(settles(task));
  const auto added = runTask(std::move(task));
  ASSERT_TRUE(added);
  ASSERT_EQ(added->students.size(), 2);
  EXPECT_EQ(added->students[0].name, QStringLiteral("Omar gnp.exe"));
  EXPECT_EQ(added->students[0].parentPhone, QStringLiteral("01012345678"));
  EXPECT_EQ(added->students[1].name, QStringLiteral(u"\u0645\u0646\u0649"));
  EXPECT_EQ(added->students[1].parentPhone, QStringLiteral("01112223334"));
}

TEST_F(BulkAddDialog, ANameLongerThanANameMayBeIsRefusedNamingItsLineAndNothingIsCut) {
  const TeacherGroup g = group({student(QStringLiteral("st_a"), QStringLiteral(u"أمل"))});
  auto task = BulkAddStudentsDialog::open(context(), g);
  QDialog *dialog = openDialog("bulkAddStudentsDialog");
  ASSERT_NE(dialog, nullptr);
  // One character over the limit, the smallest length that must be refused.
  const QString longName = QString(text_limits::kNameMaxChars + 1, QChar(u'س'));
  type(dialog, "studentLines", QStringLiteral(u"باسم\n") + longName + QStringLiteral(" - 01012345678"));
  click(dialog, "bulkAddConfirm");
  // The task is not expected to finish here, so the test lets the interface settle instead of
  // waiting for a result.
  settleUi();
  EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open with what was typed";
  const auto *refusal = dialog->findChild<QLabel *>(QStringLiteral("bulkAddRefusal"));
  ASSERT_NE(refusal, nullptr);
  EXPECT_TRUE(refusal->isVisible());
  EXPECT_TRUE(refusal->text().contains(QStringLiteral(u"السطر 2"))) << refusal->text().toStdString();
  // The message gives the length of the name alone, without the separator and phone that follow it
  // on the line.
  EXPECT_TRUE(refusal->text().contains(QString::number(text_limits::kNameMaxChars + 1)))
      << refusal->text().toStdString();
  EXPECT_TRUE(part<QPlainTextEdit>(dialog, "studentLines")->toPlainText().contains(longName));

  // A name exactly at the bound is taken.
  part<QPlainTextEdit>(dialog, "studentLines")->clear();
  // Typed into the same dialog, whose task is still pending: a refusal must leave room to correct
  // the text and confirm again.
  type(dialog, "studentLines", QString(text_limits::kNameMaxChars, QChar(u'س')));
  click(dialog, "bulkAddConfirm");
  ASSERT_TRUE(settles(task));
  const auto added = runTask(std::move(task));
  ASSERT_TRUE(added);
  // The new student is last, behind the existing one. A size equal to the limit shows that the
  // name was stored uncut.
  EXPECT_EQ(added->students.last().name.size(), text_limits::kNameMaxChars);
}

}  // namespace
