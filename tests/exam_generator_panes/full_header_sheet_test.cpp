// The full header sheet: it works on copies, so only its save button changes the exam, and the
// save stores every text trimmed, also those of fields it did not show.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "exam_generator/controllable_header_row.h"
#include "exam_generator/full_header_sheet.h"
#include "exam_generator/header_metadata_editor.h"
#include "pane_fixture.h"
#include "platform/core/preferences.h"
#include "platform/ui/toggle_switch.h"
#include "support/waits.h"

using namespace exam_generator;

namespace {
class FullHeaderSheetTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    editor_ = buildHeaderAndMetadataEditor(*page_, nullptr);
    showInWindow(editor_, 760, 900);
  }

  FullHeaderSheet *open() {
    QTest::mouseClick(editor_->findChild<QPushButton *>(QStringLiteral("advancedHeaderButton")), Qt::LeftButton);
    settleUi();
    return window_->findChild<FullHeaderSheet *>();
  }
  static QCheckBox *toggle(FullHeaderSheet *sheet, const QString &label) {
    for (QCheckBox *box : sheet->findChildren<QCheckBox *>()) {
      if (box->text() == label) return box;
    }
    return nullptr;
  }
  static QLineEdit *field(FullHeaderSheet *sheet, const QString &label) {
    for (EnglishTextField *f : sheet->findChildren<EnglishTextField *>()) {
      if (f->edit()->accessibleName() == label) return f->edit();
    }
    return nullptr;
  }
  bool closed() {
    return eventually([&] { return window_->findChild<FullHeaderSheet *>() == nullptr; });
  }

  QWidget *editor_ = nullptr;
};
}  // namespace

TEST_F(FullHeaderSheetTest, ClosingWithoutSavingChangesNothing) {
  const EditableExamState before = *page_->exam();
  FullHeaderSheet *sheet = open();
  ASSERT_NE(sheet, nullptr);
  QTest::mouseClick(toggle(sheet, QStringLiteral(u"إظهار الصف الدراسي (Grade:)")), Qt::LeftButton);
  QTest::keyClicks(field(sheet, QStringLiteral("Unit Title (English Only)")), QStringLiteral(" more"));
  QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("closeFullHeaderButton")), Qt::LeftButton);
  ASSERT_TRUE(closed());
  EXPECT_EQ(*page_->exam(), before);
  EXPECT_TRUE(page_->headerVisibility().showGrade);
  EXPECT_EQ(page_->revision(), 0);
}

TEST_F(FullHeaderSheetTest, SwitchesShowTheirFieldsAndTheTeacherFieldAlways) {
  page_->setHeaderShown(&ExamHeaderVisibility::showTeacher, false);
  FullHeaderSheet *sheet = open();
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(field(sheet, QStringLiteral("Teacher Name (English)"))->isVisible());
  for (QCheckBox *box : sheet->findChildren<QCheckBox *>())
    EXPECT_TRUE(qobject_cast<ToggleSwitch *>(box)) << "the kit's switch: " << box->text().toStdString();
  QLineEdit *school = field(sheet, QStringLiteral("School Name (Optional)"));
  EXPECT_FALSE(school->isVisible());
  QTest::mouseClick(toggle(sheet, QStringLiteral(u"إضافة اسم المدرسة / المؤسسة (اختياري)")), Qt::LeftButton);
  EXPECT_TRUE(school->isVisible());
  EXPECT_FALSE(page_->headerVisibility().showSchoolName) << "the sheet's own flag only";
  QLineEdit *phone = field(sheet, QStringLiteral("Phone Number (Right Footer)"));
  EXPECT_TRUE(phone->isVisible());
  QTest::mouseClick(toggle(sheet, QStringLiteral(u"إظهار رقم الهاتف ناحية اليمين في الفوتر")), Qt::LeftButton);
  EXPECT_FALSE(phone->isVisible());
}

TEST_F(FullHeaderSheetTest, SaveWritesTrimmedTextsSwitchesAndBranding) {
  page_->setText(ExamPageText::footerMessage, QStringLiteral("old"));
  page_->editExamQuietly([](EditableExamState &exam) { exam.footerMessage = QStringLiteral("  Best wishes  "); });
  FullHeaderSheet *sheet = open();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(field(sheet, QStringLiteral("Total Marks"))->text(), QStringLiteral("30")) << "copied from the exam";
  EXPECT_EQ(field(sheet, QStringLiteral("Footer Message (Optional)"))->text(), QStringLiteral("  Best wishes  "));

  auto retype = [&](const QString &label, const QString &text) {
    QLineEdit *edit = field(sheet, label);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
  };
  retype(QStringLiteral("Grade (English)"), QStringLiteral("  Grade 6  "));
  retype(QStringLiteral("Teacher Name (English)"), QStringLiteral(" Mr. Omar "));
  retype(QStringLiteral("Total Marks"), QStringLiteral(" 40 "));
  QTest::mouseClick(toggle(sheet, QStringLiteral(u"إظهار الفصل الدراسي (Term:)")), Qt::LeftButton);
  QTest::mouseClick(toggle(sheet, QStringLiteral(u"إضافة اسم المدرسة / المؤسسة (اختياري)")), Qt::LeftButton);
  retype(QStringLiteral("School Name (Optional)"), QStringLiteral(" Nile "));
  QTest::mouseClick(toggle(sheet, QStringLiteral(u"إضافة اسم المدرسة / المؤسسة (اختياري)")), Qt::LeftButton);
  QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("saveFullHeaderButton")), Qt::LeftButton);
  ASSERT_TRUE(closed());

  const EditableExamState &exam = *page_->exam();
  EXPECT_EQ(exam.gradeHeaderEn, QStringLiteral("Grade 6"));
  EXPECT_EQ(exam.teacherName, QStringLiteral("Mr. Omar"));
  EXPECT_EQ(exam.totalMarks, 40);
  EXPECT_EQ(exam.schoolName, QStringLiteral("Nile")) << "the text of a field hidden again is stored too";
  EXPECT_EQ(exam.footerMessage, QStringLiteral("Best wishes")) << "untouched texts are trimmed as well";
  EXPECT_FALSE(exam.visibility.showTerm);
  EXPECT_FALSE(page_->headerVisibility().showTerm);
  EXPECT_FALSE(exam.visibility.showSchoolName);
  EXPECT_EQ(page_->revision(), 1);

  // The page's fields, and so the inline editor, show what the exam now holds.
  EXPECT_EQ(page_->text(ExamPageText::gradeHeader), QStringLiteral("Grade 6"));
  EXPECT_EQ(page_->text(ExamPageText::totalMarks), QStringLiteral("40"));
  EXPECT_EQ(page_->text(ExamPageText::footerMessage), QStringLiteral("Best wishes"));
  auto *gradeRow = editor_->findChild<ControllableHeaderRow *>(QStringLiteral("gradeRow"));
  ASSERT_NE(gradeRow, nullptr);
  EXPECT_EQ(gradeRow->field()->edit()->text(), QStringLiteral("Grade 6"));

  EXPECT_EQ(Preferences::getString(QStringLiteral("vespra_exam_teacher_name")), QStringLiteral("Mr. Omar"));
  EXPECT_EQ(Preferences::getString(QStringLiteral("vespra_exam_school_name")), QStringLiteral("Nile"));
  EXPECT_EQ(Preferences::getString(QStringLiteral("vespra_exam_footer_msg")), QStringLiteral("Best wishes"));
}

// The save takes a marks text that reads as a whole number as it is, zero and negatives too,
// and leaves the total alone for any other text while it saves the rest.
TEST_F(FullHeaderSheetTest, MarksThatAreNoWholeNumberKeepTheTotalAndTheRestIsSaved) {
  const struct {
    const char *typed;
    int total;
  } cases[] = {{"thirty", 30}, {"12.5", 30}, {"-5", -5}, {"0", 0}, {"1500", 1500}};
  for (const auto &c : cases) {
    page_->editExam([](EditableExamState &exam) { exam.totalMarks = 30; });
    FullHeaderSheet *sheet = open();
    ASSERT_NE(sheet, nullptr) << c.typed;
    QLineEdit *marks = field(sheet, QStringLiteral("Total Marks"));
    marks->selectAll();
    QTest::keyClicks(marks, QString::fromLatin1(c.typed));
    QLineEdit *term = field(sheet, QStringLiteral("Term (English)"));
    term->selectAll();
    QTest::keyClicks(term, QStringLiteral("Second Term ") + QString::fromLatin1(c.typed));
    QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("saveFullHeaderButton")), Qt::LeftButton);
    ASSERT_TRUE(closed()) << c.typed;
    EXPECT_EQ(page_->exam()->totalMarks, c.total) << c.typed;
    EXPECT_EQ(page_->text(ExamPageText::totalMarks), QString::number(c.total)) << c.typed;
    EXPECT_EQ(page_->exam()->termHeaderEn, QStringLiteral("Second Term ") + QString::fromLatin1(c.typed)) << c.typed;
  }
}
