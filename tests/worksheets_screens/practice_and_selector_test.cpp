// The dictation practice rules (what counts as right, the meanings offered, the score) and the
// shared grade and unit selector.
#include <QComboBox>

#include "platform/core/bidi_text.h"
#include "screen_fixture.h"
#include "worksheets/dictation_practice.h"
#include "worksheets/unified_curriculum_selector.h"

namespace {

RevisionVocabRow word(const QString &w, const QString &meaning) {
  RevisionVocabRow row;
  row.word = w;
  row.meaningAr = meaning;
  return row;
}

// The session in its own order: the test answers whatever word comes.
class PracticeTest : public testing::Test {};

TEST_F(PracticeTest, SpellingForgivesOnlyCaseAndOuterSpaces) {
  const struct {
    const char *word, *typed;
    bool right;
  } cases[] = {{"apple", "Apple ", true},
               {"ice cream", "ice-cream", false},
               {"ice cream", " ICE CREAM", true},
               {"don't", "dont", false}};
  for (const auto &c : cases) {
    DictationPractice practice;
    practice.start({word(QString::fromUtf8(c.word), QStringLiteral(u"م"))}, {});
    practice.checkSpelling(QStringLiteral("   "));
    EXPECT_FALSE(practice.answerState()) << c.typed;  // an empty answer changes nothing
    practice.checkSpelling(QString::fromUtf8(c.typed));
    ASSERT_TRUE(practice.answerState());
    EXPECT_EQ(*practice.answerState(), c.right) << c.typed;
    practice.checkSpelling(QString::fromUtf8(c.word));  // answered: no second chance
    EXPECT_EQ(practice.correctCount(), c.right ? 1 : 0) << c.typed;
  }
}

TEST_F(PracticeTest, MeaningsOfferTheRightOneAndUpToThreeOthers) {
  const QList<RevisionVocabRow> unit = {word("a", QStringLiteral(u"واحد")),
                                        word("b", QStringLiteral(u"اثنان")),
                                        word("c", QStringLiteral(u" ثلاثة ")),
                                        word("d", QStringLiteral(u"اثنان")),
                                        word("e", QString()),
                                        word("f", QStringLiteral(u"أربعة")),
                                        word("g", QStringLiteral(u"خمسة"))};
  DictationPractice practice;
  practice.start(unit.mid(0, 1), unit);
  const QStringList options = practice.options();
  EXPECT_EQ(options.size(), 4);
  EXPECT_TRUE(options.contains(QStringLiteral(u"واحد")));
  EXPECT_EQ(QSet<QString>(options.begin(), options.end()).size(), 4);
  EXPECT_FALSE(options.contains(QString()));
  practice.checkMeaning(QStringLiteral(u"اثنان"));
  EXPECT_FALSE(*practice.answerState());
  practice.checkMeaning(QStringLiteral(u"واحد"));  // only the first choice counts
  EXPECT_EQ(practice.correctCount(), 0);
  EXPECT_EQ(practice.chosenOption(), QStringLiteral(u"اثنان"));

  DictationPractice same;
  same.start({word("x", QStringLiteral(u"نفس"))},
             {word("x", QStringLiteral(u"نفس")), word("y", QStringLiteral(u"نفس"))});
  EXPECT_EQ(same.options(), QStringList{QStringLiteral(u"نفس")});
}

TEST_F(PracticeTest, PercentRoundsHalvesAwayFromZeroAndOralMarksMoveOn) {
  DictationPractice practice;
  QList<RevisionVocabRow> eight;
  for (int i = 0; i < 8; ++i) eight << word(QStringLiteral("w%1").arg(i), QStringLiteral(u"م"));
  practice.start(eight.mid(0, 3), {});
  practice.recordOral(true);
  practice.recordOral(true);
  EXPECT_EQ(practice.currentIndex(), 2);
  practice.recordOral(false);
  EXPECT_TRUE(practice.finished());
  EXPECT_EQ(practice.percent(), 67);
  practice.start(eight, {});
  practice.recordOral(true);
  while (!practice.finished()) practice.recordOral(false);
  EXPECT_EQ(practice.percent(), 13);
  EXPECT_EQ(toString(DictationPracticeMode::meaningMcq), QStringLiteral("DictationPracticeMode.meaningMcq"));
}

TEST_F(PracticeTest, CountChoicesAndTheirLabels) {
  EXPECT_EQ(dictationCountChoices(7), (QList<int>{5, 10, 15, 20, 7}));
  EXPECT_EQ(dictationCountChoices(20), (QList<int>{5, 10, 15, 20}));
  EXPECT_EQ(dictationCountChoices(0), (QList<int>{5, 10, 15, 20}));
  EXPECT_EQ(dictationCountChoices(23), (QList<int>{5, 10, 15, 20, 23}));
  EXPECT_EQ(dictationCountLabel(23, 23), QStringLiteral(u"الكل (23)"));
  EXPECT_EQ(dictationCountLabel(7, 7), QStringLiteral("7"));
}

class SelectorTest : public WorksheetScreenTest {};

TEST_F(SelectorTest, FieldsStartFromTheNormalisedGradeAndAListedUnit) {
  QStringList grades;
  QList<int> units, lessons;
  CurriculumSelectorInputs inputs{.gradeId = QStringLiteral(" P5 "),
                                  .currentUnitNumber = 9,
                                  .currentLessonNumber = 12,
                                  .onGradeChanged = [&](const QString &g) { grades << g; },
                                  .onUnitChanged = [&](int u) { units << u; },
                                  .onLessonChanged = [&](int l) { lessons << l; },
                                  .showLesson = true,
                                  .keyPrefix = QStringLiteral("student_cockpit")};
  UnifiedCurriculumSelector selector(inputs);
  EXPECT_EQ(selector.gradeField()->currentData().toString(), QStringLiteral("p5"));
  EXPECT_EQ(selector.gradeField()->count(), 9);
  EXPECT_EQ(selector.unitField()->currentData().toInt(), 1);
  EXPECT_EQ(selector.unitField()->currentText(),
            bidi::isolateLeftToRight(QStringLiteral("Unit 1: Food, Nature, and Culture")));
  EXPECT_EQ(selector.unitField()->objectName(), QStringLiteral("student_cockpit_unit_p5_1"));
  ASSERT_NE(selector.lessonField(), nullptr);
  EXPECT_EQ(selector.lessonField()->currentData().toInt(), 1);
  EXPECT_EQ(selector.lessonField()->objectName(), QStringLiteral("student_cockpit_lesson_p5_1_12"));
  EXPECT_EQ(selector.lessonField()->currentText(),
            bidi::isolateLeftToRight(QStringLiteral("Lesson 1: Life on the Nile (pp. 5–6)")));
  // Programmatic values call nobody; a pick calls, also of the current value.
  EXPECT_TRUE(grades.isEmpty() && units.isEmpty());
  emit selector.unitField()->activated(0);
  EXPECT_EQ(units, QList<int>{1});
  emit selector.gradeField()->activated(3);
  EXPECT_EQ(grades, QStringList{QStringLiteral("prep1")});

  inputs.gradeId = QStringLiteral("nonsense");
  inputs.showLesson = false;
  inputs.units = QList<RevisionUnitChoice>{};
  selector.setInputs(inputs);
  EXPECT_EQ(selector.gradeField()->currentData().toString(), QStringLiteral("prep3"));
  EXPECT_EQ(selector.unitField()->count(), 0);
  EXPECT_EQ(selector.unitField()->objectName(), QStringLiteral("student_cockpit_unit_prep3_1"));
  EXPECT_EQ(selector.lessonField(), nullptr);
}

}  // namespace
