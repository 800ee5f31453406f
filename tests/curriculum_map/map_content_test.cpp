// The built-in curriculum map checked against its fixed shape: nine grades in map order with
// their rows, six units each with their titles, the lessons, kinds and teaching weeks of every
// stage, and complete lesson records.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "curriculum/curriculum_map_service.h"

namespace {

using Type = CurriculumLessonType;

// Kinds and weeks of a unit's lessons, as the map's stage rules give them.
struct UnitPlan {
  QList<Type> kinds;
  QList<int> weeks;
};

UnitPlan planOf(const QString &grade, int u) {
  const int odd = 2 * u - 1, even = 2 * u;
  if (grade.startsWith(QLatin1Char('p')) && !grade.startsWith(QLatin1String("prep"))) {
    if (u == 6) return {{Type::story, Type::story, Type::review}, {11, 11, 12}};
    const bool storyThird = grade == QLatin1String("p6") ? (u == 3 || u == 5) : (u % 2 == 1);
    return {{Type::reading, Type::listeningAndGrammar, storyThird ? Type::story : Type::readingAndVocab, Type::writing,
             Type::speakingAndProject},
            {odd, odd, even, even, even}};
  }
  if (grade.startsWith(QLatin1String("prep"))) {
    const bool first = grade == QLatin1String("prep1");
    return {{Type::reading, Type::listeningAndGrammar, Type::readingAndVocab, Type::story,
             first ? Type::writing : Type::speakingAndProject, first ? Type::speakingAndProject : Type::writing},
            {odd, odd, even, even, even, even}};
  }
  if (grade == QLatin1String("sec1")) {
    static const QList<QList<int>> weeks = {{1, 1, 2, 2, 3}, {4, 4, 5, 5, 5},      {6, 6, 7, 7, 7},
                                            {8, 8, 9, 9, 9}, {10, 10, 11, 11, 11}, {12, 12, 12, 12, 12}};
    if (u == 2)
      return {{Type::reading, Type::readingAndVocab, Type::listeningAndGrammar, Type::readingAndVocab, Type::writing},
              weeks[1]};
    return {{Type::reading, Type::listeningAndGrammar, Type::listeningAndGrammar, Type::readingAndVocab, Type::writing},
            weeks[u - 1]};
  }
  if (grade == QLatin1String("sec2_bac")) {
    if (u == 6) return {{Type::review, Type::review, Type::story}, {11, 11, 12}};
    return {{Type::reading, Type::listeningAndGrammar, Type::readingAndVocab, Type::writing}, {odd, odd, even, even}};
  }
  return {{Type::reading, Type::listeningAndGrammar, Type::listeningAndGrammar,
           u == 1 ? Type::readingAndVocab : Type::writing},
          {odd, odd, even, even}};
}

struct GradeRow {
  const char *id;
  const char16_t *titleAr;
  const char *titleEn;
  bool official;
  int lessons;
  QStringList unitTitles;
};

QList<GradeRow> gradeRows() {
  return {
      {"prep1",
       u"الصف الأول الإعدادي",
       "1st Preparatory (English 7)",
       true,
       36,
       {"Life in a Digital World", "Learning to Learn", "Role Models", "Smart Choices", "Future Dreams",
        "Global Citizens"}},
      {"prep2",
       u"الصف الثاني الإعدادي",
       "2nd Preparatory (English 8)",
       false,
       36,
       {"Gen Alpha", "My Digital Footprint", "Facing Challenges", "Art and Expression", "Around the World",
        "Young Innovators"}},
      {"prep3",
       u"الصف الثالث الإعدادي",
       "3rd Preparatory (English 9)",
       true,
       36,
       {"Personal Identity", "Communication with Family and Friends", "Artificial Intelligence", "Screen Time",
        "Design Thinking", "Why Do We Like Stories?"}},
      {"p4",
       u"الصف الرابع الابتدائي",
       "4th Primary (English 4)",
       true,
       28,
       {"The Five Senses", "My Community", "Animals in Our World", QString::fromUtf8("Egypt — My Homeland"),
        "A Day at Work", "The Hundred Dresses"}},
      {"p5",
       u"الصف الخامس الابتدائي",
       "5th Primary (English 5)",
       true,
       28,
       {"Food, Nature, and Culture", "My Healthy Body", "When Nature Changes", "My Community",
        "Our World, Our Resources", "The Talking Earth"}},
      {"p6",
       u"الصف السادس الابتدائي",
       "6th Primary (English 6)",
       true,
       28,
       {"Amazing Places in Egypt", "Our Nature", "Community Builders", "Resources Around Us", "Made in Egypt",
        "The Water Savers"}},
      {"sec1",
       u"الصف الأول الثانوي العام",
       "1st Year Secondary (General)",
       true,
       30,
       {QString::fromUtf8("Egypt’s Heritage"), "Hands Help, Hearts Care", "Truth Vs. Lies", "Save and Shine",
        "Using Technology at Schools", "Job Hunting"}},
      {"sec2_bac",
       u"الصف الثاني الثانوي (البكالوريا المصرية)",
       "2nd Year Secondary (Egyptian Baccalaureate)",
       true,
       23,
       {"Living Well in a Complex World", "Leisure Time", "Echoes of the Past", "The Power of Choice",
        "The Greenhouse Effect", QString::fromUtf8("Integrated Review (Units 1–5 & The Lost World)")}},
      {"sec3",
       u"الصف الثالث الثانوي العام",
       "3rd Year Secondary (General Certificate)",
       false,
       24,
       {"Inside the World of Care", "The Power of Machines", "Protect Nature, Protect Future", "Marine Life",
        "From Muscles to Mindset", QString::fromUtf8("Let’s Hang Out!")}},
  };
}

TEST(CurriculumMapContent, NineGradesWithTheirRowsUnitsAndLessons) {
  const QList<CurriculumGradeMap> &maps = CurriculumMapService::allGradeMaps();
  const QList<GradeRow> rows = gradeRows();
  ASSERT_EQ(maps.size(), rows.size());
  int units = 0, lessons = 0;
  for (int g = 0; g < rows.size(); ++g) {
    const GradeRow &row = rows[g];
    const CurriculumGradeMap &map = maps[g];
    SCOPED_TRACE(row.id);
    EXPECT_EQ(map.gradeId, QLatin1String(row.id));
    EXPECT_EQ(map.titleAr, QString::fromUtf16(row.titleAr));
    EXPECT_EQ(map.titleEn, QLatin1String(row.titleEn));
    EXPECT_EQ(map.academicYear, QStringLiteral("2026/2027"));
    EXPECT_EQ(map.hasOfficialAssessmentBook, row.official);
    EXPECT_FALSE(map.bookTitle.isEmpty());
    EXPECT_FALSE(map.assessmentNoticeAr.isEmpty());
    ASSERT_EQ(map.units.size(), 6);
    int gradeLessons = 0;
    for (int u = 0; u < 6; ++u) {
      const CurriculumUnitMap &unit = map.units[u];
      SCOPED_TRACE(u + 1);
      EXPECT_EQ(unit.number, u + 1);
      EXPECT_EQ(unit.titleEn, row.unitTitles[u]);
      EXPECT_FALSE(unit.titleAr.isEmpty());
      EXPECT_FALSE(unit.lifeSkills.isEmpty());
      EXPECT_FALSE(unit.values.isEmpty());
      const UnitPlan plan = planOf(map.gradeId, u + 1);
      ASSERT_EQ(unit.lessons.size(), plan.kinds.size());
      for (int l = 0; l < unit.lessons.size(); ++l) {
        const CurriculumLesson &lesson = unit.lessons[l];
        SCOPED_TRACE(lesson.titleEn.toStdString());
        EXPECT_EQ(lesson.number, l + 1);
        EXPECT_EQ(lesson.type, plan.kinds[l]);
        EXPECT_EQ(lesson.teachingWeek, plan.weeks[l]);
        EXPECT_FALSE(lesson.titleEn.isEmpty());
        EXPECT_FALSE(lesson.titleAr.isEmpty());
        EXPECT_FALSE(lesson.pages.isEmpty());
        EXPECT_GE(lesson.objectives.size(), 1);
        EXPECT_GE(lesson.vocabulary.size(), 3);
        EXPECT_GE(lesson.languageFocus.size(), 1);
        EXPECT_GE(lesson.skills.size(), 1);
      }
      gradeLessons += static_cast<int>(unit.lessons.size());
    }
    EXPECT_EQ(gradeLessons, row.lessons);
    units += static_cast<int>(map.units.size());
    lessons += gradeLessons;
  }
  EXPECT_EQ(units, 54);
  EXPECT_EQ(lessons, 269);
}

// Weeks run 1 to 12 in teaching order and every week of the term is taught.
TEST(CurriculumMapContent, EveryGradeTeachesWeeksOneToTwelveInOrder) {
  for (const CurriculumGradeMap &map : CurriculumMapService::allGradeMaps()) {
    SCOPED_TRACE(map.gradeId.toStdString());
    int previous = 1;
    QSet<int> weeks;
    for (const CurriculumUnitMap &unit : map.units) {
      for (const CurriculumLesson &lesson : unit.lessons) {
        EXPECT_GE(lesson.teachingWeek, previous);
        EXPECT_LE(lesson.teachingWeek, 12);
        previous = lesson.teachingWeek;
        weeks.insert(lesson.teachingWeek);
      }
    }
    EXPECT_EQ(weeks.size(), 12);
  }
}

TEST(CurriculumMapContent, PageTextsAreRangesExceptTheBaccalaureateReview) {
  static const QRegularExpression range(QString::fromUtf8("^pp\\. (\\d+)–(\\d+)$"));
  for (const CurriculumGradeMap &map : CurriculumMapService::allGradeMaps()) {
    for (const CurriculumUnitMap &unit : map.units) {
      const bool review = map.gradeId == QLatin1String("sec2_bac") && unit.number == 6;
      if (review) {
        EXPECT_EQ(unit.pages, QStringLiteral("Review & Novel Synthesis"));
        continue;
      }
      const auto unitPages = range.match(unit.pages);
      ASSERT_TRUE(unitPages.hasMatch()) << unit.pages.toStdString();
      for (const CurriculumLesson &lesson : unit.lessons) {
        const auto pages = range.match(lesson.pages);
        ASSERT_TRUE(pages.hasMatch()) << lesson.pages.toStdString();
        EXPECT_GE(pages.captured(1).toInt(), unitPages.captured(1).toInt());
        EXPECT_LE(pages.captured(2).toInt(), unitPages.captured(2).toInt());
      }
    }
  }
}

TEST(CurriculumMapContent, FirstPreparatoryUnitOneAsTheTextbookHasIt) {
  const CurriculumUnitMap *unit = CurriculumMapService::unitFor(QStringLiteral("prep1"), 1);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->pages, QString::fromUtf8("pp. 14–26"));
  EXPECT_EQ(unit->lifeSkills, QStringList{QStringLiteral("Digital Literacy")});
  EXPECT_EQ(unit->values, (QStringList{QStringLiteral("Responsibility"), QStringLiteral("Collaboration"),
                                       QStringLiteral("Online safety")}));
  const CurriculumLesson &first = unit->lessons[0];
  EXPECT_EQ(first.titleEn, QStringLiteral("A Day in My Digital Life"));
  EXPECT_EQ(first.titleAr, QStringLiteral(u"يوم في حياتي الرقمية"));
  EXPECT_EQ(first.pages, QString::fromUtf8("pp. 15–16"));
  EXPECT_EQ(
      first.objectives,
      (QStringList{QString::fromUtf8("Read a blog post about a student’s digital day and identify the main idea."),
                   QStringLiteral("Recognize and classify core digital-life vocabulary by part of speech.")}));
  EXPECT_EQ(first.vocabulary,
            (QStringList{"digital", "device", "tablet", "screen", "night mode", "routine", "balance"}));
  EXPECT_EQ(first.languageFocus, QStringList{QStringLiteral("Parts of speech (nouns, verbs, adjectives)")});
  EXPECT_EQ(first.skills, (QStringList{QStringLiteral("Reading"), QStringLiteral("Vocabulary")}));
  EXPECT_EQ(unit->lessons[1].titleEn, QStringLiteral("How We Use Technology"));
  EXPECT_EQ(unit->lessons[2].titleEn, QStringLiteral("Digital Devices"));
}

}  // namespace
