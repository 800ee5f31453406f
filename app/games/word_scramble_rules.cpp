#include "games/word_scramble_rules.h"

#include <QRegularExpression>

#include "platform/core/random.h"

QString WordScrambleRound::cleanLetters(const QString &word) {
  QString letters;
  for (QChar c : word) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) letters.append(c.toUpper());
  }
  return letters;
}

QString WordScrambleRound::scramble(const QString &letters, SeededRandom &random) {
  QList<QChar> tiles(letters.begin(), letters.end());
  random.shuffle(tiles);
  QString result(tiles.constData(), tiles.size());
  // A shuffle may land on the word itself, which gives the answer away. Turning the row by one
  // place changes it whenever two letters differ; a word of one repeated letter has one order.
  if (result == letters && result.size() > 1) result = result.mid(1) + result.left(1);
  return result;
}

QString WordScrambleRound::blankedExample(const QString &sentence, const QString &word) {
  if (word.isEmpty()) return sentence;
  const QRegularExpression whole(QStringLiteral("\\b") + QRegularExpression::escape(word) + QStringLiteral("\\b"),
                                 QRegularExpression::CaseInsensitiveOption);
  QString result = sentence;
  return result.replace(whole, QStringLiteral("_____"));
}

int WordScrambleRound::starsAllRebuilt(int bulbsLeft) {
  if (bulbsLeft >= 4) return 3;
  return bulbsLeft >= 2 ? 2 : 1;
}

int WordScrambleRound::starsOutOfBulbs(int points) { return points >= 40 ? 1 : 0; }

WordScrambleRound::WordScrambleRound(const QList<GameVocabItem> &vocab, SeededRandom &random) {
  for (const GameVocabItem &item : vocab) {
    if (cleanLetters(item.word).size() >= 3) words_.append(item);
  }
  if (words_.isEmpty()) {
    // Short words only: all of them in their order, but never one without a letter, which would
    // leave a word with no tile to pick and nothing that moves past it.
    for (const GameVocabItem &item : vocab) {
      if (!cleanLetters(item.word).isEmpty()) words_.append(item);
    }
  } else {
    random.shuffle(words_);
  }
  if (words_.size() > maxWords) words_.resize(maxWords);
  for (const GameVocabItem &item : std::as_const(words_))
    scrambledWords_.append(scramble(cleanLetters(item.word), random));
  prepareWord();
}

void WordScrambleRound::prepareWord() {
  picked_.clear();
  if (currentIndex_ < words_.size()) {
    target_ = cleanLetters(words_.at(currentIndex_).word);
    scrambled_ = scrambledWords_.at(currentIndex_);
  } else {
    target_.clear();
    scrambled_.clear();
  }
}

const GameVocabItem *WordScrambleRound::current() const {
  return currentIndex_ < words_.size() ? &words_.at(currentIndex_) : nullptr;
}

QString WordScrambleRound::pickedLetters() const {
  QString letters;
  for (int tile : picked_) letters.append(scrambled_.at(tile));
  return letters;
}

ScramblePick WordScrambleRound::tapTile(int tile) {
  ScramblePick pick;
  if (isFinished() || waiting_ || tile < 0 || tile >= scrambled_.size() || picked_.contains(tile)) return pick;
  pick.ignored = false;
  picked_.append(tile);
  if (picked_.size() < target_.size()) return pick;
  if (pickedLetters() == target_) {
    pick.check = ScrambleCheck::right;
    waiting_ = true;
    return pick;
  }
  pick.check = ScrambleCheck::wrong;
  bulbs_ = std::max(bulbs_ - 1, 0);
  picked_.clear();
  if (bulbs_ == 0) {
    finished_ = true;
    pick.stars = starsOutOfBulbs(points_);
  }
  return pick;
}

void WordScrambleRound::removePick(int slot) {
  if (isFinished() || waiting_ || slot < 0 || slot >= picked_.size()) return;
  picked_.removeAt(slot);
}

ScramblePick WordScrambleRound::useBulbHint() {
  if (bulbs_ <= 0 || isFinished() || waiting_ || picked_.size() >= target_.size()) return {};
  const QChar needed = target_.at(picked_.size());
  for (int tile = 0; tile < scrambled_.size(); ++tile) {
    if (scrambled_.at(tile) == needed && !picked_.contains(tile)) {
      --bulbs_;
      return tapTile(tile);
    }
  }
  return {};
}

ScrambleAdvance WordScrambleRound::advance() {
  ScrambleAdvance result;
  if (!waiting_) return result;
  waiting_ = false;
  points_ += pointsPerWord;
  if (currentIndex_ + 1 < words_.size()) {
    ++currentIndex_;
    prepareWord();
    result.moved = true;
    return result;
  }
  finished_ = true;
  result.stars = starsAllRebuilt(bulbs_);
  return result;
}
