// The lesson plan built from the curriculum map, the unit's revision data and the assessment
// book; its fallbacks; the English-only texts; the plain-text summary.
#include "classroom_prep/lesson_plan_model.h"
#include "platform/core/clock.h"
#include "prep_fixture.h"

namespace {

class LessonPlanModelTest : public PrepTest {};

LessonPlanModel planFor(const QString &grade, int unit, int lesson, const LessonPlanSetup &setup = {}) {
  const UnitRevisionSheetModel sheet =
      runTask(UnitRevisionDataLoader::loadUnitSheet(grade, QStringLiteral("Mr. Test"), unit));
  const CurriculumLesson l = *CurriculumMapService::lessonFor(grade, unit, lesson);
  const AssessmentLookupResult lookup = AssessmentBookService::forLesson(true, sheet, grade, l.number, unit);
  return LessonPlanModel::fromLesson(CurriculumMapService::gradeMapFor(grade),
                                     *CurriculumMapService::unitFor(grade, unit), l, lookup, sheet, setup);
}

TEST_F(LessonPlanModelTest, PlansOfThreeGradeFamiliesCarryTheLessonInEnglishOnly) {
  Clock::setFixedNowForTesting(QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
  struct Case {
    const char *grade;
    int unit, lesson;
  };
  for (const Case &c : {Case{"p5", 1, 1}, Case{"prep1", 2, 3}, Case{"sec1", 1, 2}}) {
    const QString grade = QString::fromLatin1(c.grade);
    const CurriculumLesson lesson = *CurriculumMapService::lessonFor(grade, c.unit, c.lesson);
    const LessonPlanModel plan = planFor(grade, c.unit, c.lesson, {.teacherName = QStringLiteral(u"محمد Ahmed")});
    SCOPED_TRACE(c.grade);
    EXPECT_TRUE(plan.lessonTitle.startsWith(QStringLiteral("Lesson %1: ").arg(c.lesson)));
    EXPECT_TRUE(plan.lessonTitle.endsWith(QStringLiteral("(Week %1)").arg(lesson.teachingWeek)));
    EXPECT_TRUE(plan.unitTitle.startsWith(QStringLiteral("Unit %1: ").arg(c.unit)));
    const QStringList objectives = plan.objectives.split(QLatin1Char('\n'));
    ASSERT_GE(objectives.size(), lesson.objectives.size() + 1);
    EXPECT_EQ(objectives.first(), QStringLiteral("By the end of the lesson, students will be able to:"));
    EXPECT_TRUE(objectives.at(1).startsWith(QStringLiteral("1. ")));
    EXPECT_EQ(plan.pagesLabel, lesson.pages);
    EXPECT_FALSE(plan.vocabRows.isEmpty());
    EXPECT_LE(plan.vocabRows.size(), 12);
    EXPECT_EQ(plan.presentationSteps.count(QLatin1Char('\n')), 2);
    EXPECT_EQ(plan.teacherName, QStringLiteral("Ahmed"));
    EXPECT_EQ(plan.dateLabel, QStringLiteral("2026/12/20"));
    EXPECT_EQ(plan.academicYear, QStringLiteral("2026/2027"));
    for (const QString &text :
         {plan.objectives, plan.strategies, plan.lifeSkillsAndValues, plan.warmUp, plan.presentationSteps,
          plan.studentActivities, plan.differentiation, plan.evaluation, plan.homework})
      EXPECT_FALSE(hasArabic(text)) << text.toStdString();
    EXPECT_FALSE(plan.effectiveGradeEn().isEmpty());
    EXPECT_FALSE(hasArabic(plan.effectiveGradeEn()));
  }
  Clock::resetForTesting();
}

TEST_F(LessonPlanModelTest, WithoutKeyWordsEveryTextTakesItsFallback) {
  CurriculumGradeMap grade{.gradeId = QStringLiteral("prep2"), .titleAr = QStringLiteral(u"الصف الثاني الإعدادي")};
  CurriculumUnitMap unit{.number = 4, .titleEn = QStringLiteral("Travel"), .pages = QStringLiteral("pp. 30-41")};
  CurriculumLesson lesson{
      .number = 2,
      .titleEn = QStringLiteral("At the airport"),
      .pages = QStringLiteral("pp. 32-33"),
      .objectives = {QStringLiteral("read a timetable"), QStringLiteral(u"فهم النص"), QStringLiteral("ask for help")},
      .skills = {QStringLiteral("Speaking")},
      .type = CurriculumLessonType::story,
      .teachingWeek = 7};
  const LessonPlanModel plan =
      LessonPlanModel::fromLesson(grade, unit, lesson, std::nullopt, UnitRevisionSheetModel{}, {});
  EXPECT_TRUE(plan.objectives.endsWith(QStringLiteral("3. ask for help")));
  EXPECT_TRUE(plan.objectives.contains(QStringLiteral("\n2. \n"))) << "an Arabic objective keeps its number";
  EXPECT_TRUE(plan.evaluation.startsWith(
      QStringLiteral("Ask 3 quick diagnostic questions targeting () and monitor pair practice on (At the airport).")));
  EXPECT_TRUE(plan.differentiation.contains(QStringLiteral("sentence frames for (target words).")));
  EXPECT_TRUE(plan.presentationSteps.startsWith(QStringLiteral("1. Introduce target vocabulary (key words)")));
  EXPECT_EQ(plan.integratedIssues, QStringLiteral("Cultural Heritage, Empathy & Moral Values"));
  EXPECT_EQ(plan.lifeSkillsAndValues,
            QStringLiteral("Communication, Collaboration, Critical Thinking, Responsibility"));
  EXPECT_EQ(plan.strategies, QStringLiteral("Active Learning, Role-Play & Pair Work, Think-Pair-Share"));
  EXPECT_EQ(plan.teacherName, QStringLiteral("English Teacher"));
  EXPECT_EQ(plan.gradeNameEn, QStringLiteral("Prep 2 (2nd Year Preparatory)"));
  EXPECT_TRUE(plan.studentActivities.contains(QStringLiteral("2. Practice target language (Story Time)")));

  // With key words the vocabulary objective follows the three objectives as number 4.
  lesson.vocabulary = {QStringLiteral("passport"), QStringLiteral("gate")};
  const LessonPlanModel withWords =
      LessonPlanModel::fromLesson(grade, unit, lesson, std::nullopt, UnitRevisionSheetModel{}, {});
  EXPECT_TRUE(withWords.objectives.endsWith(
      QStringLiteral("4. Pronounce and use key vocabulary in context: (passport, gate).")));
  EXPECT_TRUE(withWords.homework.endsWith(QStringLiteral("using (passport, gate).")));
}

TEST_F(LessonPlanModelTest, EvaluationAndHomeworkComeFromTheLessonsAssessmentItems) {
  const auto item = [](AssessmentKind kind, bool official, const QString &note) {
    AssessmentItem i;
    i.kind = kind;
    i.isOfficial = official;
    i.sourceNote = note;
    i.instructions = QStringLiteral("Answer the questions:");
    for (const char *q : {"Who came?", "Why?", "When?"}) i.questions.append({.prompt = QString::fromLatin1(q)});
    return i;
  };
  CurriculumGradeMap grade{.gradeId = QStringLiteral("prep1")};
  CurriculumUnitMap unit{.number = 1};
  CurriculumLesson lesson{.titleEn = QStringLiteral("Hello")};
  AssessmentLookupResult official{.isOfficial = true,
                                  .items = {item(AssessmentKind::classroomPerformance, true, {}),
                                            item(AssessmentKind::homework, true, QStringLiteral("p. 5"))}};
  LessonPlanModel plan = LessonPlanModel::fromLesson(grade, unit, lesson, official, {}, {});
  EXPECT_EQ(plan.evaluation,
            QStringLiteral("Classroom Performance (Official Book): Answer the questions:\n- Who came?\n- Why?"));
  EXPECT_EQ(plan.homework,
            QStringLiteral("Homework (Official Assessment Book p. 5): Answer the questions:\n- Who came?\n- Why?"));
  AssessmentLookupResult generated{
      .isFallback = true, .items = {item(AssessmentKind::homework, false, QStringLiteral(u"مقترح من بنك المنهج"))}};
  plan = LessonPlanModel::fromLesson(grade, unit, lesson, generated, {}, {});
  EXPECT_TRUE(plan.homework.startsWith(QStringLiteral("Homework (Practice Bank): ")));
}

TEST_F(LessonPlanModelTest, PlanFromTheUnitSheetAlone) {
  UnitRevisionSheetModel sheet;
  sheet.gradeId = QStringLiteral("prep3");
  sheet.unitNumber = 3;
  sheet.unitTitle = QStringLiteral(u"Unit 3: Careers | مهن");
  for (const char *w : {"engineer", "nurse", "pilot", "chef", "judge", "farmer", "baker"})
    sheet.vocabRows.append({.word = QString::fromLatin1(w)});
  sheet.grammarPoints = {{.title = QStringLiteral("Present Perfect"), .example = QStringLiteral("I have worked.")}};
  const LessonPlanModel plan = LessonPlanModel::fromUnitSheet(sheet, {});
  EXPECT_EQ(plan.vocabRows.size(), 3);
  EXPECT_EQ(plan.unitTitle, QStringLiteral("Unit 3: Careers"));
  EXPECT_TRUE(plan.objectives.contains(QStringLiteral("(engineer, nurse, pilot).")));
  EXPECT_TRUE(plan.objectives.contains(QStringLiteral("focus: Present Perfect (e.g., I have worked.).")));
  EXPECT_EQ(plan.academicYear, QStringLiteral("2026 / 2027"));
  EXPECT_TRUE(plan.pagesLabel.isEmpty());
  EXPECT_EQ(LessonPlanModel::fromUnitSheet(UnitRevisionSheetModel{}, {}).vocabRows.size(), 0);
}

TEST_F(LessonPlanModelTest, CopyAndSummaryKeepToTheirRules) {
  LessonPlanModel plan = LessonPlanModel::fromUnitSheet(sheetOf(QStringLiteral("prep1"), 1), {});
  EXPECT_EQ(plan.copyWith({}), plan);
  const LessonPlanModel scaled = plan.copyWith({.fontScale = 1.5});
  EXPECT_EQ(scaled.fontScale, 1.5);
  EXPECT_EQ(scaled.effectiveFontScale(), 1.3);
  plan = plan.copyWith(
      {.schoolName = QStringLiteral(u"مدرسة النور"), .teacherName = QStringLiteral(u"محمد"), .warmUp = QString()});
  const QString summary = plan.toPlainTextSummary();
  EXPECT_TRUE(summary.startsWith(QStringLiteral("LESSON PREPARATION PLAN (2026 / 2027)\n----")));
  EXPECT_FALSE(summary.endsWith(QLatin1Char('\n')));
  EXPECT_FALSE(summary.contains(QStringLiteral("- School:")));
  EXPECT_TRUE(summary.contains(QStringLiteral("| Teacher: English Teacher")));
  EXPECT_TRUE(summary.contains(QStringLiteral("3. Warm-Up (5 mins):\n\n4. Presentation")));
  EXPECT_FALSE(hasArabic(summary));
}

}  // namespace
