// The lesson plan sheet and the unit notebook, the flashcard pages, and the text runs the
// preparation PDFs share.
#include "classroom_prep/flashcards_pdf_builder.h"
#include "classroom_prep/lesson_plan_pdf_builder.h"
#include "classroom_prep/prep_pdf_editorial.h"
#include "pdf_readback.h"
#include "prep_fixture.h"

namespace {

class PrepPdfTest : public PrepTest {};

QList<LessonPlanModel> unitPlans(const QString &grade, int unit) {
  const UnitRevisionSheetModel sheet =
      runTask(UnitRevisionDataLoader::loadUnitSheet(grade, QStringLiteral("Mr. Test"), unit));
  QList<LessonPlanModel> plans;
  for (const CurriculumLesson &lesson : CurriculumMapService::lessonsFor(grade, unit))
    plans.append(LessonPlanModel::fromLesson(CurriculumMapService::gradeMapFor(grade),
                                             *CurriculumMapService::unitFor(grade, unit), lesson,
                                             AssessmentBookService::forLesson(true, sheet, grade, lesson.number, unit),
                                             sheet, {.teacherName = QStringLiteral("Ms. Layla")}));
  return plans;
}

TEST_F(PrepPdfTest, TheUnitNotebookHoldsEveryLessonFromItsOwnFirstPage) {
  const QList<LessonPlanModel> plans = unitPlans(QStringLiteral("prep1"), 2);
  ASSERT_GE(plans.size(), 3);
  auto one = readBack(runTask(LessonPlanPdfBuilder::buildPdfBytes(plans.first())));
  ASSERT_TRUE(one->ok);
  const int pagesPerPlan = one->doc.pageCount();
  auto notebook =
      readBack(runTask(LessonPlanPdfBuilder::buildUnitBatchPdfBytes(plans, QStringLiteral("Unit 2 - Notebook"))));
  ASSERT_TRUE(notebook->ok);
  const int total = notebook->doc.pageCount();
  EXPECT_GE(total, plans.size());
  int banners = 0;
  qsizetype next = 0;
  for (int page = 0; page < total; ++page) {
    const QString text = notebook->text(page);
    EXPECT_TRUE(text.contains(QStringLiteral("Page %1 / %2").arg(page + 1).arg(total))) << page;
    if (!text.contains(QStringLiteral("LESSON PREPARATION PLAN"))) continue;
    ++banners;
    // Each plan opens a page with its own banner, in the unit's order.
    ASSERT_LT(next, plans.size());
    EXPECT_TRUE(text.contains(QStringLiteral("Lesson %1:").arg(next + 1))) << page;
    ++next;
  }
  EXPECT_EQ(banners, plans.size());
  EXPECT_TRUE(one->text(pagesPerPlan - 1).contains(QStringLiteral("Page %1 / %1").arg(pagesPerPlan)));
}

TEST_F(PrepPdfTest, APlanOfArabicOnlyTextsPrintsTheEnglishFallbacks) {
  LessonPlanModel plan;
  plan.gradeTitle = QStringLiteral(u"الصف الثاني الإعدادي");
  for (QString *field : {&plan.teacherName, &plan.unitTitle, &plan.lessonTitle, &plan.pagesLabel, &plan.objectives,
                         &plan.warmUp, &plan.classLabel, &plan.schoolName})
    *field = QStringLiteral(u"نص عربي فقط");
  plan.vocabRows = {{.word = QStringLiteral(u"كلمة")},
                    {.word = QStringLiteral("journey"), .partOfSpeech = QStringLiteral("n")}};
  plan.fontFamily = PrepPdfFontFamily::helveticaModern;
  auto back = readBack(runTask(LessonPlanPdfBuilder::buildPdfBytes(plan)));
  ASSERT_TRUE(back->ok);
  QString text;
  for (int i = 0; i < back->doc.pageCount(); ++i) text += back->text(i);
  for (const char *expected :
       {"English Teacher", "Unit Lesson Plan | Lesson Preparation", "SB / WB", "Prep 2 (2nd Year Preparatory)",
        "Key Vocabulary (2)", "journey (n)", "Core unit language structures"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected;
  EXPECT_FALSE(hasArabic(text));
}

TEST_F(PrepPdfTest, FlashcardPagesFollowTheLayoutAndCount) {
  QList<RevisionVocabRow> rows;
  for (int i = 1; i <= 17; ++i)
    rows.append({.word = QStringLiteral("word%1").arg(i), .partOfSpeech = QStringLiteral("verb")});
  struct Case {
    FlashcardLayoutMode layout;
    int pages;
  };
  for (const Case &c : {Case{FlashcardLayoutMode::studentStudy8, 3}, Case{FlashcardLayoutMode::classroomBoard4, 5},
                        Case{FlashcardLayoutMode::selfQuiz8, 3}}) {
    FlashcardDeck deck{.layout = c.layout, .deckTitle = QStringLiteral("Unit 2: Health - Lesson 3"), .rows = rows};
    auto back = readBack(runTask(FlashcardsPdfBuilder::buildPdfBytes(deck)));
    ASSERT_TRUE(back->ok);
    ASSERT_EQ(back->doc.pageCount(), c.pages);
    const QString last = back->text(c.pages - 1);
    EXPECT_TRUE(last.contains(QStringLiteral("Cards 17-17 of 17"))) << last.toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("#17")));
  }
  auto sample = readBack(runTask(FlashcardsPdfBuilder::buildPdfBytes({})));
  ASSERT_EQ(sample->doc.pageCount(), 1);
  EXPECT_TRUE(sample->text(0).contains(QStringLiteral("heritage")));
}

TEST_F(PrepPdfTest, CardBadgesSizesAndTitlesFollowTheirRules) {
  struct Badge {
    const char *pos;
    PrepPrintTheme theme;
    const char *label;
  } badges[] = {{"Verb", PrepPrintTheme::royalNavyGold, "VERB"},
                {"adjective", PrepPrintTheme::emeraldAcademic, "ADJECTIVE"},
                {"idiom", PrepPrintTheme::royalNavyGold, "EXPRESSION"},
                {"idiom", PrepPrintTheme::inkSaverBw, "IDIOM"},
                {"phrasal verb", PrepPrintTheme::royalNavyGold, "PHRASAL VERB"},
                {"", PrepPrintTheme::royalNavyGold, "KEY WORD"},
                {" ", PrepPrintTheme::inkSaverBw, "VOCAB"},
                {"n", PrepPrintTheme::inkSaverBw, "NOUN"}};
  for (const Badge &b : badges)
    EXPECT_EQ(FlashcardsPdfBuilder::posBadgeStyle(QString::fromLatin1(b.pos), b.theme).label,
              QString::fromLatin1(b.label))
        << b.pos;
  EXPECT_EQ(FlashcardsPdfBuilder::posBadgeStyle(QStringLiteral("noun"), PrepPrintTheme::emeraldAcademic).badge,
            PrepPrintThemeX::primary(PrepPrintTheme::emeraldAcademic));

  const QString sixteen(16, QLatin1Char('a')), seventeen(17, QLatin1Char('a'));
  EXPECT_DOUBLE_EQ(FlashcardsPdfBuilder::wordSize(sixteen, FlashcardLayoutMode::classroomBoard4, 1.3), 31.0);
  EXPECT_DOUBLE_EQ(FlashcardsPdfBuilder::wordSize(seventeen, FlashcardLayoutMode::studentStudy8, 0.85), 13.5 * 0.85);
  EXPECT_DOUBLE_EQ(FlashcardsPdfBuilder::wordSize(sixteen, FlashcardLayoutMode::studentStudy8, 1.0), 17.0);
  EXPECT_EQ(FlashcardsPdfBuilder::cardDeckTitle(QString(27, QLatin1Char('x'))),
            QString(24, QLatin1Char('x')) + QStringLiteral("..."));
  EXPECT_EQ(FlashcardsPdfBuilder::cardDeckTitle(QString(26, QLatin1Char('x'))), QString(26, QLatin1Char('x')));
}

TEST_F(PrepPdfTest, TextRunsChooseTheirScriptByMajority) {
  struct Case {
    const char *text;
    bool arabic;
  } cases[] = {
      {"", false}, {"12 - 3!", false}, {"ab \xD8\xA8\xD8\xAA", true}, {"abc \xD8\xA8", false}, {"\xD8\xA8", true}};
  for (const Case &c : cases) EXPECT_EQ(prep_pdf::isMostlyArabic(QString::fromUtf8(c.text)), c.arabic) << c.text;
  EXPECT_EQ(prep_pdf::normalizeAsciiPunctuation(QStringLiteral("A \u2013 B \u2022 \u201Cq\u201D \u2018s\u2019 \u2026")),
            QStringLiteral("A - B | \"q\" 's' ..."));
  const PdfFontSet shared = runTask(SharedPdfFonts::load());
  EXPECT_TRUE(PrepPdfFontFamilyX::resolveForPdf(PrepPdfFontFamily::tahomaPrint, shared).sharedScript);
  const PrepPdfFonts helvetica = PrepPdfFontFamilyX::resolveForPdf(PrepPdfFontFamily::helveticaModern, shared);
  EXPECT_FALSE(helvetica.sharedScript);
  EXPECT_EQ(helvetica.set.arReg, shared.arReg);
  EXPECT_EQ(prep_pdf::en(helvetica, QStringLiteral("a \u2022 b"), 9)->plainText(), QStringLiteral("a | b"));
  EXPECT_EQ(prep_pdf::en(PrepPdfFontFamilyX::resolveForPdf(PrepPdfFontFamily::tahomaPrint, shared),
                         QStringLiteral("a \u2022 b"), 9)
                ->plainText(),
            QStringLiteral("a \u2022 b"));
  EXPECT_DOUBLE_EQ(prep_pdf::dottedWriteLines(4)->measure(200).height(), 52.0);
  EXPECT_DOUBLE_EQ(prep_pdf::dottedWriteLines(0)->measure(200).height(), 0.0);
}

}  // namespace
