// How game content is built: options shuffled with their answer, the bank and built-in sources
// with their derived items, the lesson scope, and content the AI sends.
#include <gtest/gtest.h>

#include "curriculum/bank_unit.h"
#include "curriculum/comprehensive_curriculum_bank.h"
#include "curriculum/curriculum_map_models.h"
#include "curriculum/curriculum_map_service.h"
#include "curriculum_units/modern_unit_data.h"
#include "games/ai_game_content.h"
#include "games/educational_games_content_service.h"
#include "platform/core/json.h"
#include "platform/core/random.h"

namespace {

// The id is made from the question text, so two questions with the same text share an id. The
// correct index is stored unchecked, which lets a test pass one that lies outside the options.
GameQuestionItem gamesQuestion(const QString &q, QStringList options, int correct, const QString &explanation = {}) {
  return {QStringLiteral("id_") + q, q, std::move(options), correct, explanation, QStringLiteral("Grammar")};
}

// The literal must be valid JSON: the parse result is dereferenced without a check.
BankUnit gamesBankUnit(const char *json) { return BankUnit::fromJson(*json::parse(QByteArray(json))); }

// A shuffle may change the order and the index, but not the text of the right answer, the set of
// options or the id.
TEST(GameQuestionShuffle, KeepsTheCorrectTextAndLeavesTooSmallItemsAlone) {
  SeededRandom random(7);
  // With one option there is no other order, so the item has to come back equal in every field.
  const GameQuestionItem one = gamesQuestion(QStringLiteral("q"), {QStringLiteral("only")}, 0);
  EXPECT_EQ(one.withShuffledOptions(random), one);
  // Index 7 is past the end of four options. It is taken as the last one, so the right answer is
  // "d" and must stay "d" wherever the shuffle puts it.
  const GameQuestionItem outside = gamesQuestion(QStringLiteral("q"), {"a", "b", "c", "d"}, 7);
  // One seed could happen to leave the order as it was and hide an index that was not moved with
  // its option. Forty seeds make that unlikely.
  for (int seed = 0; seed < 40; ++seed) {
    SeededRandom r(seed);
    const GameQuestionItem shuffled = outside.withShuffledOptions(r);
    EXPECT_EQ(shuffled.correctOption(), QStringLiteral("d")) << "index 7 of four options means the fourth";
    // Comparing with the unshuffled list works only because "a" to "d" are already in alphabetical
    // order. It shows that no option was lost or doubled.
    QStringList sorted = shuffled.options;
    sorted.sort();
    EXPECT_EQ(sorted, outside.options);
    EXPECT_EQ(shuffled.id, outside.id);
  }
}

// The label depends on the lesson number: without one it speaks of the whole unit, with one it
// names unit and lesson.
TEST(GameContentBundle, ScopeLabelAndLessonFieldsThatCopyKeeps) {
  GameContentBundle unit;
  unit.unitNumber = 4;
  EXPECT_EQ(unit.scopeLabelAr(), QStringLiteral(u"الوحدة 4 كاملة"));
  // The first four arguments are left empty, so only the lesson number, title and grammar title
  // differ from the unit's bundle.
  const GameContentBundle lesson = unit.copyWith({}, {}, {}, {}, 3, QStringLiteral("Title"), QStringLiteral("Grammar"));
  EXPECT_EQ(lesson.scopeLabelAr(), QStringLiteral(u"الوحدة 4 • الدرس 3"));
  // No lesson is passed here. The fields must survive such a copy, or changing something else in a
  // lesson's bundle would turn it back into a whole unit.
  const GameContentBundle again = lesson.copyWith({}, {}, {}, {});
  EXPECT_EQ(again.lessonNumber, 3);
  EXPECT_EQ(again.lessonTitleEn, QStringLiteral("Title"));
  EXPECT_EQ(again.lessonGrammarTitle, QStringLiteral("Grammar"));
}

TEST(GameContentHelpers, GradeIdsLabelsCategoriesAndFallbackMeanings) {
  // Each pair is an input and the id expected for it. Spaces and letter case do not matter (" M2 "
  // gives prep2), while an empty grade and "kg" both end at primary6.
  const struct {
    const char *in;
    const char *out;
  } grades[] = {{" M2 ", "prep2"},  {"sec2_gen", "sec2_bac"}, {"", "primary6"},
                {"kg", "primary6"}, {"p4", "primary4"},       {"S3", "sec3"}};
  for (const auto &g : grades)
    EXPECT_EQ(EducationalGamesContentService::normalizeHubGradeId(g.in), QString::fromLatin1(g.out)) << g.in;
  // The "Unit 3: " prefix is cut, leaving the title alone.
  EXPECT_EQ(EducationalGamesContentService::compactUnitLabel(QStringLiteral("Unit 3: Careers")),
            QStringLiteral("Careers"));
  // The category is found inside a longer text, whatever its place or letter case: "Story grammar"
  // below gives Grammar from its second, lower-case word.
  EXPECT_EQ(EducationalGamesContentService::normalizeCategory(QStringLiteral("Reading passage")),
            QStringLiteral("Reading"));
  EXPECT_EQ(EducationalGamesContentService::normalizeCategory(QStringLiteral("Story grammar")),
            QStringLiteral("Grammar"));
  // "leader" gets no translation here but a made-up label, built from the category in brackets and
  // the unit title without its "Unit 2: " prefix.
  EXPECT_EQ(EducationalGamesContentService::deriveFallbackMeaningAr(
                QStringLiteral("leader"), QStringLiteral("vocabulary"), QStringLiteral("Unit 2: Leadership")),
            QStringLiteral(u"مصطلح منهجي (vocabulary) — Leadership"));
  // Some words do have a real meaning to fall back on, found despite the capital letter and with
  // neither category nor unit given.
  EXPECT_EQ(EducationalGamesContentService::deriveFallbackMeaningAr(QStringLiteral("Heritage"), {}, {}),
            QStringLiteral(u"تراث"));
}

// Replaces the built-in curriculum with one small prep2 unit, so that the ids, orders and counts
// expected below do not depend on the real curriculum data.
class GameBundleBuildTest : public testing::Test {
 protected:
  void SetUp() override {
    ModernUnitData unit;
    unit.gradeId = QStringLiteral("prep2");
    unit.unitNumber = 1;
    unit.unitTitleEn = QStringLiteral("Unit 1: Built In");
    // The right option holds a slash on purpose: the bank test expects only the part before it.
    unit.mcqs = {Json{{"q", "Yesterday he ... home."},
                      {"options", Json::array({"went / goes", "go", "gone", "going"})},
                      {"correct", 0}}};
    // Only the first listening question has a truth value for an answer. "later" is neither true
    // nor false, so the second one must not show up among the statements.
    unit.listening = {Json{{"questions", Json::array({Json{{"q", "The boy was late."}, {"ans", "True"}},
                                                      Json{{"q", "Open one"}, {"ans", "later"}}})}}};
    // The bank gets a shared, constant copy, so the local unit may go out of scope when SetUp
    // returns.
    ComprehensiveCurriculumBank::setBaseUnitsForTesting(UnitList{std::make_shared<const ModernUnitData>(unit)});
  }
  // The replacement belongs to the class and not to this fixture object, so it would stay in force
  // for later tests in the same process if it were not dropped here.
  void TearDown() override { ComprehensiveCurriculumBank::setBaseUnitsForTesting(std::nullopt); }
};

// Bank questions come first and built-in ones after them. Words, statements and gap sentences are
// then derived from those questions, so one change in the source data moves several expectations.
TEST_F(GameBundleBuildTest, BankAndBuiltInQuestionsWithTheirDerivedItems) {
  // The option labels are out of order (B before A) and the answers are in lower case, so an
  // answer has to be found by its label and not by its position. The second question repeats the
  // first in capitals.
  const BankUnit bank = gamesBankUnit(R"({"unit_number": 3, "title": "Careers", "mcqs": [
      {"question_text": "She ___ a doctor.", "options": {"B": "are", "A": "is", "C": "be", "D": "am"}, "answer": "a", "focus": "grammar"},
      {"question_text": "SHE ___ A DOCTOR.", "options": {"A": "x", "B": "y"}, "answer": "A"},
      {"id": "bank7", "question_text": "Pick the word: I ... my brother.", "options": {"A": "look after", "B": "Yes, I do.", "C": "run"}, "answer": "c"}],
    "concept_verification": [{"statement": "Nouns name things.", "is_true": true, "justification_ar": "صحيح"}]})");
  // Unit 9 is asked for, though the only bank unit is number 3.
  const GameContentBundle b =
      EducationalGamesContentService::buildBundle(QStringLiteral("prep2"), {bank}, 9, std::nullopt, 11);
  EXPECT_EQ(b.unitNumber, 3) << "a unit the bank lacks gives its first unit";
  EXPECT_EQ(b.unitLabel, QStringLiteral("Unit 3: Careers"));
  // Fatal on purpose, as the indexes below would run past a shorter list. Only the first three
  // questions are pinned down; the loop further on checks the rules for whatever follows them.
  ASSERT_GE(b.mcqs.size(), 3);
  EXPECT_EQ(b.mcqs[0].id, QStringLiteral("mcq_1"));
  EXPECT_EQ(b.mcqs[0].correctOption(), QStringLiteral("is")) << "the answer label is matched ignoring case";
  EXPECT_EQ(b.mcqs[0].category, QStringLiteral("Grammar"));
  EXPECT_EQ(b.mcqs[1].id, QStringLiteral("bank7")) << "the question differing only in case was dropped";
  EXPECT_EQ(b.mcqs[1].correctOption(), QStringLiteral("run"));
  // The 3 is the question's place in the finished list, after mcq_1 and bank7. In the built-in
  // unit it is the first and only question.
  EXPECT_EQ(b.mcqs[2].id, QStringLiteral("pool_3"));
  EXPECT_EQ(b.mcqs[2].correctOption(), QStringLiteral("went")) << "a pool option is cut at its slash";
  // The bank lists no vocabulary of its own, so the words looked for here come from the answers
  // and options of the questions.
  QStringList words;
  for (const GameVocabItem &v : b.vocab) words << v.word;
  EXPECT_TRUE(words.contains(QStringLiteral("is")));
  EXPECT_TRUE(words.contains(QStringLiteral("run")));
  EXPECT_FALSE(words.contains(QStringLiteral("Yes, I do."))) << "punctuation keeps an answer out of the words";
  // Holds for every question whatever its source: two to four options and an index inside them, so
  // that reading the right option cannot run out of range.
  for (const GameQuestionItem &q : b.mcqs) {
    EXPECT_GE(q.options.size(), 2);
    EXPECT_LE(q.options.size(), 4);
    EXPECT_TRUE(q.correctIndex >= 0 && q.correctIndex < q.options.size());
  }
  ASSERT_GE(b.trueFalse.size(), 3);
  // The order of sources shows in the positions: the bank's own statement first, then the
  // listening one, then those made from questions.
  EXPECT_EQ(b.trueFalse[0].statement, QStringLiteral("Nouns name things."));
  EXPECT_EQ(b.trueFalse[1].statement, QStringLiteral("The boy was late."));
  EXPECT_TRUE(b.trueFalse[1].isTrue);
  // Question statements alternate by the question's position: the first true, the second false.
  EXPECT_EQ(b.trueFalse[2].statement, QStringLiteral("She \"is\" a doctor."));
  EXPECT_TRUE(b.trueFalse[2].isTrue);
  EXPECT_FALSE(b.trueFalse[3].isTrue);
  ASSERT_FALSE(b.blanks.isEmpty());
  // The three underscores of the bank question become the seven of a gap sentence, and the right
  // option becomes its answer.
  EXPECT_EQ(b.blanks[0].sentence, QStringLiteral("She _______ a doctor."));
  EXPECT_EQ(b.blanks[0].answer, QStringLiteral("is"));
}

// With no question in either source, the vocabulary alone has to supply questions, statements and
// gap sentences.
TEST_F(GameBundleBuildTest, FourWordsAndNoQuestionsMakeFourWordMeaningQuestions) {
  const BankUnit bank = gamesBankUnit(R"({"unit_number": 1, "title": "Words", "vocabulary": [
      {"word": "brave", "meaning_ar": "شجاع"}, {"word": "calm", "meaning_ar": "هادئ"},
      {"word": "kind", "meaning_ar": "لطيف"}, {"word": "proud", "meaning_ar": "فخور"}]})");
  // The unit from SetUp would add its own question and listening statement and upset the exact
  // counts below, so a unit with nothing in it takes its place. TearDown removes this one too.
  ModernUnitData empty;
  empty.gradeId = QStringLiteral("prep2");
  empty.unitNumber = 1;
  ComprehensiveCurriculumBank::setBaseUnitsForTesting(UnitList{std::make_shared<const ModernUnitData>(empty)});
  const GameContentBundle b =
      EducationalGamesContentService::buildBundle(QStringLiteral("prep2"), {bank}, 1, std::nullopt, 3);
  ASSERT_EQ(b.mcqs.size(), 4);
  // Question i asks about word i: vocab_mcq_1 belongs to the first word, and its right option is
  // that word's meaning even after shuffling.
  for (int i = 0; i < 4; ++i) {
    const GameQuestionItem &q = b.mcqs[i];
    EXPECT_EQ(q.id, QStringLiteral("vocab_mcq_%1").arg(i + 1));
    EXPECT_EQ(q.correctOption(), b.vocab[i].meaningAr);
    QStringList expected;
    // There are exactly four words, so the sorted options must equal all four meanings sorted.
    // With a fifth word this comparison would no longer hold.
    for (const GameVocabItem &v : b.vocab) expected << v.meaningAr;
    QStringList got = q.options;
    got.sort();
    expected.sort();
    EXPECT_EQ(got, expected) << "the other three meanings are the wrong answers";
  }
  // One statement per word, alternating like those made from questions: the first pairs a word
  // with its truth, the second does not.
  EXPECT_EQ(b.trueFalse.size(), 4);
  EXPECT_TRUE(b.trueFalse[0].isTrue);
  EXPECT_FALSE(b.trueFalse[1].isTrue);
  EXPECT_EQ(b.blanks.size(), 4) << "too few sentences: one Arabic prompt per word";
}

// Words without a meaning of their own all share the builder's stand-in, and two words may share
// a meaning: a word-meaning question, of the unit or of a lesson, offers four different real
// meanings and asks only about a word that has one.
TEST_F(GameBundleBuildTest, WordMeaningQuestionsOfferFourDifferentRealMeanings) {
  // Three words have no meaning, and brave and bold share one. That leaves exactly four different
  // real meanings, so a correct question has to use each of them once.
  const BankUnit bank = gamesBankUnit(R"({"unit_number": 1, "title": "Words", "vocabulary": [
      {"word": "zorb"}, {"word": "brave", "meaning_ar": "شجاع"}, {"word": "quib"}, {"word": "bold", "meaning_ar": "شجاع"},
      {"word": "calm", "meaning_ar": "هادئ"}, {"word": "vorn"}, {"word": "kind", "meaning_ar": "لطيف"},
      {"word": "proud", "meaning_ar": "فخور"}]})");
  ModernUnitData empty;
  empty.gradeId = QStringLiteral("prep2");
  empty.unitNumber = 1;
  ComprehensiveCurriculumBank::setBaseUnitsForTesting(UnitList{std::make_shared<const ModernUnitData>(empty)});
  const GameContentBundle unit =
      EducationalGamesContentService::buildBundle(QStringLiteral("prep2"), {bank}, 1, std::nullopt, 3);
  // The lesson lists the same eight words in the same order, so scoping has to cope with the same
  // mix of missing and shared meanings as the unit.
  CurriculumLesson lesson;
  lesson.number = 1;
  lesson.titleEn = QStringLiteral("Words");
  lesson.vocabulary = {QStringLiteral("zorb"), QStringLiteral("brave"), QStringLiteral("quib"),
                       QStringLiteral("bold"), QStringLiteral("calm"),  QStringLiteral("vorn"),
                       QStringLiteral("kind"), QStringLiteral("proud")};
  const GameContentBundle scoped = EducationalGamesContentService::applyLessonScope(unit, lesson, 5);
  for (const GameContentBundle *b : {&unit, &scoped}) {
    int asked = 0;
    for (const GameQuestionItem &q : b->mcqs) {
      // The opening words pick out the questions made from vocabulary; the rules below apply to
      // those alone.
      if (!q.question.startsWith(QStringLiteral("What is the Arabic meaning"))) continue;
      ++asked;
      // A set drops repeats: if the meaning of brave and bold were offered twice among four
      // options, its size would be 3.
      EXPECT_EQ(QSet<QString>(q.options.begin(), q.options.end()).size(), 4) << q.options.join(u'|').toStdString();
      for (const QString &option : q.options)
        EXPECT_FALSE(EducationalGamesContentService::isFallbackMeaning(option)) << q.question.toStdString();
    }
    // Without this count the loop would also pass if no word-meaning question had been made at
    // all.
    EXPECT_GE(asked, 4) << "each word with a meaning of its own is asked";
  }
}

// The unit is built by hand, so what matches the lesson is known exactly: two of its words, twenty
// of its questions and none of its statements.
TEST(GameLessonScope, LessonItemsFirstWordsToppedUpNoListEmptied) {
  GameContentBundle unit;
  unit.gradeId = QStringLiteral("primary6");
  unit.unitNumber = 1;
  for (const char *w : {"respect", "strengths", "team", "goal", "plan", "win", "lose", "draw"})
    unit.vocab.append({QString::fromLatin1(w), QStringLiteral(u"معنى ") + QString::fromLatin1(w), {}});
  // Twenty questions match the lesson's grammar, more than the twelve that would end the topping
  // up, so the "Unrelated" one must stay out.
  for (int i = 0; i < 20; ++i)
    unit.mcqs.append(gamesQuestion(QStringLiteral("Present perfect item %1").arg(i), {"a", "b"}, 0));
  unit.mcqs.append(gamesQuestion(QStringLiteral("Unrelated"), {"a", "b"}, 0));
  unit.trueFalse = {{QStringLiteral("Nothing matches"), true, {}}};
  CurriculumLesson lesson;
  lesson.number = 2;
  lesson.titleEn = QStringLiteral("Our team");
  // One word for each way of matching: "self-respect" finds the unit's "respect", "strength" finds
  // the plural "strengths", and "courage" is not in the unit, so it is added with a meaning found
  // elsewhere.
  lesson.vocabulary = {QStringLiteral("self-respect"), QStringLiteral("strength"), QStringLiteral("courage")};
  // The questions say "Present perfect" without "Tense" and with a small p, and still have to
  // match.
  lesson.languageFocus = {QStringLiteral("Present Perfect Tense")};
  const GameContentBundle s = EducationalGamesContentService::applyLessonScope(unit, lesson, 5);
  ASSERT_GE(s.vocab.size(), 6);
  EXPECT_EQ(s.vocab[0].word, QStringLiteral("respect"));
  EXPECT_EQ(s.vocab[1].word, QStringLiteral("strengths"));
  EXPECT_EQ(s.vocab[2].word, QStringLiteral("courage"));
  EXPECT_EQ(s.vocab[2].meaningAr, QStringLiteral(u"شجاعة"));
  // Lesson 2 tops up from the unit's second share of words.
  const int lessons = std::max<int>(1, CurriculumMapService::lessonsFor(unit.gradeId, 1).size());
  // The eight words are shared out with rounding up: four lessons give (8 + 3) / 4 = 2, so lesson
  // 2 starts at index 2, "team"; three lessons give 3, so it starts at "goal".
  const int share = std::clamp((8 + lessons - 1) / lessons, 1, 8);
  // A single lesson would give a share of 8, one past the last word, hence the limit of 7.
  EXPECT_EQ(s.vocab[3].word, unit.vocab[std::min(share, 7)].word);
  EXPECT_EQ(s.mcqs.size(), 20) << "all matching questions and no other once twelve are reached";
  EXPECT_EQ(s.trueFalse, unit.trueFalse) << "no statement matches: the unit's statements stay";
  EXPECT_EQ(s.lessonNumber, 2);
  EXPECT_EQ(s.lessonGrammarTitle, QStringLiteral("Present Perfect Tense"));
}

// An AI answer and how many items of each kind must survive it. Gap sentences have no field,
// because one is expected for each word kept.
struct AiCase {
  const char *name;
  const char *answer;
  int mcqs, vocab, trueFalse;
};

TEST(AiGameContent, ReadsWhatItCanAndDropsWhatItCannot) {
  // Six options are more than the four the bank tests allow, yet that question counts. Among the
  // unusable entries, a statement of spaces alone is treated like an empty one.
  const AiCase cases[] = {
      {"fenced", "```json\n{\"trueFalse\": [{\"statement\": \"A\", \"isTrue\": true}]}\n```", 0, 0, 1},
      {"one option dropped, six kept",
       R"({"mcqs": [{"question": "q1", "options": ["a"]}, {"question": "q2", "options": ["a","b","c","d","e","f"], "correctIndex": 5}]})",
       1, 0, 0},
      {"entries the games cannot use are left out, the rest kept",
       R"({"mcqs": [{"question": "", "options": ["a","b"]}, {"question": "q2", "options": ["a","b"], "correctIndex": 1}],
           "vocab": [{"word": "art", "meaningAr": "فن"}, {"word": "", "meaningAr": "x"}],
           "trueFalse": [{"statement": "  "}]})",
       1, 1, 0},
      {"only vocabulary", R"({"vocab": [{"word": "sun", "meaningAr": "شمس"}]})", 0, 1, 0},
  };
  for (const AiCase &c : cases) {
    const auto bundle = AiGameContent::parseAnswer(QString::fromUtf8(c.answer), QStringLiteral("p5"),
                                                   QStringLiteral("G"), QStringLiteral("T"), 1);
    ASSERT_TRUE(bundle) << c.name;
    EXPECT_EQ(bundle->mcqs.size(), c.mcqs) << c.name;
    EXPECT_EQ(bundle->vocab.size(), c.vocab) << c.name;
    EXPECT_EQ(bundle->trueFalse.size(), c.trueFalse) << c.name;
    EXPECT_EQ(bundle->blanks.size(), c.vocab) << c.name;
    EXPECT_EQ(bundle->unitNumber, 0);
    // The grade is kept as it was given and not turned into a full id such as primary5.
    EXPECT_EQ(bundle->gradeId, QStringLiteral("p5"));
  }
  // One malformed entry abandons the whole answer, however much else it holds.
  const char *const malformed[] = {
      "not json",
      "[1, 2]",
      R"({"mcqs": "x"})",
      R"({"vocab": [{"word": "w"}]})",
      R"({"vocab": [{"word": "sun", "meaningAr": "شمس"}], "mcqs": [{"question": "q", "options": ["a","b"], "correctIndex": "2"}]})",
      R"({"vocab": [{"word": "sun", "meaningAr": "شمس"}, "junk"]})",
      R"({"vocab": [{"word": "sun", "meaningAr": "شمس"}], "mcqs": [{"question": "q", "options": "a,b"}]})",
      R"({"vocab": [{"word": "sun", "meaningAr": "شمس"}], "trueFalse": {"statement": "s"}})",
  };
  // Four of these answers hold the playable word "sun" beside the bad part, so a reader that
  // merely skipped the bad part would return a bundle and fail here. The next test but one shows
  // which flaws cost a single entry instead.
  for (const char *unusable : malformed)
    EXPECT_FALSE(AiGameContent::parseAnswer(QString::fromUtf8(unusable), {}, {}, {}, 1)) << unusable;
}

TEST(AiGameContent, FieldRulesOfQuestionsStatementsAndSentences) {
  const auto b = AiGameContent::parseAnswer(QString::fromUtf8(R"({
      "mcqs": [{"question": "last", "options": ["a","b","c","d"], "correctIndex": 3.7}],
      "vocab": [{"word": "Art", "meaningAr": "فن", "exampleSentence": "Art is everywhere; art matters."},
                {"word": "sky", "meaningAr": "سماء"}],
      "trueFalse": [{"statement": "false one", "isTrue": false}]})"),
                                            {}, {}, {}, 2);
  ASSERT_TRUE(b);
  // 3.7 is cut to 3. Rounding it to 4 would point past the four options.
  EXPECT_EQ(b->mcqs[0].correctOption(), QStringLiteral("d")) << "the whole part of the index";
  EXPECT_EQ(b->mcqs[0].id, QStringLiteral("ai_1"));
  // Both "Art" and "art" are replaced, since a word left standing in its own sentence would give
  // the answer away.
  EXPECT_EQ(b->blanks[0].sentence, QStringLiteral("_______ is everywhere; _______ matters."));
  // "sky" has no example sentence, so its prompt is built from the Arabic meaning.
  EXPECT_EQ(b->blanks[1].sentence, QStringLiteral(u"Choose the word meaning (سماء): _______"));
  EXPECT_FALSE(b->trueFalse[0].isTrue);
}

// An entry is played only as the AI wrote it: a key outside its options or none, options alike,
// a number where a text belongs, a truth that is not a JSON boolean leave it out, counted by why,
// and the rest of the answer stays.
TEST(AiGameContent, AnEntryThatIsNotWholeIsLeftOutAndCounted) {
  struct Case {
    const char *name;
    const char *entries;  // what joins one playable word under "vocab" and its own key
    AiItemFlaw flaw;
  };
  // "went" and " Went." count as alike: spaces, letter case and the full stop do not make two
  // options different.
  const Case cases[] = {
      {"an index past the options", R"("mcqs": [{"question": "q", "options": ["a","b","c","d"], "correctIndex": 9}])",
       AiItemFlaw::keyNotAnOption},
      {"a negative index", R"("mcqs": [{"question": "q", "options": ["a","b"], "correctIndex": -1}])",
       AiItemFlaw::keyNotAnOption},
      {"no index", R"("mcqs": [{"question": "q", "options": ["a","b"]}])", AiItemFlaw::keyNotAnOption},
      {"options alike", R"("mcqs": [{"question": "q", "options": ["went"," Went."], "correctIndex": 0}])",
       AiItemFlaw::repeatedOption},
      {"a number among the options", R"("mcqs": [{"question": "q", "options": ["a", 2], "correctIndex": 0}])",
       AiItemFlaw::notText},
      {"a number for the question", R"("mcqs": [{"question": 42, "options": ["a","b"], "correctIndex": 0}])",
       AiItemFlaw::notText},
      {"the text true", R"("trueFalse": [{"statement": "s", "isTrue": "true"}])", AiItemFlaw::notTrueOrFalse},
      {"no truth", R"("trueFalse": [{"statement": "s"}])", AiItemFlaw::notTrueOrFalse},
      {"an object for a meaning", R"("trueFalse": [], "vocab": [{"word": "w", "meaningAr": {"ar": "x"}}])",
       AiItemFlaw::notText},
  };
  for (const Case &c : cases) {
    QString answer = QStringLiteral(R"({%1})").arg(QString::fromUtf8(c.entries));
    // One playable word beside the entry, unless the case brings its own vocabulary list.
    if (!answer.contains(QStringLiteral("\"vocab\"")))
      answer.insert(1, QStringLiteral(R"("vocab": [{"word": "sun", "meaningAr": "شمس"}], )"));
    else
      answer.replace(QStringLiteral("\"vocab\": ["),
                     QStringLiteral(R"("vocab": [{"word": "sun", "meaningAr": "شمس"}, )"));
    // A new counter for each case, so that a count of 1 can come only from this answer.
    AiLeftOut leftOut;
    const auto bundle = AiGameContent::parseAnswer(answer, {}, {}, {}, 1, &leftOut);
    ASSERT_TRUE(bundle) << c.name;
    EXPECT_TRUE(bundle->mcqs.isEmpty() && bundle->trueFalse.isEmpty()) << c.name;
    EXPECT_EQ(bundle->vocab.size(), 1) << c.name;
    // The total and the count for the expected flaw are both 1, so the entry was counted once and
    // for no other reason.
    EXPECT_EQ(leftOut.count(), 1) << c.name;
    EXPECT_EQ(leftOut.count(c.flaw), 1) << c.name;
  }
  // Nothing playable: no bundle, and what was left out is still told.
  AiLeftOut leftOut;
  // Index 2 of two options is the first one out of range. The counter has to be filled even though
  // no bundle is returned.
  EXPECT_FALSE(AiGameContent::parseAnswer(
      QStringLiteral(R"({"mcqs": [{"question": "q", "options": ["a","b"], "correctIndex": 2}]})"), {}, {}, {}, 1,
      &leftOut));
  EXPECT_EQ(leftOut.sentence(arabic_nouns::listEntry),
            QStringLiteral(u"تُرك عنصر واحد من رد الذكاء الاصطناعي لأن الإجابة ليست بين الخيارات."));
}

// The prompt is compared by line number, so adding or moving a line near its start breaks these
// checks.
TEST(AiGameContent, PromptCarriesTheArgumentsLineByLine) {
  const QStringList lines =
      AiGameContent::buildPrompt(QStringLiteral("G"), QStringLiteral("T"), QStringLiteral("  a\nb  ")).split('\n');
  EXPECT_EQ(lines[0], QStringLiteral("You are an English curriculum games designer for Egyptian schools (G)."));
  EXPECT_EQ(lines[1], QStringLiteral("Generate educational game content strictly based on this lesson/topic: \"T\"."));
  // The spaces around the third argument are trimmed, but its inner line break stays, so "a" and
  // "b" land on lines of their own.
  EXPECT_EQ(lines[3], QStringLiteral("a"));
  EXPECT_EQ(lines[4], QStringLiteral("b"));
  EXPECT_EQ(lines.last(), QString()) << "a line break after the last line";
}

}  // namespace
