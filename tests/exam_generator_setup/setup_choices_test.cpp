// School type and books, difficulty, model letter, the branding card and the bottom bar.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "exam_generator/editor_sections.h"
#include "exam_generator/branding_section.h"
#include "exam_generator/setup_step_rules.h"
#include "exam_generator/setup_template_card.h"
#include "platform/ui/elided_label.h"
#include "exam_generator_setup/setup_step_test.h"

TEST_F(SetupStepTest, TheLanguageSchoolShowsItsBooksAndRebuildsTheExam) {
  SetupAndBrandingStep *step = open();
  SetupScopeCard *card = step->scopeCard();
  EXPECT_FALSE(card->seriesBox()->isVisible());
  int revision = page_->revision();
  tap(card->schoolTypeChips(), 1);
  EXPECT_EQ(page_->schoolType(), SchoolType::language);
  EXPECT_TRUE(page_->exam()->isAdvancedLevel);
  EXPECT_GT(page_->revision(), revision);
  EXPECT_TRUE(card->seriesBox()->isVisible());
  EXPECT_TRUE(card->novelField()->isVisible());
  EXPECT_EQ(card->seriesBox()->count(), 6);
  EXPECT_EQ(card->seriesBox()->currentData().toString(), QStringLiteral("Upstream / Aim High"));

  revision = page_->revision();
  tap(card->schoolTypeChips(), 1);
  EXPECT_EQ(page_->revision(), revision) << "the selected chip changes nothing";

  // Typing the novel changes the exam's text on each key, keeps hand edits and the focus.
  page_->editExamQuietly([&](EditableExamState &exam) { exam.question(1).title = QStringLiteral("edited by hand"); });
  card->novelField()->setFocus();
  QTest::keyClicks(card->novelField(), QStringLiteral("Macbeth"));
  EXPECT_EQ(page_->advancedNovelName(), QStringLiteral("Macbeth"));
  EXPECT_EQ(page_->exam()->advancedNovelName, QStringLiteral("Macbeth"));
  EXPECT_EQ(page_->revision(), revision + 7);
  EXPECT_EQ(page_->exam()->question(1).title, QStringLiteral("edited by hand"));
  EXPECT_TRUE(card->novelField()->hasFocus());
  EXPECT_EQ(card->novelField()->text(), QStringLiteral("Macbeth"));

  // A series is a rebuild.
  const int closeUp = card->seriesBox()->findData(QStringLiteral("Close-Up"));
  ASSERT_GE(closeUp, 0);
  emit card->seriesBox()->activated(closeUp);
  EXPECT_EQ(page_->advancedBookName(), QStringLiteral("Close-Up"));
  EXPECT_NE(page_->exam()->question(1).title, QStringLiteral("edited by hand"));

  // An unknown series shows the default while the page keeps its value.
  page_->chooseAdvancedBook(QStringLiteral("Old Series"));
  EXPECT_EQ(card->seriesBox()->currentData().toString(), QStringLiteral("Upstream / Aim High"));
  EXPECT_EQ(page_->advancedBookName(), QStringLiteral("Old Series"));

  tap(card->schoolTypeChips(), 0);
  EXPECT_EQ(page_->schoolType(), SchoolType::government);
  EXPECT_FALSE(page_->exam()->isAdvancedLevel);
  EXPECT_FALSE(card->seriesBox()->isVisible());
}

TEST_F(SetupStepTest, DifficultyAndModelRepickTheItemsAndKeepTheRest) {
  SetupAndBrandingStep *step = open();
  SetupScopeCard *card = step->scopeCard();
  EXPECT_EQ(card->difficultyChips()->selectedIndex(), 1);
  int revision = page_->revision();
  tap(card->difficultyChips(), 1);
  EXPECT_EQ(page_->revision(), revision);
  tap(card->difficultyChips(), 2);
  EXPECT_EQ(page_->difficultyProfile(), ExamDifficultyProfile::challenge);
  EXPECT_EQ(page_->exam()->difficultyProfile, ExamDifficultyProfile::challenge);
  EXPECT_EQ(page_->revision(), revision + 1);

  const QStringList labels = {QStringLiteral(u"Model B (بديل)"), QStringLiteral(u"Model C (بديل)"),
                              QStringLiteral(u"Model D (بديل)"), QStringLiteral(u"Model A (أساسي)")};
  EXPECT_EQ(card->modelButton()->text(), QStringLiteral(u"Model A (أساسي)"));
  for (const QString &label : labels) {
    QTest::mouseClick(card->modelButton(), Qt::LeftButton);
    EXPECT_EQ(card->modelButton()->text(), label);
    EXPECT_EQ(page_->exam()->modelLetter, page_->modelLetter());
    EXPECT_EQ(card->modelButton()->styleSheet().isEmpty(), page_->modelLetter() == QLatin1String("A")) << "amber off A";
  }
  EXPECT_EQ(page_->difficultyProfile(), ExamDifficultyProfile::challenge);
  EXPECT_EQ(exam_generator::nextModelLetter(QStringLiteral("Z")), QStringLiteral("A"));
}

TEST_F(SetupStepTest, TheTemplateAndBrandingCardsSummariseAndTheBarMovesOn) {
  SetupAndBrandingStep *step = open();
  EXPECT_EQ(step->templateCard()->title()->text(),
            QStringLiteral(u"2. القالب والخط: القالب العصري الحديث (Modern Executive)"));
  EXPECT_TRUE(step->templateCard()->subtitle()->fullText().startsWith(QStringLiteral(u"حجم الخط: 102% • تصميم عصري")));

  BrandingSection *branding = step->brandingSection();
  page_->editExam([&](EditableExamState &exam) { exam.teacherName = QStringLiteral("   "); });
  EXPECT_EQ(branding->summary()->fullText(), QStringLiteral(u"المعلم: غير محدد • الدرجة: 30M • First Term 2026/2027"));
  page_->editExam([&](EditableExamState &exam) { exam.teacherName = QStringLiteral(" Mona "); });
  EXPECT_TRUE(branding->summary()->fullText().startsWith(QStringLiteral(u"المعلم: Mona • ")));

  EXPECT_EQ(branding->toggleButton()->text(), QStringLiteral(u"تعديل ▾"));
  EXPECT_EQ(branding->editor(), nullptr);
  QTest::mouseClick(branding->toggleButton(), Qt::LeftButton);
  EXPECT_TRUE(page_->brandingExpanded());
  EXPECT_EQ(branding->toggleButton()->text(), QStringLiteral(u"إخفاء ▴"));
  ASSERT_NE(branding->editor(), nullptr);
  EXPECT_TRUE(branding->editor()->isVisible());
  QTest::mouseClick(branding->headerRow(), Qt::LeftButton, {}, QPoint(20, 10));
  EXPECT_FALSE(page_->brandingExpanded());
  EXPECT_FALSE(branding->editor()->isVisible());

  const int revision = page_->revision();
  // After a change the button counts the exam's own question sections.
  EXPECT_EQ(step->questionsButton()->text(),
            QStringLiteral(u"الأسئلة (%1) ←").arg(exam_generator::questionSectionCount(*page_)));
  QTest::mouseClick(step->questionsButton(), Qt::LeftButton);
  EXPECT_EQ(page_->currentStep(), 1);
  EXPECT_EQ(page_->selectedSectionIdx(), 1);
  page_->settleSelectedSection(4);
  QTest::mouseClick(step->questionsButton(), Qt::LeftButton);
  EXPECT_EQ(page_->selectedSectionIdx(), 4);
  QTest::mouseClick(step->previewButton(), Qt::LeftButton);
  EXPECT_EQ(page_->currentStep(), 2);
  EXPECT_EQ(page_->revision(), revision) << "moving between steps leaves the exam alone";
}
