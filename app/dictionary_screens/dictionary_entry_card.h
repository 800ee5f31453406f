// One dictionary entry as a card: the word and its kind, the phonetic, the Arabic meaning,
// speech at normal and slow speed, the favourite star, verb forms, the examples, synonyms and
// antonyms as chips, and copy and ask-the-teacher actions. Every text is shown as plain text:
// entries found online come from outside.
#pragma once
#include <QCoroTask>
#include <QWidget>

#include "dictionary/dictionary_entry.h"

class DictionaryEntryCard : public QWidget {
  Q_OBJECT
 public:
  explicit DictionaryEntryCard(const DictionaryEntry &entry, QWidget *parent = nullptr);

  const DictionaryEntry &entry() const { return entry_; }
  // This card's word is being spoken (from the press until the voice has started).
  bool isSpeaking() const { return speaking_; }
  // Once placed, a card's preferred size is its width at the height its texts take there: a card
  // fills its column, and the column asked for its own preferred size would otherwise lay every
  // card's texts out again at the widest card's natural width.
  QSize sizeHint() const override;

  // The text put on the clipboard by the copy action.
  static QString copyText(const DictionaryEntry &entry);
  // What the share button hands on: the word with its sound, kind, meaning and example, and where
  // to get the app.
  static QString shareText(const DictionaryEntry &entry);
  // The question handed to the AI teacher about a word.
  static QString askTeacherPrompt(const QString &word);

 signals:
  void searchRequested(const QString &text);
  void askTeacher(const QString &word);

 private:
  void refreshFavorite();
  void refreshSpeaking();
  QCoro::Task<> playPronunciation(bool slow);
  DictionaryEntry entry_;
  class QPushButton *favorite_ = nullptr;
  class QPushButton *speakNormal_ = nullptr;
  bool speaking_ = false;
};
