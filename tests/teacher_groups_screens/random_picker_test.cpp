/*
 * Runs the random student picker from open to result and checks which student ends up with the
 * bonus point. The dialog tests start the task over the fixture's window, find the dialog by
 * object name, press its buttons, wait for the task to settle and only then take its result. That
 * result is either a changed copy of the group or nothing. The last test calls the point
 * arithmetic directly, without a window.
 */
#include <QLabel>

#include "platform/ui/elided_label.h"
#include "sheets_fixture.h"
#include "teacher_groups_screens/random_student_picker.h"

namespace {

class RandomPicker : public SheetsTest {};

TEST_F(RandomPicker, AGroupOfOneAlwaysShowsThatStudentAndThePointHasNoCap) {
  GroupStudent s = student(QStringLiteral("a"), QStringLiteral(u"أمل"));
  s.bonusPoints = 9999;
  auto task = RandomStudentPicker::open(context(), group({s}));
  QDialog *dialog = openDialog("randomStudentPicker");
  ASSERT_NE(dialog, nullptr);
  // With a single candidate, a redraw has to land on the same student, so the name is checked
  // before each of the five presses.
  for (int draw = 0; draw < 5; ++draw) {
    EXPECT_EQ(part<ElidedLabel>(dialog, "pickedName")->fullText(), QStringLiteral(u"أمل"));
    click(dialog, "pickAgain");
  }
  EXPECT_EQ(part<QLabel>(dialog, "pickedPoints")->text(), QStringLiteral(u"نقاط المشاركة: 9999"));
  click(dialog, "pickAwardPoint");
  ASSERT_TRUE(settles(task));
  const auto awarded = runTask(std::move(task));
  ASSERT_TRUE(awarded);
  // 9999 plus the one awarded point gives 10000, so the value is neither clamped nor wrapped.
  EXPECT_EQ(awarded->students[0].bonusPoints, 10000);
}

TEST_F(RandomPicker, ThePointGoesToTheStudentShownAndCloseChangesNothing) {
  const TeacherGroup g = group({student(QStringLiteral("a"), QStringLiteral(u"أمل")),
                                student(QStringLiteral("b"), QStringLiteral(u"باسم")),
                                student(QStringLiteral("c"), QStringLiteral(u"جنى"))});
  auto task = RandomStudentPicker::open(context(), g);
  QDialog *dialog = openDialog("randomStudentPicker");
  ASSERT_NE(dialog, nullptr);
  QSet<QString> seen;
  // Presses again only while fewer than three names were seen, so the dialog still shows the last
  // drawn name when the wait ends and it can be read below.
  ASSERT_TRUE(eventually([&] {
    seen << part<ElidedLabel>(dialog, "pickedName")->fullText();
    if (seen.size() < 3) click(dialog, "pickAgain");
    return seen.size() == 3;
  })) << "every student can be drawn";
  const QString shown = part<ElidedLabel>(dialog, "pickedName")->fullText();
  click(dialog, "pickAwardPoint");
  ASSERT_TRUE(settles(task));
  const auto awarded = runTask(std::move(task));
  ASSERT_TRUE(awarded);
  // The three names differ, so the name alone tells which student must hold the point.
  for (const GroupStudent &s : awarded->students)
    EXPECT_EQ(s.bonusPoints, s.name == shown ? 1 : 0) << s.name.toStdString();

  auto closed = RandomStudentPicker::open(context(), g);
  dialog = openDialog("randomStudentPicker");
  click(dialog, "pickClose");
  ASSERT_TRUE(settles(closed));
  EXPECT_EQ(runTask(std::move(closed)), std::nullopt);

  // No dialog is waited for here: an empty group ends the task by itself with no result.
  auto empty = RandomStudentPicker::open(context(), group({}));
  ASSERT_TRUE(settles(empty));
  EXPECT_EQ(runTask(std::move(empty)), std::nullopt);
}

TEST_F(RandomPicker, AVeryLongStoredNameShowsCutOnOneLineWithItsWholeTextAsTheTooltip) {
  const QString longName = QString(300, QChar(u'س')) + QStringLiteral(u" آخر");
  auto task = RandomStudentPicker::open(context(), group({student(QStringLiteral("st_a"), longName)}));
  QDialog *dialog = openDialog("randomStudentPicker");
  ASSERT_NE(dialog, nullptr);
  settleUi();
  auto *name = part<ElidedLabel>(dialog, "pickedName");
  EXPECT_EQ(name->fullText(), longName);
  // Cut with the font's ellipsis: "…", or "..." in a font without that mark.
  EXPECT_NE(name->text(), longName);
  EXPECT_TRUE(name->text().endsWith(QChar(u'…')) || name->text().endsWith(QStringLiteral("...")))
      << "cut to the width it has";
  EXPECT_LE(dialog->width(), context()->width()) << "the dialog does not grow past its window";
  EXPECT_TRUE(name->toolTip().contains(QString(80, QChar(u'س'))));
  click(dialog, "pickClose");
  ASSERT_TRUE(settles(task));
}

TEST(BonusPoint, AddsOneToTheStudentAtThePositionOnly) {
  TeacherGroup g;
  GroupStudent a, b;
  a.id = QStringLiteral("a");
  b.id = QStringLiteral("b");
  b.bonusPoints = 4;
  g.students = {a, b};
  // Position 1 is b, whose 4 points become 5. Positions 2 (one past the end) and -1 give the group
  // back unchanged.
  const TeacherGroup once = RandomStudentPicker::withBonusPoint(g, 1);
  EXPECT_EQ(once.students[0], a);
  EXPECT_EQ(once.students[1].bonusPoints, 5);
  EXPECT_EQ(RandomStudentPicker::withBonusPoint(g, 2), g);
  EXPECT_EQ(RandomStudentPicker::withBonusPoint(g, -1), g);
}

}  // namespace
