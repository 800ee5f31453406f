// The card of one bank word in the talking dictionary: the word and its part of speech, the
// Arabic meaning, the example (spoken whole on request), speech at normal and slow speed, a
// favourite star of its own ("talking_dict_saved_favorites_v1"), copy, and its tags.
#pragma once
#include <QWidget>

#include "curriculum/bank_vocab.h"

class QPushButton;

class SpokenVocabCard : public QWidget {
  Q_OBJECT
 public:
  SpokenVocabCard(const BankVocab &vocab, bool active, int index = 0, const QString &unitLabel = {},
                  QWidget *parent = nullptr);

  // The stored key of the favourites (the signed-in account's own) and what it holds.
  static QString favoritesKey();
  static QStringList storedFavorites();
  static QString copyText(const BankVocab &vocab);

 private:
  void refreshFavorite();
  BankVocab vocab_;
  QPushButton *star_ = nullptr;
};
