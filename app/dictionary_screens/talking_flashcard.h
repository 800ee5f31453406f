// One word of a lesson as a flip card, with its place among the shown words: the counter, the
// share done and a bar; the word with its kind, normal and slow speech; its meaning and example
// once turned; and the steps to the card before and after.
#pragma once
#include <QList>
#include <functional>

#include "curriculum/bank_vocab.h"

class QWidget;

struct TalkingFlashcardMoves {
  std::function<void()> turn;
  std::function<void(int)> showCard;  // the position of the card to show, unturned
};

// cardIndex may lie past the end of a list a search has shortened: the last card shows. An empty
// list says it has no words.
QWidget *talkingFlashcard(const QList<BankVocab> &words, int cardIndex, bool turned, TalkingFlashcardMoves moves,
                          QWidget *parent);
