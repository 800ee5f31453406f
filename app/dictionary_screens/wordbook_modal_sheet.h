// The student's saved words: a searchable list with a status filter, a mastered switch and
// deletion per word, and a flashcard mode over the same filtered words.
#pragma once
#include <QCoroTask>
#include <QList>

#include "dictionary/wordbook_item.h"
#include "platform/ui/sheet_frame.h"

class CardFrame;
class QLabel;
class QLineEdit;
class QVBoxLayout;

class WordbookModalSheet : public SheetFrame {
  Q_OBJECT
 public:
  static QCoro::Task<> show(QWidget *context);
  explicit WordbookModalSheet(QWidget *host);

  static QStringList statusFilters();
  QList<WordbookItem> filteredWords() const;
  void setQuery(const QString &query);
  void setStatusFilter(const QString &filter);
  void setCardsView(bool cards);
  int cardIndex() const { return cardIndex_; }
  QCoro::Task<> answerCard(bool mastered);
  QCoro::Task<> toggleMastered(QString word);
  QCoro::Task<> remove(QString id);

 private:
  QCoro::Task<> load();
  void rebuild();
  QWidget *wordRow(const WordbookItem &w);
  QWidget *flashcard(const WordbookItem &w);
  static void markMastered(CardFrame *frame, bool mastered);
  QList<WordbookItem> words_;
  QString query_;
  QString filter_;
  bool cards_ = false;
  bool turned_ = false;
  bool loading_ = true;
  int cardIndex_ = 0;
  QVBoxLayout *body_ = nullptr;
  QLineEdit *search_ = nullptr;
  QLabel *subtitle_ = nullptr;  // made at the first load, its count updated at every later one
};
