// The card of one bank word in the talking dictionary: the word and its part of speech, the
// Arabic meaning, the example (spoken whole on request), speech at normal and slow speed, a
// favourite star of its own ("talking_dict_saved_favorites_v1"), copy, and its tags.
#pragma once
#include <QCoroTask>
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
  // The chip's label and colour for a part of speech: the first kind its text names (an adverb
  // is not a verb), else the text itself in blue.
  struct KindChip {
    QString label;
    QColor color;
  };
  static KindChip kindChip(const QString &partOfSpeech);

  // A speak request of this card's word is under way or ended a moment ago, and which speed.
  bool isSpeaking() const { return speaking_; }
  bool isSlowSpeech() const { return slowSpeech_; }

 private:
  QCoro::Task<> speakWord(bool slow);
  void toggleFavorite();
  void refreshFavorite();
  void refreshSpeechButtons();
  BankVocab vocab_;
  QPushButton *normal_ = nullptr;
  QPushButton *slow_ = nullptr;
  QPushButton *star_ = nullptr;
  bool speaking_ = false;
  bool slowSpeech_ = false;
  bool favorite_ = false;
};
