/*
 * Checks how grades are read, recorded and shown. Typed text becomes a number or is refused,
 * readable scores are appended to the students at the same positions, and the history sheet shows
 * a student's list from its end with badge, date and average. The dialog tests run these steps
 * through real fields and buttons, where a refused score holds the dialog open. Both the grade
 * dialog and the history sheet give back a task that ends with the changed group, or with nullopt
 * when nothing was recorded.
 */
#include <QLabel>

#include "sheets_fixture.h"
#include "platform/ui/number_field.h"
#include "support/visual_order.h"
#include "teacher_groups_screens/grade_dialogs.h"

namespace {

// Only plain digits with an optional decimal point are read, after trimming and in Latin or
// Arabic-Indic form. Signs and exponents are refused by their form, even where the value would
// fit: "1e1" is 10, yet it is not accepted. A plain number can also be too large, as 10001 is.
TEST(GradeNumbers, ReadsDecimalsAndArabicDigitsAndRefusesEverythingElse) {
  const struct {
    QString text;
    // Empty when the text is refused, which keeps a refusal distinct from a score of 0.
    std::optional<double> value;
  } cases[] = {
      {QStringLiteral("7"), 7},
      {QStringLiteral(" 8.5 "), 8.5},
      {QStringLiteral("-3"), std::nullopt},
      {QStringLiteral("12"), 12},
      {QStringLiteral("1e1"), std::nullopt},
      {QStringLiteral(""), std::nullopt},
      {QStringLiteral("8,5"), std::nullopt},
      {QStringLiteral(u"٨"), 8},
      {QStringLiteral("10001"), std::nullopt},
      {QStringLiteral("abc"), std::nullopt},
      {QStringLiteral("inf"), std::nullopt},
      {QStringLiteral("nan"), std::nullopt},
      {QStringLiteral("1e999"), std::nullopt},
  };
  for (const auto &c : cases) EXPECT_EQ(AddGradeDialog::readNumber(c.text), c.value) << c.text.toStdString();
}

TEST(GradeNumbers, RecordingAppendsOneEntryPerReadableScore) {
  GroupStudent earlier;
  earlier.id = QStringLiteral("a");
  // One student already has an entry, so the test can tell appending from replacing.
  earlier.grades = {StudentGradeEntry{QStringLiteral("old"), 5, 10, QStringLiteral("2026-01-01T10:00:00.000")}};
  GroupStudent b, c, d;
  b.id = QStringLiteral("b");
  c.id = QStringLiteral("c");
  d.id = QStringLiteral("d");
  TeacherGroup g;
  g.students = {earlier, b, c, d};
  const QString when = QStringLiteral("2026-12-16T09:30:00.250");

  // Scores belong to students by position: "7" goes to a, the blank to b, "8,5" to c and "25" to
  // d. The title and the maximum are trimmed, giving "Unit 3" and 20.
  const TeacherGroup saved = AddGradeDialog::withRecordedGrades(
      g, QStringLiteral("  Unit 3  "), QStringLiteral(" 20 "),
      {QStringLiteral("7"), QString(), QStringLiteral("8,5"), QStringLiteral("25")}, when);
  ASSERT_EQ(saved.students[0].grades.size(), 2);
  EXPECT_EQ(saved.students[0].grades[0], earlier.grades[0]) << "earlier entries stay first";
  EXPECT_EQ(saved.students[0].grades[1], (StudentGradeEntry{QStringLiteral("Unit 3"), 7, 20, when}));
  EXPECT_TRUE(saved.students[1].grades.isEmpty()) << "a blank score adds nothing";
  EXPECT_TRUE(saved.students[2].grades.isEmpty()) << "a decimal comma cannot be read";
  // value(0) yields a default entry when the list is empty, so a missing grade fails the
  // comparison instead of reading past the end. 25 of 20 would be 125 percent; the stored score
  // stays 25 and only the percentage is capped at 100.
  EXPECT_EQ(saved.students[3].grades.value(0).score, 25) << "a score over the maximum is stored as typed";
  EXPECT_EQ(saved.students[3].grades.value(0).percent(), 100);

  // A blank title and an unreadable maximum fall back to the default title and to 10. The list
  // holds two scores for four students, so a list shorter than the group has to be accepted.
  const TeacherGroup defaults = AddGradeDialog::withRecordedGrades(g, QStringLiteral("  "), QStringLiteral("ten"),
                                                                   {QString(), QStringLiteral("4")}, when);
  EXPECT_EQ(defaults.students[1].grades.value(0), (StudentGradeEntry{QStringLiteral(u"تقييم"), 4, 10, when}));
  // Zero is a readable maximum, so the default of 10 does not replace it. percent() then has to
  // answer 0 instead of dividing by zero.
  const TeacherGroup zero = AddGradeDialog::withRecordedGrades(g, QStringLiteral("x"), QStringLiteral("0"),
                                                               {QString(), QStringLiteral("4")}, when);
  EXPECT_EQ(zero.students[1].grades.value(0).maxScore, 0);
  EXPECT_EQ(zero.students[1].grades.value(0).percent(), 0);
}

namespace {
// A badge as it reads in the sheet's Arabic line, left to right: the part before the whole.
QString seen(const QString &badge) { return visual_order::ofLine(badge, Qt::RightToLeft, visual_order::mixedFont()); }
}  // namespace

// Percentages are rounded and capped: 2 of 3 is 66.7 and shows 67%, 12 of 10 shows 100%, and a
// maximum of 0 shows 0%. Scores keep at most one decimal, so 9.25 reads 9.3, and whole numbers
// show none. The date is the part of the stored text before the time; a shorter or empty text is
// shown as it is.
TEST(GradeHistoryTexts, BadgesAndDates) {
  const struct {
    StudentGradeEntry entry;
    QString badge;  // as it reads in the Arabic sheet, left to right
    QString date;
  } cases[] = {
      {{QStringLiteral("t"), 7, 10, QStringLiteral("2026-12-16T09:30:00.250")},
       QStringLiteral("(70%) 7 / 10"),
       QStringLiteral("2026-12-16")},
      {{QStringLiteral("t"), 8.5, 10, QStringLiteral("2026-12")},
       QStringLiteral("(85%) 8.5 / 10"),
       QStringLiteral("2026-12")},
      {{QStringLiteral("t"), 12, 10, QString()}, QStringLiteral("(100%) 12 / 10"), QString()},
      {{QStringLiteral("t"), 2, 3, QString()}, QStringLiteral("(67%) 2 / 3"), QString()},
      {{QStringLiteral("t"), 4, 0, QString()}, QStringLiteral("(0%) 4 / 0"), QString()},
      {{QStringLiteral("t"), 9.25, 12.5, QString()}, QStringLiteral("(74%) 9.3 / 12.5"), QString()},
  };
  for (const auto &c : cases) {
    // Compared after laying the text out, because numbers and signs in a right-to-left line can
    // appear in another order than they are stored.
    EXPECT_EQ(seen(StudentGradesHistorySheet::badgeText(c.entry)), c.badge);
    EXPECT_EQ(StudentGradesHistorySheet::dateText(c.entry), c.date);
  }
}

class GradeDialogs : public SheetsTest {};

TEST_F(GradeDialogs, SavingRecordsTheTypedScoresWithOneDateAndCancelRecordsNothing) {
  // The milliseconds are set too, since the stored date text carries them: 09:30:00.250.
  Clock::setFixedNowForTesting(QDateTime(QDate(2026, 12, 16), QTime(9, 30, 0, 250)));
  const TeacherGroup g = group({student(QStringLiteral("a"), QStringLiteral(u"أمل")),
                                student(QStringLiteral("b"), QStringLiteral(u"باسم")),
                                student(QStringLiteral("c"), QStringLiteral(u"جنى"))});
  auto task = AddGradeDialog::open(context(), g);
  QDialog *dialog = openDialog("addGradeDialog");
  ASSERT_NE(dialog, nullptr);
  // The title and the maximum are filled in beforehand; the test leaves both alone and finds them
  // in the saved entry.
  EXPECT_EQ(part<QLineEdit>(dialog, "gradeTitle")->text(), QStringLiteral(u"تقييم الوحدة"));
  EXPECT_EQ(part<QLineEdit>(dialog, "gradeMax")->text(), QStringLiteral("10"));
  // The score fields share one object name, so they are told apart by their order. The accessible
  // name checked below ties a row to its student.
  const QList<QLineEdit *> scores = dialog->findChildren<QLineEdit *>(QStringLiteral("gradeScore"));
  ASSERT_EQ(scores.size(), 3);
  EXPECT_EQ(scores[1]->accessibleName(), QStringLiteral(u"باسم")) << "rows in stored order";
  // The middle field stays blank, so the second student must end up without an entry while the
  // third still gets his own score.
  scores[0]->setText(QStringLiteral("7"));
  scores[2]->setText(QStringLiteral("8.5"));
  click(dialog, "gradeSave");
  ASSERT_TRUE(settles(task));
  const auto saved = runTask(std::move(task));
  ASSERT_TRUE(saved);
  const StudentGradeEntry expected{QStringLiteral(u"تقييم الوحدة"), 7, 10, QStringLiteral("2026-12-16T09:30:00.250")};
  EXPECT_EQ(saved->students[0].grades, QList<StudentGradeEntry>{expected});
  EXPECT_TRUE(saved->students[1].grades.isEmpty());
  // Both recorded entries carry the same date text, as one save stamps one time.
  EXPECT_EQ(saved->students[2].grades.value(0).dateIso, expected.dateIso);

  auto cancelled = AddGradeDialog::open(context(), g);
  dialog = openDialog("addGradeDialog");
  // A score is typed first, so the empty result is due to cancelling and not to blank fields.
  dialog->findChildren<QLineEdit *>(QStringLiteral("gradeScore"))[0]->setText(QStringLiteral("9"));
  click(dialog, "gradeCancel");
  ASSERT_TRUE(settles(cancelled));
  EXPECT_EQ(runTask(std::move(cancelled)), std::nullopt);

  // Nothing is clicked here: the task has to end by itself, because there are no rows to fill in.
  auto empty = AddGradeDialog::open(context(), group({}));
  ASSERT_TRUE(settles(empty));
  EXPECT_EQ(runTask(std::move(empty)), std::nullopt) << "a group without students opens no dialog";
}

// A score the fields cannot take keeps the dialog open with the reason under it: nothing typed is
// dropped without a word.
TEST_F(GradeDialogs, AScoreThatIsNoScoreKeepsTheDialogOpenWithTheReason) {
  const TeacherGroup g = group(
      {student(QStringLiteral("a"), QStringLiteral(u"أمل")), student(QStringLiteral("b"), QStringLiteral(u"باسم"))});
  auto task = AddGradeDialog::open(context(), g);
  QDialog *dialog = openDialog("addGradeDialog");
  ASSERT_NE(dialog, nullptr);
  const QList<QLineEdit *> scores = dialog->findChildren<QLineEdit *>(QStringLiteral("gradeScore"));
  // An Arabic-Indic nine, which is valid, so the only refusal expected is the one for the second
  // student.
  scores[0]->setText(QStringLiteral(u"٩"));
  scores[1]->setText(QStringLiteral("-5"));
  click(dialog, "gradeSave");
  // Lets the click take effect without waiting for the task, which must stay pending.
  runQueuedWork();
  EXPECT_FALSE(task.isReady()) << "the dialog stays open";
  QStringList shown;
  // Looks through all number fields of the dialog, so a refusal shown under a wrong field would
  // add an entry and fail the comparison. The message names the student and quotes the typed text.
  for (NumberField *field : dialog->findChildren<NumberField *>())
    if (!field->shownRefusal().isEmpty()) shown << field->shownRefusal();
  EXPECT_EQ(shown, QStringList{QStringLiteral(u"درجة باسم: لا يُقبل رقم سالب، و«-5» سالب.")});
  // Digits only, but far too large: refused by size and not by form.
  scores[1]->setText(QStringLiteral("99999999999999999999"));
  click(dialog, "gradeSave");
  runQueuedWork();
  EXPECT_FALSE(task.isReady());
  // Correcting the one field is enough. The first score has stayed in the dialog through both
  // refusals and is saved as 9.
  scores[1]->setText(QStringLiteral("6.5"));
  click(dialog, "gradeSave");
  ASSERT_TRUE(settles(task));
  const auto saved = runTask(std::move(task));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->students[0].grades.value(0).score, 9);
  EXPECT_EQ(saved->students[1].grades.value(0).score, 6.5);
}

TEST_F(GradeDialogs, HistoryShowsTheNewestFirstWithTheAverage) {
  GroupStudent s = student(QStringLiteral("a"), QStringLiteral(u"أمل"));
  // The entry recorded first has the later date, so sorting by date and reversing the recorded
  // order give different results.
  s.grades = {StudentGradeEntry{QStringLiteral("first"), 7, 10, QStringLiteral("2026-12-20T10:00:00.000")},
              StudentGradeEntry{QStringLiteral("second"), 8.5, 10, QStringLiteral("2026-12-01T10:00:00.000")}};
  auto task = StudentGradesHistorySheet::show(context(), group({s}), s);
  QWidget *sheet = openSheet("gradesHistorySheet");
  ASSERT_NE(sheet, nullptr);
  // The average of 70 and 85 is 77.5, shown rounded up as 78.
  EXPECT_EQ(part<QLabel>(sheet, "gradesAverage")->text(), QStringLiteral(u"المتوسط 78%"));
  QStringList rows;
  for (QLabel *title : sheet->findChildren<QLabel *>(QStringLiteral("gradeEntryTitle"))) rows << title->text();
  EXPECT_EQ(rows, (QStringList{"second", "first"})) << "recording order, not dates, decides";
  QStringList badges;
  for (QLabel *badge : sheet->findChildren<QLabel *>(QStringLiteral("gradeEntryBadge"))) badges << seen(badge->text());
  // Badges follow the same newest-first order as the titles, so each score stays with its own
  // entry.
  EXPECT_EQ(badges, (QStringList{"(85%) 8.5 / 10", "(70%) 7 / 10"}));
  SnackBar::hide();
  QTest::keyClick(sheet, Qt::Key_Escape);
  ASSERT_TRUE(settles(task));
  // Closing the sheet with Escape changes no grades, so no group comes back.
  EXPECT_EQ(runTask(std::move(task)), std::nullopt);
}

// Follows one task across two windows: the sheet opens the grade dialog, and the group saved there
// becomes the result of the sheet's own task.
TEST_F(GradeDialogs, AStudentWithoutGradesIsOfferedTheGroupsGradeDialog) {
  const GroupStudent s = student(QStringLiteral("a"), QStringLiteral(u"أمل"));
  auto task = StudentGradesHistorySheet::show(context(), group({s}), s);
  QWidget *sheet = openSheet("gradesHistorySheet");
  ASSERT_NE(sheet, nullptr);
  // Without grades the average reads 0%, and a separate text says that nothing has been recorded.
  EXPECT_EQ(part<QLabel>(sheet, "gradesAverage")->text(), QStringLiteral(u"المتوسط 0%"));
  EXPECT_EQ(part<QLabel>(sheet, "gradesEmpty")->text(), QStringLiteral(u"لم يتم رصد درجات لهذا الطالب بعد."));
  click(sheet, "gradesOpenDialog");
  QDialog *dialog = openDialog("addGradeDialog");
  ASSERT_NE(dialog, nullptr);
  dialog->findChildren<QLineEdit *>(QStringLiteral("gradeScore"))[0]->setText(QStringLiteral("6"));
  click(dialog, "gradeSave");
  ASSERT_TRUE(settles(task));
  const auto graded = runTask(std::move(task));
  ASSERT_TRUE(graded) << "the group the grade dialog made comes back";
  EXPECT_EQ(graded->students[0].grades.value(0).score, 6);
}

}  // namespace
