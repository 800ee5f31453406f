// The student's wordbook: saved words in the preference store under one key per account (nobody's
// under the device's key), newest first, and the number of saved words as an observable count for
// the badges. Every operation reads the stored list again. A stored list that cannot be read at
// all, or holds entries that cannot, is kept aside whole at the first read, and the student is
// told then; a bad entry is skipped and the others are written back at once.
#pragma once
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

#include "dictionary/wordbook_item.h"
#include "platform/core/observable.h"

class WordbookService {
 public:
  static Observable<int> &wordbookCountNotifier();

  static QCoro::Task<QList<WordbookItem>> getWords();
  // Replaces any item with the same word key and puts the new one first. A failed write of
  // the preference store reaches the caller.
  static QCoro::Task<> saveWord(WordbookItem item);
  // Every item with that word key or exactly that id.
  static QCoro::Task<> removeWord(QString wordOrId);
  static QCoro::Task<> toggleMastered(QString wordOrId);
  static QCoro::Task<bool> isSaved(QString word);
  static QCoro::Task<> ensureInitialized();

  static void resetForTesting();
};

// Review statuses of words ("mastered", "review", "hard"), read only.
class SpacedRepetitionService {
 public:
  static QCoro::Task<QHash<QString, QString>> getStatuses();
};
