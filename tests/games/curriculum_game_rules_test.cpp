// The rules of the balloon, memory, ladder, sixty-second, letter, race and noughts-and-crosses
// games without screens: their scoring, star boundaries, lifelines, scrambling and lines.
#include <gtest/gtest.h>

#include "games/balloon_pop_rules.h"
#include "games/game_catalogue.h"
#include "games/memory_match_rules.h"
#include "games/millionaire_rules.h"
#include "games/tic_tac_toe_rules.h"
#include "games/time_attack_rules.h"
#include "games/true_false_race_rules.h"
#include "games/word_scramble_rules.h"
#include "platform/core/random.h"

namespace {

QList<GameQuestionItem> rulesQuestions(int count) {
  QList<GameQuestionItem> list;
  for (int i = 0; i < count; ++i) {
    list.append({QStringLiteral("q%1").arg(i),
                 QStringLiteral("Question %1").arg(i),
                 {QStringLiteral("a%1").arg(i), QStringLiteral("b%1").arg(i), QStringLiteral("c%1").arg(i),
                  QStringLiteral("d%1").arg(i)},
                 0,
                 QString(),
                 QStringLiteral("Grammar")});
  }
  return list;
}

int wrongOption(const GameQuestionItem &question) { return question.correctIndex == 0 ? 1 : 0; }

TEST(BalloonPopRules, RoundSizeStarsAndLives) {
  for (const auto &[available, expected] : QList<std::pair<int, int>>{{3, 3}, {8, 8}, {20, 8}}) {
    SeededRandom random(available);
    EXPECT_EQ(BalloonPopRound(rulesQuestions(available), random).questions().size(), expected) << available;
  }
  // Wrong pops spread over the game, then every question answered.
  struct Case {
    int wrongPops;
    int stars;
  };
  for (const Case &c : {Case{0, 3}, Case{1, 2}, Case{2, 1}}) {
    SeededRandom random(7);
    BalloonPopRound round(rulesQuestions(8), random);
    std::optional<int> stars;
    for (int q = 0; q < 8; ++q) {
      if (q < c.wrongPops) {
        const int wrong = wrongOption(*round.current());
        EXPECT_FALSE(round.pop(wrong, random).stars);
        EXPECT_TRUE(round.wrongPicks().contains(wrong));
        EXPECT_TRUE(round.pop(wrong, random).ignored) << "a crossed balloon cannot be popped again";
      }
      stars = round.pop(round.current()->correctIndex, random).stars;
      EXPECT_TRUE(round.wrongPicks().isEmpty());
    }
    EXPECT_EQ(round.score(), 160);
    EXPECT_EQ(stars, c.stars) << c.wrongPops;
    EXPECT_TRUE(round.isFinished());
    EXPECT_TRUE(round.pop(0, random).ignored);
  }
  // The third life lost after a number of correct pops.
  for (const auto &[correct, stars] : QList<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}) {
    SeededRandom random(3);
    BalloonPopRound round(rulesQuestions(8), random);
    for (int q = 0; q < correct; ++q) round.pop(round.current()->correctIndex, random);
    std::optional<int> reported;
    for (int life = 0; life < 3; ++life) {
      const GameQuestionItem question = *round.current();
      int wrong = 0;
      while (wrong == question.correctIndex || round.wrongPicks().contains(wrong)) ++wrong;
      reported = round.pop(wrong, random).stars;
    }
    EXPECT_EQ(round.lives(), 0);
    EXPECT_EQ(reported, stars) << correct << " correct pops";
  }
}

TEST(MemoryMatchRules, DealingTurnsLinksAndStars) {
  QList<GameVocabItem> vocab;
  for (int i = 0; i < 8; ++i) vocab.append({QStringLiteral("word%1").arg(i), QStringLiteral(u"معنى%1").arg(i), {}});
  SeededRandom random(11);
  MemoryMatchRound round;
  round.deal(vocab.mid(0, 4), random);
  EXPECT_EQ(round.cards().size(), 8);
  EXPECT_EQ(round.matchVocab().size(), 4);
  round.deal(vocab, random);
  ASSERT_EQ(round.cards().size(), 12) << "a round holds six words";

  auto partnerOf = [&](int index) {
    for (int j = 0; j < round.cards().size(); ++j) {
      if (j != index && round.cards().at(j).pairId == round.cards().at(index).pairId) return j;
    }
    return -1;
  };
  auto strangerOf = [&](int index) {
    for (int j = 0; j < round.cards().size(); ++j) {
      if (!round.cards().at(j).isMatched && round.cards().at(j).pairId != round.cards().at(index).pairId) return j;
    }
    return -1;
  };
  // A miss: a third tap and the first card again do nothing until the pause ends.
  EXPECT_EQ(round.tapCard(0).kind, MemoryTapKind::first);
  EXPECT_EQ(round.tapCard(0).kind, MemoryTapKind::ignored);
  EXPECT_EQ(round.tapCard(strangerOf(0)).kind, MemoryTapKind::mismatch);
  EXPECT_TRUE(round.isBusy());
  EXPECT_EQ(round.tapCard(partnerOf(0)).kind, MemoryTapKind::ignored);
  round.deal(vocab, random);
  EXPECT_TRUE(round.isBusy()) << "a new round during the pause stays blocked";
  round.settleMismatch();

  // Moves and the grid's stars at their boundaries.
  for (const auto &[moves, stars] : QList<std::pair<int, int>>{{6, 3}, {10, 3}, {11, 2}, {15, 2}, {16, 1}}) {
    EXPECT_EQ(MemoryMatchRound::gridStars(moves), stars) << moves;
  }
  const int before = round.points();
  std::optional<int> stars;
  for (int i = 0; i < round.cards().size(); ++i) {
    if (round.cards().at(i).isMatched) continue;
    round.tapCard(i);
    stars = round.tapCard(partnerOf(i)).stars;
  }
  EXPECT_EQ(round.moves(), 6);
  EXPECT_EQ(stars, 3);
  EXPECT_TRUE(round.gridDone());
  EXPECT_EQ(round.points(), before + 150);

  // The matching board: a meaning before a word does nothing, a wrong link clears the choice.
  const GameVocabItem first = round.matchVocab().at(0);
  const GameVocabItem second = round.matchVocab().at(1);
  EXPECT_EQ(round.tapMeaning(first).kind, MemoryLinkKind::ignored);
  round.tapWord(second.word);
  round.tapWord(first.word);
  EXPECT_EQ(round.selectedWord(), first.word);
  EXPECT_EQ(round.tapMeaning(second).kind, MemoryLinkKind::wrong);
  EXPECT_FALSE(round.selectedWord());
  std::optional<int> linkStars;
  for (const GameVocabItem &item : round.matchVocab()) {
    round.tapWord(item.word);
    linkStars = round.tapMeaning(item).stars;
  }
  EXPECT_EQ(linkStars, 3) << "every word linked gives three stars, however many wrong links";
  EXPECT_FALSE(round.tapWord(first.word)) << "a linked word cannot be chosen again";
  const int points = round.points();
  round.deal(vocab, random);
  EXPECT_EQ(round.points(), points) << "points carry over into a new round";
  EXPECT_FALSE(round.gridDone());

  MemoryMatchRound empty;
  empty.deal({}, random);
  EXPECT_FALSE(empty.gridDone());
  EXPECT_FALSE(empty.linksDone());
}

TEST(MillionaireRules, LadderStarsAndLifelinesOnce) {
  // A solo miss at each question position, and the whole round answered.
  for (const auto &[missAt, stars] : QList<std::pair<int, int>>{{0, 0}, {3, 0}, {4, 1}, {6, 1}, {7, 2}, {9, 2}}) {
    SeededRandom random(missAt);
    MillionaireRound round(rulesQuestions(25), random);
    ASSERT_EQ(round.questions().size(), 10);
    for (int q = 0; q < missAt; ++q) {
      round.select(round.current()->correctIndex);
      round.afterReveal(false);
    }
    EXPECT_EQ(round.select(wrongOption(*round.current())), false);
    const MillionaireAfterReveal after = round.afterReveal(false);
    EXPECT_EQ(after.stars, stars) << "missed question " << missAt + 1;
    EXPECT_EQ(round.balance(), missAt == 0 ? 0 : MillionaireRound::ladder().at(missAt - 1));
    EXPECT_TRUE(round.isFinished());
  }
  for (const auto &[count, balance] : QList<std::pair<int, int>>{{6, 50000}, {10, 1000000}}) {
    SeededRandom random(count);
    MillionaireRound round(rulesQuestions(count), random);
    MillionaireAfterReveal after;
    for (int q = 0; q < count; ++q) {
      round.select(round.current()->correctIndex);
      EXPECT_FALSE(round.select(0)) << "a second tap during the reveal does nothing";
      after = round.afterReveal(false);
    }
    EXPECT_TRUE(after.won);
    EXPECT_EQ(after.stars, 3);
    EXPECT_EQ(round.balance(), balance);
  }
  // Team play runs through every question despite wrong answers.
  SeededRandom teamRandom(4);
  MillionaireRound team(rulesQuestions(3), teamRandom);
  MillionaireAfterReveal teamAfter;
  for (int q = 0; q < 3; ++q) {
    team.select(wrongOption(*team.current()));
    teamAfter = team.afterReveal(true);
  }
  EXPECT_EQ(teamAfter.stars, 3);

  // The lifelines: none during a reveal, each once.
  SeededRandom random(9);
  const QList<GameQuestionItem> bundle = rulesQuestions(12);
  MillionaireRound round(bundle, random);
  round.select(round.current()->correctIndex);
  EXPECT_FALSE(round.apply5050(random));
  EXPECT_FALSE(round.applyHint());
  EXPECT_FALSE(round.applySwap(bundle, random));
  round.afterReveal(false);
  ASSERT_TRUE(round.apply5050(random));
  EXPECT_EQ(round.removedOptions().size(), 2);
  EXPECT_FALSE(round.removedOptions().contains(round.current()->correctIndex));
  EXPECT_FALSE(round.apply5050(random));
  EXPECT_EQ(round.applyHint(),
            QStringLiteral(u"ركّز على الكلمات المفتاحية داخل الجملة ونوع التصريف المطلوب (Grammar)."));
  EXPECT_FALSE(round.applyHint());
  QSet<QString> before;
  for (const GameQuestionItem &item : round.questions()) before.insert(item.id);
  ASSERT_TRUE(round.applySwap(bundle, random));
  EXPECT_FALSE(before.contains(round.current()->id)) << "the swap brings a question from outside the round";
  EXPECT_TRUE(round.removedOptions().isEmpty());
  EXPECT_FALSE(round.applySwap(bundle, random));

  SeededRandom emptyRandom(1);
  MillionaireRound empty({}, emptyRandom);
  EXPECT_TRUE(empty.isFinished());
  EXPECT_FALSE(empty.select(0));
}

TEST(TimeAttackRules, StreakPointsCountdownAndStars) {
  SeededRandom random(2);
  TimeAttackRound round(rulesQuestions(5), random);
  const GameQuestionItem first = *round.current();
  const QList<int> expected{10, 10, 20, 20, 20, 30, 30, 30, 30, 30};
  for (int points : expected) EXPECT_EQ(round.answer(round.current()->correctIndex).points, points);
  EXPECT_EQ(round.score(), 230);
  EXPECT_EQ(*round.current(), first) << "the list starts again after its last question";
  round.answer(wrongOption(*round.current()));
  EXPECT_EQ(round.streak(), 0);
  EXPECT_EQ(round.answer(round.current()->correctIndex).points, 10);

  for (const auto &[score, stars] :
       QList<std::pair<int, int>>{{180, 3}, {170, 2}, {100, 2}, {90, 1}, {40, 1}, {30, 0}}) {
    EXPECT_EQ(TimeAttackRound::stars(score), stars) << score;
  }
  QStringList cues;
  std::optional<int> stars;
  int ticks = 0;
  while (!round.isFinished()) {
    const TimeAttackTick tick = round.tick();
    ++ticks;
    if (!tick.cue.isEmpty()) cues.append(tick.cue);
    stars = tick.stars;
  }
  EXPECT_EQ(ticks, 60);
  EXPECT_EQ(cues,
            (QStringList{"tick", "tock", "tick", "tock", "tick", "tock", "tick", "tock", "tick", "tock", "alarm"}));
  EXPECT_EQ(stars, 3) << "240 points";
  EXPECT_TRUE(round.answer(0).ignored);
  EXPECT_FALSE(round.tick().stars) << "the end is reported once";
}

TEST(WordScrambleRules, ScramblingNeverGivesTheWordAway) {
  for (const QString &word : {QStringLiteral("AB"), QStringLiteral("ABC"), QStringLiteral("ABAB"),
                              QStringLiteral("ICECREAM"), QStringLiteral("APPLE")}) {
    for (int seed = 0; seed < 40; ++seed) {
      SeededRandom random(seed);
      const QString scrambled = WordScrambleRound::scramble(word, random);
      EXPECT_NE(scrambled, word) << "seed " << seed;
      QString sortedA = scrambled, sortedB = word;
      std::sort(sortedA.begin(), sortedA.end());
      std::sort(sortedB.begin(), sortedB.end());
      EXPECT_EQ(sortedA, sortedB);
    }
  }
  SeededRandom random(1);
  for (const QString &word : {QStringLiteral("AAA"), QStringLiteral("Z"), QString()})
    EXPECT_EQ(WordScrambleRound::scramble(word, random), word);
  EXPECT_EQ(WordScrambleRound::cleanLetters(QStringLiteral("ice-cream")), QStringLiteral("ICECREAM"));
  EXPECT_EQ(
      WordScrambleRound::blankedExample(QStringLiteral("An Apple, apples and an apple."), QStringLiteral("apple")),
      QStringLiteral("An _____, apples and an _____."));
}

TEST(WordScrambleRules, RoundBulbsAndStars) {
  SeededRandom random(5);
  const QList<GameVocabItem> vocab{{"go", {}, {}}, {"up", {}, {}}, {"apple", {}, {}}, {"ice-cream", {}, {}}};
  WordScrambleRound round(vocab, random);
  ASSERT_EQ(round.words().size(), 2);
  QStringList words;
  for (const GameVocabItem &item : round.words()) words.append(item.word);
  words.sort();
  EXPECT_EQ(words, (QStringList{"apple", "ice-cream"}));
  WordScrambleRound shortOnly({{"go", {}, {}}, {"--", {}, {}}, {"up", {}, {}}}, random);
  ASSERT_EQ(shortOnly.words().size(), 2) << "short words in their order, a word without letters left out";
  EXPECT_EQ(shortOnly.words().at(0).word, QStringLiteral("go"));

  // Plays the current word: wrong attempts first, then the right letters by bulb hints or taps.
  auto attemptWrong = [](WordScrambleRound &r) {
    ScramblePick pick;
    for (int tile = 0; tile < r.scrambled().size(); ++tile) pick = r.tapTile(tile);
    return pick;  // the scrambled order is never the word
  };
  auto rebuild = [](WordScrambleRound &r) {
    while (r.picked().size() < r.target().size()) {
      const QChar needed = r.target().at(r.picked().size());
      for (int tile = 0; tile < r.scrambled().size(); ++tile) {
        if (r.scrambled().at(tile) == needed && !r.picked().contains(tile)) {
          r.tapTile(tile);
          break;
        }
      }
    }
    return r.advance();
  };
  struct Case {
    int wrongFirst;
    int hints;
    int stars;
  };
  for (const Case &c : {Case{0, 0, 3}, Case{1, 0, 3}, Case{2, 0, 2}, Case{3, 0, 2}, Case{4, 0, 1}, Case{0, 5, 1}}) {
    SeededRandom r(8);
    WordScrambleRound game(vocab, r);
    for (int i = 0; i < c.wrongFirst; ++i) EXPECT_EQ(attemptWrong(game).check, ScrambleCheck::wrong);
    for (int i = 0; i < c.hints; ++i) {
      if (game.picked().size() == game.target().size()) game.advance();
      EXPECT_FALSE(game.useBulbHint().ignored);
    }
    if (c.hints + c.wrongFirst >= 5) EXPECT_TRUE(game.useBulbHint().ignored) << "no bulb is left for a hint";
    ScrambleAdvance end;
    while (!game.isFinished()) end = game.picked().size() == game.target().size() ? game.advance() : rebuild(game);
    EXPECT_EQ(end.stars, c.stars) << c.wrongFirst << " wrong, " << c.hints << " hints";
  }
  // Out of bulbs after one or two words.
  for (const auto &[rebuilt, stars] : QList<std::pair<int, int>>{{1, 0}, {2, 1}}) {
    SeededRandom r(3);
    WordScrambleRound game({{"apple", {}, {}}, {"tiger", {}, {}}, {"water", {}, {}}}, r);
    for (int w = 0; w < rebuilt; ++w) rebuild(game);
    ScramblePick last;
    for (int i = 0; i < 5; ++i) last = attemptWrong(game);
    EXPECT_EQ(last.stars, stars) << rebuilt;
    EXPECT_TRUE(game.isFinished());
  }
  // The hint takes the first unpicked tile with the needed letter and leaves earlier picks.
  SeededRandom r(4);
  WordScrambleRound letters({{"apple", {}, {}}}, r);
  const int firstP = static_cast<int>(letters.scrambled().indexOf(QChar(u'P')));
  letters.tapTile(firstP);
  letters.useBulbHint();
  ASSERT_EQ(letters.picked().size(), 2);
  EXPECT_EQ(letters.scrambled().at(letters.picked().at(1)), QChar(u'P'));
  EXPECT_EQ(letters.bulbs(), 4);
  letters.removePick(0);
  EXPECT_EQ(letters.picked().size(), 1);
}

TEST(TrueFalseRaceRules, StarsByStepsAndSingleJudgement) {
  struct Case {
    int right;
    int count;
    int stars;
    bool won;
  };
  for (const Case &c : {Case{8, 8, 3, true}, Case{7, 8, 3, true}, Case{6, 8, 2, true}, Case{5, 8, 2, true},
                        Case{4, 8, 1, true}, Case{3, 8, 1, false}, Case{0, 1, 3, false}, Case{1, 1, 3, true}}) {
    QList<GameTrueFalseItem> items;
    for (int i = 0; i < c.count; ++i) items.append({QStringLiteral("s%1").arg(i), i % 2 == 0, {}});
    SeededRandom random(c.right);
    TrueFalseRace race(items, random);
    TrueFalseRaceEnd end;
    for (int i = 0; i < c.count; ++i) {
      const bool truth = race.current()->isTrue;
      EXPECT_TRUE(race.answer(i < c.right ? truth : !truth));
      EXPECT_FALSE(race.answer(truth)) << "a second judgement changes nothing";
      end = race.next();
    }
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.stars, c.stars) << c.right << "/" << c.count;
    EXPECT_EQ(end.won, c.won);
  }
  QList<GameTrueFalseItem> many;
  for (int i = 0; i < 12; ++i) many.append({QStringLiteral("s%1").arg(i), true, {}});
  SeededRandom random(1);
  EXPECT_EQ(TrueFalseRace(many, random).items().size(), 8);
  TrueFalseRace three(many.mid(0, 3), random);
  EXPECT_DOUBLE_EQ(three.progress(1), 1.0 / 3);
  EXPECT_FALSE(three.next().ended) << "nothing moves on before a judgement";
}

TEST(TicTacToeRules, LinesDeckBotAndEndings) {
  auto boardOf = [](const QString &cells) {
    QStringList board;
    for (QChar c : cells) board.append(c == u'.' ? QString() : QString(c));
    return board;
  };
  struct LineCase {
    const char *cells;
    const char *winner;
  };
  for (const LineCase &c :
       {LineCase{"XXX......", "X"}, LineCase{"...OOO...", "O"}, LineCase{"......XXX", "X"}, LineCase{"O..O..O..", "O"},
        LineCase{".X..X..X.", "X"}, LineCase{"..O..O..O", "O"}, LineCase{"X...X...X", "X"}, LineCase{"..O.O.O..", "O"},
        LineCase{"XOXXOOOXX", ""}, LineCase{"XX.OO....", ""}, LineCase{"XXXOOO...", "X"}}) {
    EXPECT_EQ(TicTacToeQuiz::checkWinner(boardOf(QString::fromLatin1(c.cells))), QString::fromLatin1(c.winner))
        << c.cells;
  }
  // Team play: the diagonal of cells 1, 5 and 9 with O answering wrong between.
  SeededRandom random(6);
  TicTacToeQuiz team(rulesQuestions(4), random);
  for (int cell : {0, 1, 4, 2}) {
    ASSERT_TRUE(team.drawQuestion(cell));
    team.applyAnswer(cell, team.mark() == QLatin1String("X"), true, random);
  }
  ASSERT_TRUE(team.drawQuestion(8));
  const TicTacToeStep win = team.applyAnswer(8, true, true, random);
  EXPECT_EQ(win.winner, QStringLiteral("X"));
  EXPECT_EQ(win.stars, 3);
  EXPECT_EQ(team.deckPos(), 5);
  EXPECT_FALSE(team.drawQuestion(3)) << "no cell after the end";

  // Solo: five wrong answers let the computer fill five cells; the game ends on its line or a draw.
  SeededRandom soloRandom(12);
  TicTacToeQuiz solo(rulesQuestions(4), soloRandom);
  TicTacToeStep step;
  int wrong = 0;
  while (solo.winner().isEmpty()) {
    int cell = static_cast<int>(solo.board().indexOf(QString()));
    solo.drawQuestion(cell);
    step = solo.applyAnswer(cell, false, false, soloRandom);
    ++wrong;
  }
  EXPECT_EQ(solo.count(QStringLiteral("O")), wrong);
  EXPECT_EQ(step.stars, step.winner == QLatin1String("O") ? std::optional<int>(1) : std::optional<int>(2));
  // An O line in team play is reported to nobody.
  SeededRandom oRandom(2);
  TicTacToeQuiz oTeam(rulesQuestions(1), oRandom);
  for (int cell : {0, 3, 1, 4, 8, 5}) {
    oTeam.drawQuestion(cell);
    step = oTeam.applyAnswer(cell, true, true, oRandom);
  }
  EXPECT_EQ(step.winner, QStringLiteral("O"));
  EXPECT_TRUE(step.winCue);
  EXPECT_FALSE(step.stars);
  // A right answer that fills the board without a line is a draw with two stars.
  SeededRandom drawRandom(3);
  TicTacToeQuiz full(rulesQuestions(2), drawRandom);
  for (int cell : {0, 1, 2, 4, 3, 5, 7, 6, 8}) {
    full.drawQuestion(cell);
    step = full.applyAnswer(cell, true, true, drawRandom);
  }
  EXPECT_EQ(step.winner, TicTacToeQuiz::draw);
  EXPECT_EQ(step.stars, 2);
  TicTacToeQuiz empty({}, drawRandom);
  EXPECT_FALSE(empty.drawQuestion(0));
}

TEST(CurriculumGameContentNeeds, BoardsSayWhenTheContentIsTooSmall) {
  GameContentBundle bundle;
  bundle.vocab = {{"one", {}, {}}};
  bundle.mcqs = rulesQuestions(4);
  EXPECT_FALSE(GameCatalogue::hasEnoughContent(bundle, QStringLiteral("memory"))) << "one word makes no pair";
  EXPECT_FALSE(GameCatalogue::hasEnoughContent(bundle, QStringLiteral("xo")));
  bundle.mcqs = rulesQuestions(5);
  bundle.vocab.append({"two", {}, {}});
  EXPECT_TRUE(GameCatalogue::hasEnoughContent(bundle, QStringLiteral("memory")));
  EXPECT_TRUE(GameCatalogue::hasEnoughContent(bundle, QStringLiteral("xo")));
}

}  // namespace
