#include "games/memory_match_rules.h"

#include "platform/core/random.h"

void MemoryMatchRound::deal(const QList<GameVocabItem> &vocab, SeededRandom &random) {
  matchVocab_ = vocab;
  random.shuffle(matchVocab_);
  if (matchVocab_.size() > maxWords) matchVocab_.resize(maxWords);
  cards_.clear();
  for (int i = 0; i < matchVocab_.size(); ++i) {
    cards_.append({i, matchVocab_.at(i).word, true, false});
    cards_.append({i, matchVocab_.at(i).meaningAr, false, false});
  }
  random.shuffle(cards_);
  firstIndex_.reset();
  secondIndex_.reset();
  moves_ = 0;
  matchedPairs_ = 0;
  shuffledMeanings_ = matchVocab_;
  random.shuffle(shuffledMeanings_);
  selectedWord_.reset();
  matchedWords_.clear();
}

bool MemoryMatchRound::isFaceUp(int index) const {
  if (index < 0 || index >= cards_.size()) return false;
  return cards_.at(index).isMatched || firstIndex_ == index || secondIndex_ == index;
}

MemoryTapResult MemoryMatchRound::tapCard(int index) {
  MemoryTapResult result;
  if (busy_ || index < 0 || index >= cards_.size() || cards_.at(index).isMatched || firstIndex_ == index) return result;
  if (!firstIndex_) {
    firstIndex_ = index;
    result.kind = MemoryTapKind::first;
    return result;
  }
  secondIndex_ = index;
  ++moves_;
  busy_ = true;
  const int first = *firstIndex_;
  if (cards_.at(first).pairId != cards_.at(index).pairId) {
    result.kind = MemoryTapKind::mismatch;
    return result;
  }
  result.kind = MemoryTapKind::match;
  cards_[first].isMatched = true;
  cards_[index].isMatched = true;
  ++matchedPairs_;
  points_ += pointsPerPair;
  firstIndex_.reset();
  secondIndex_.reset();
  busy_ = false;
  if (gridDone()) result.stars = gridStars(moves_);
  return result;
}

void MemoryMatchRound::settleMismatch() {
  firstIndex_.reset();
  secondIndex_.reset();
  busy_ = false;
}

bool MemoryMatchRound::tapWord(const QString &word) {
  if (matchedWords_.contains(word)) return false;
  selectedWord_ = word;
  return true;
}

MemoryLinkResult MemoryMatchRound::tapMeaning(const GameVocabItem &item) {
  MemoryLinkResult result;
  if (!selectedWord_ || matchedWords_.contains(item.word)) return result;
  if (item.word != *selectedWord_) {
    selectedWord_.reset();
    result.kind = MemoryLinkKind::wrong;
    return result;
  }
  result.kind = MemoryLinkKind::correct;
  matchedWords_.insert(item.word);
  selectedWord_.reset();
  points_ += pointsPerLink;
  if (linksDone()) result.stars = 3;
  return result;
}

int MemoryMatchRound::gridStars(int moves) {
  if (moves <= 10) return 3;
  return moves <= 15 ? 2 : 1;
}
