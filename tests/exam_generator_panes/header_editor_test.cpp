// The inline header editor: switches and chips show or hide items on the paper, typing writes
// the exam's texts, branding typing is saved, and the editor follows the page in place.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "exam_generator/controllable_header_row.h"
#include "exam_generator/header_items.h"
#include "exam_generator/header_metadata_editor.h"
#include "pane_fixture.h"
#include "platform/core/preferences.h"
#include "platform/ui/number_field.h"

using namespace exam_generator;

namespace {
class HeaderEditorTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    editor_ = buildHeaderAndMetadataEditor(*page_, nullptr);
    showInWindow(editor_);
  }

  ControllableHeaderRow *row(const char *name) const {
    return editor_->findChild<ControllableHeaderRow *>(QString::fromLatin1(name) + QStringLiteral("Row"));
  }
  QPushButton *chip(const char *name) const {
    return editor_->findChild<QPushButton *>(QString::fromLatin1(name) + QStringLiteral("Chip"));
  }
  QLineEdit *optionalField(const char *name) const {
    auto *field = editor_->findChild<EnglishTextField *>(QString::fromLatin1(name) + QStringLiteral("Field"));
    return field ? field->edit() : nullptr;
  }
  static void typeInto(QLineEdit *edit, const QString &text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
  }

  QWidget *editor_ = nullptr;
};

const char *const kBrandingKeys[] = {"vespra_exam_teacher_name", "vespra_exam_school_name", "vespra_exam_teacher_phone",
                                     "vespra_exam_footer_msg"};
}  // namespace

TEST_F(HeaderEditorTest, ClearingABoxHidesTheItemButKeepsItsText) {
  const struct {
    const char *row;
    HeaderItem item;
  } rows[] = {{"grade", HeaderItem::grade}, {"unit", HeaderItem::unit},       {"term", HeaderItem::term},
              {"marks", HeaderItem::marks}, {"teacher", HeaderItem::teacher}, {"phone", HeaderItem::phone}};
  page_->setText(ExamPageText::teacherName, QStringLiteral("Mr. Adam"));
  page_->setText(ExamPageText::teacherPhone, QStringLiteral("0100"));
  page_->markExamChanged();
  for (const auto &r : rows) {
    ControllableHeaderRow *w = row(r.row);
    ASSERT_NE(w, nullptr) << r.row;
    const HeaderItemFields &f = headerItemFields(r.item);
    const QString text = w->field()->edit()->text();
    EXPECT_FALSE(text.isEmpty()) << r.row;
    const int revision = page_->revision();

    QTest::mouseClick(w->box(), Qt::LeftButton);
    EXPECT_FALSE(page_->headerVisibility().*f.shown) << r.row;
    EXPECT_FALSE(page_->exam()->visibility.*f.shown) << r.row;
    EXPECT_FALSE(w->field()->edit()->isEnabled()) << r.row;
    EXPECT_EQ(w->field()->edit()->text(), text) << r.row;
    EXPECT_EQ(page_->revision(), revision + 1) << r.row;

    QTest::mouseClick(w->box(), Qt::LeftButton);
    EXPECT_TRUE(page_->exam()->visibility.*f.shown) << r.row;
    EXPECT_TRUE(w->field()->edit()->isEnabled()) << r.row;
    EXPECT_EQ(w->field()->edit()->text(), text) << r.row;
  }
}

TEST_F(HeaderEditorTest, ChipsSwitchTheFooterAndOptionalItems) {
  EXPECT_TRUE(chip("teacherInFooter")->isChecked());
  QTest::mouseClick(chip("teacherInFooter"), Qt::LeftButton);
  EXPECT_FALSE(page_->headerVisibility().showTeacherInFooter);
  EXPECT_FALSE(page_->exam()->visibility.showTeacherInFooter);

  // The optional fields show only while their chip is on.
  EXPECT_FALSE(optionalField("school")->isVisible());
  EXPECT_FALSE(optionalField("footerMessage")->isVisible());
  QTest::mouseClick(chip("school"), Qt::LeftButton);
  EXPECT_TRUE(page_->exam()->visibility.showSchoolName);
  EXPECT_TRUE(optionalField("school")->isVisible());
  EXPECT_FALSE(optionalField("footerMessage")->isVisible());
  QTest::mouseClick(chip("footerMessage"), Qt::LeftButton);
  EXPECT_TRUE(page_->exam()->visibility.showFooterMessage);
  EXPECT_TRUE(optionalField("footerMessage")->isVisible());
  QTest::mouseClick(chip("school"), Qt::LeftButton);
  EXPECT_FALSE(page_->headerVisibility().showSchoolName);
  EXPECT_FALSE(optionalField("school")->isVisible());
}

TEST_F(HeaderEditorTest, TypingTheGradeHeaderWritesTheExamAndKeepsTheCursor) {
  QLineEdit *grade = row("grade")->field()->edit();
  typeInto(grade, QStringLiteral("Grade Six  "));
  EXPECT_EQ(page_->exam()->gradeHeaderEn, QStringLiteral("Grade Six  ")) << "stored as typed";
  EXPECT_EQ(page_->text(ExamPageText::gradeHeader), QStringLiteral("Grade Six  "));
  EXPECT_TRUE(grade->hasFocus()) << "the editor refreshed in place";
  EXPECT_EQ(grade->cursorPosition(), grade->text().size());
  grade->setCursorPosition(5);
  QTest::keyClicks(grade, QStringLiteral("X"));
  EXPECT_EQ(page_->exam()->gradeHeaderEn, QStringLiteral("GradeX Six  "));
  EXPECT_EQ(grade->cursorPosition(), 6);
  for (const char *key : kBrandingKeys) EXPECT_FALSE(Preferences::containsKey(QString::fromLatin1(key))) << key;
}

TEST_F(HeaderEditorTest, OtherTextsLandInTheirExamFields) {
  typeInto(row("unit")->field()->edit(), QStringLiteral("Unit 2: Water"));
  typeInto(row("term")->field()->edit(), QStringLiteral("Second Term"));
  EXPECT_EQ(page_->exam()->unitTitle, QStringLiteral("Unit 2: Water"));
  EXPECT_EQ(page_->exam()->termHeaderEn, QStringLiteral("Second Term"));
}

// Any whole number becomes the total as typed, zero and negatives too; a text that is no whole
// number leaves the total and says why.
TEST_F(HeaderEditorTest, MarksLandOnlyWhenTheFieldTakesThemAndARefusalSaysWhy) {
  const struct {
    const char *typed;
    int total;
    const char *said;  // a word of the sentence under the field; empty when none shows
  } cases[] = {{"45", 45, ""},          {" 0 ", 0, ""}, {"-3", -3, ""},
               {"abc", -3, "ليس رقماً"}, {"", -3, ""},   {"+7", 7, ""},
               {"1500", 1500, ""},      {"30", 30, ""}, {"99999999999", 999999999, "أكبر"},
               {"12.5", 12, "كسر"}};
  // Typed key by key, each prefix the field takes lands ("999999999" on the way to a number
  // past what the exam holds).
  QLineEdit *marks = row("marks")->field()->edit();
  auto *field = qobject_cast<NumberField *>(marks->parentWidget());
  ASSERT_NE(field, nullptr) << "the total marks are checked as a number where they are typed";
  for (const auto &c : cases) {
    typeInto(marks, QString::fromUtf8(c.typed));
    EXPECT_EQ(page_->exam()->totalMarks, c.total) << c.typed;
    EXPECT_EQ(marks->text(), QString::fromUtf8(c.typed)) << "the field keeps what was typed";
    if (*c.said)
      EXPECT_TRUE(field->shownRefusal().contains(QString::fromUtf8(c.said))) << c.typed;
    else
      EXPECT_TRUE(field->shownRefusal().isEmpty()) << c.typed;
  }
}

TEST_F(HeaderEditorTest, BrandingTypingSavesAllFourTexts) {
  QTest::mouseClick(chip("school"), Qt::LeftButton);
  QTest::mouseClick(chip("footerMessage"), Qt::LeftButton);
  const struct {
    QLineEdit *edit;
    QString EditableExamState::*examText;
    const char *typed;
  } fields[] = {
      {row("teacher")->field()->edit(), &EditableExamState::teacherName, "Mrs. Salma "},
      {row("phone")->field()->edit(), &EditableExamState::teacherPhone, " 0100-222"},
      {optionalField("school"), &EditableExamState::schoolName, "Nile School"},
      {optionalField("footerMessage"), &EditableExamState::footerMessage, "Good luck!"},
  };
  for (const auto &f : fields) {
    typeInto(f.edit, QString::fromLatin1(f.typed));
    EXPECT_EQ((*page_->exam()).*f.examText, QString::fromLatin1(f.typed)) << f.typed;
  }
  const QString stored[] = {QStringLiteral("Mrs. Salma"), QStringLiteral("Nile School"), QStringLiteral("0100-222"),
                            QStringLiteral("Good luck!")};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Preferences::getString(QString::fromLatin1(kBrandingKeys[i])), stored[i]);
}

TEST_F(HeaderEditorTest, FollowsChangesMadeElsewhere) {
  ExamHeaderVisibility visibility = page_->headerVisibility();
  visibility.showTerm = false;
  visibility.showFooterMessage = true;
  page_->setHeaderVisibility(visibility);
  page_->setText(ExamPageText::gradeHeader, QStringLiteral("3rd Preparatory (English 9)"));
  page_->setText(ExamPageText::footerMessage, QStringLiteral("See you"));
  page_->markExamChanged();
  EXPECT_EQ(row("grade")->field()->edit()->text(), QStringLiteral("3rd Preparatory (English 9)"));
  EXPECT_FALSE(row("term")->box()->isChecked());
  EXPECT_FALSE(row("term")->field()->edit()->isEnabled());
  EXPECT_TRUE(chip("footerMessage")->isChecked());
  EXPECT_TRUE(optionalField("footerMessage")->isVisible());
  EXPECT_EQ(optionalField("footerMessage")->text(), QStringLiteral("See you"));
}
