// The weekly sheet: its items taken from the assessment book, the drills dealt from the unit
// sheet, and what the printed sheet and its answer key hold.
#include "classroom_prep/weekly_assessment_model.h"
#include "classroom_prep/weekly_assessment_pdf_builder.h"
#include "pdf_readback.h"
#include "prep_fixture.h"

namespace {

class WeeklyAssessmentTest : public PrepTest {};

QString allText(ReadBack &back) {
  QString text;
  for (int i = 0; i < back.doc.pageCount(); ++i) text += back.text(i) + QLatin1Char('\n');
  return text;
}

TEST_F(WeeklyAssessmentTest, AnOfficialWeekPrintsTheBooksTasksWithTheirKey) {
  const QString grade = QStringLiteral("prep1");
  const QList<int> weeks = AssessmentBookService::officialWeeksForGrade(grade);
  ASSERT_FALSE(weeks.isEmpty());
  const int week = weeks.first();
  const UnitRevisionSheetModel sheet = sheetOf(grade, std::min((week - 1) / 2, 5) + 1);
  const AssessmentLookupResult lookup = AssessmentBookService::forWeek(true, sheet, grade, week);
  ASSERT_TRUE(lookup.isOfficial);
  const WeeklyAssessmentModel model = WeeklyAssessmentModel::fromAssessmentBook(true, lookup, sheet, week);
  EXPECT_EQ(model.classworkItems, lookup.byKind(AssessmentKind::classroomPerformance));
  EXPECT_EQ(model.homeworkItems, lookup.byKind(AssessmentKind::homework));
  EXPECT_EQ(model.quizItems, lookup.byKind(AssessmentKind::weeklyQuiz));
  EXPECT_TRUE(model.hasStructuredItems());
  EXPECT_EQ(model.sourceNote, QStringLiteral(u"المصدر: كتاب الأداءات والتقييمات الرسمي (الوزارة 2026/2027)"));
  EXPECT_EQ(model.sheetTitle, QStringLiteral(u"الأسبوع %1 — ورقة الأداءات والتقييم الأسبوعي").arg(week));

  auto back = readBack(runTask(WeeklyAssessmentPdfBuilder::buildPdfBytes(model)));
  ASSERT_TRUE(back->ok);
  const QString text = allText(*back);
  EXPECT_TRUE(text.contains(QStringLiteral("WEEKLY ASSESSMENT WORKSHEET")));
  EXPECT_TRUE(text.contains(QStringLiteral("TEACHER MODEL ANSWER KEY")));
  for (const AssessmentItem &item : lookup.items)
    EXPECT_TRUE(text.contains(item.instructions.split(QLatin1Char('\n')).first().left(20)))
        << item.instructions.toStdString();
  EXPECT_NEAR(back->doc.pagePointSize(0).width(), 595.28, 0.5);

  auto withoutKey = readBack(runTask(WeeklyAssessmentPdfBuilder::buildPdfBytes(model.copyWith(
      PrepPdfFontFamily::courierMono, false, PrepPrintTheme::inkSaverBw, QStringLiteral("Nile School"), 1.0))));
  const QString plain = allText(*withoutKey);
  EXPECT_FALSE(plain.contains(QStringLiteral("ANSWER KEY")));
  EXPECT_TRUE(plain.contains(QStringLiteral("Nile School")));
  EXPECT_TRUE(plain.contains(QStringLiteral("Weekly Assessment | Page 1")));
}

TEST_F(WeeklyAssessmentTest, TheUnitSheetsDrillsAreDealtCyclicallyAndTheBooksQuestionsChecked) {
  UnitRevisionSheetModel sheet;
  for (int i = 1; i <= 6; ++i)
    sheet.drills.append({.question = QString::number(i), .options = {QStringLiteral("a"), QStringLiteral("b")}});
  const WeeklyAssessmentModel dealt = WeeklyAssessmentModel::fromUnitSheet(sheet, 3);
  const auto numbers = [](const QList<RevisionMcqDrill> &drills) {
    QStringList n;
    for (const RevisionMcqDrill &d : drills) n.append(d.question);
    return n.join(QLatin1Char(','));
  };
  EXPECT_EQ(numbers(dealt.classworkMcqs), QStringLiteral("1,2,3,4"));
  EXPECT_EQ(numbers(dealt.homeworkMcqs), QStringLiteral("5,6,1,2"));
  EXPECT_EQ(numbers(dealt.quizMcqs), QStringLiteral("3,4,5,6,1"));
  EXPECT_TRUE(WeeklyAssessmentModel::fromUnitSheet({}, 3).quizMcqs.isEmpty());

  AssessmentItem item;
  item.kind = AssessmentKind::weeklyQuiz;
  const QStringList abcd{QStringLiteral("go"), QStringLiteral("goes"), QStringLiteral("went"), QStringLiteral("gone")};
  item.questions = {{.prompt = QStringLiteral("one option"), .options = {QStringLiteral("x")}, .correctIndex = 0},
                    {.prompt = QStringLiteral("no index"), .options = abcd},
                    {.prompt = QStringLiteral("below"), .options = abcd, .correctIndex = -1},
                    {.prompt = QStringLiteral("beyond"), .options = abcd, .correctIndex = 9}};
  const WeeklyAssessmentModel model = WeeklyAssessmentModel::fromAssessmentBook(true, {.items = {item}}, sheet, 3);
  ASSERT_EQ(model.quizMcqs.size(), 2);
  EXPECT_EQ(model.quizMcqs.at(0).correctIndex, 0);
  EXPECT_EQ(model.quizMcqs.at(1).correctIndex, 3);
  EXPECT_EQ(model.sourceNote, QStringLiteral(u"بنود مقترحة من بنك المنهج (غير مأخوذة من الكتاب الرسمي)"));
}

TEST_F(WeeklyAssessmentTest, OpenQuestionsGetWriteLinesByWhatTheyAsk) {
  struct Case {
    const char *instruction, *question;
    int lines;
  } cases[] = {{"Complete:", "She ___ to school.", 1},
               {"Complete:", "Why was he late?", 2},
               {"Complete:", "Write a paragraph about a trip.", 4},
               {"Answer the questions:", "Where is it?", 2},
               {"Look:", "Show the way.", 2},
               {"Write an email to a friend.", "Invite him.", 4}};
  for (const Case &c : cases)
    EXPECT_EQ(WeeklyAssessmentPdfBuilder::dottedLinesForQuestion(QString::fromLatin1(c.instruction),
                                                                 QString::fromLatin1(c.question)),
              c.lines)
        << c.question;
}

}  // namespace
