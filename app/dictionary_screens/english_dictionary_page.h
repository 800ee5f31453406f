// The English-Arabic dictionary screen: instant offline hits while typing and the full search
// after a pause, nine default lists under filter chips, the word of the day, recent searches,
// entry cards, flashcards, the talking dictionary banner and page translation.
#pragma once
#include <QWidget>

#include "dictionary/dictionary_entry.h"

class QLineEdit;
class QTimer;
class QVBoxLayout;
class ChoiceChips;

class EnglishDictionaryPage : public QWidget {
  Q_OBJECT
 public:
  explicit EnglishDictionaryPage(const QString &initialQuery = {}, QWidget *parent = nullptr);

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
  void rebuild();
  void addHeaderBlocks();
  void openFlashcards();
  void askTeacher(const QString &word);

  QLineEdit *search_ = nullptr;
  QTimer *debounce_ = nullptr;
  ChoiceChips *filters_ = nullptr;
  QVBoxLayout *body_ = nullptr;
  QString filter_;
  QList<DictionaryEntry> results_;
  bool loading_ = false;
  int shown_ = 0;
  quint64 generation_ = 0;
};
