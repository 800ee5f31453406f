// The English-Arabic dictionary screen: instant offline hits at each keystroke and the full
// search after a pause (which keeps the query in the recent searches once the typing stops), nine default lists under
// filter chips, the word of the day, recent searches, entry cards, flashcards, the talking dictionary banner and page
// translation.
#pragma once
#include <QWidget>

#include "dictionary/dictionary_entry.h"
#include "dictionary_screens/entry_card_pool.h"

class QLineEdit;
class QTimer;
class QVBoxLayout;
class ChoiceChips;

class EnglishDictionaryPage : public QWidget {
  Q_OBJECT
 public:
  explicit EnglishDictionaryPage(const QString &initialQuery = {}, QWidget *parent = nullptr);
  // How long the typing rests before the full search runs (and keeps the query).
  static constexpr int searchAfterIdleMs = 320;
  // Cards drawn at once when results change, painted before any other is drawn; the rest follow
  // one per turn of the event loop, so that the next keystroke never waits behind a whole page.
  static constexpr int cardsAtOnce = 3;
  // Cards are made a page at a time (a default list holds over a thousand entries): the results
  // shown before the "more" button, and how many more each press shows.
  static constexpr int cardsPerPage = 40;

  static QStringList filterLabels();
  const QList<DictionaryEntry> &results() const { return results_; }
  bool isLoading() const { return loading_; }
  QLineEdit *searchBox() const { return search_; }
  // Puts the text into the search box and runs the full search (the page translation's words).
  void searchFor(const QString &text);

 private:
  QCoro::Task<> start(QString initialQuery);
  void onSearchQueryChanged(const QString &text);
  QCoro::Task<> performSearch(QString query, bool showSpinnerIfEmptyOnly);
  void loadDefaultList();
  void selectFilter(const QString &label);
  void refreshFilterChips();
  void rebuild();
  void drawPendingCards(int count);
  DictionaryEntryCard *makeCard(const DictionaryEntry &entry);
  void placeCard(DictionaryEntryCard *card);
  void addHeaderBlocks();
  void openFlashcards();
  void askTeacher(const QString &word);

  QLineEdit *search_ = nullptr;
  QTimer *debounce_ = nullptr;
  QTimer *drawLater_ = nullptr;
  QWidget *more_ = nullptr;
  ChoiceChips *filters_ = nullptr;
  QVBoxLayout *body_ = nullptr;
  QString filter_;
  QList<DictionaryEntry> results_;
  bool loading_ = false;
  int shown_ = 0;
  quint64 generation_ = 0;
  int drawn_ = 0;            // cards made of the shown_ first results; the rest follow in later turns
  EntryCardPool keptCards_;  // the cards of the results before, until these are all drawn
};
