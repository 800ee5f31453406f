// What the PDF reader shows for a selected word or phrase: the dictionary's answer (or a quick
// translation), speech, copy, saving to the wordbook, the full dictionary and a question to
// the AI teacher.
#pragma once
#include <QCoroTask>
#include <functional>

#include "dictionary/dictionary_entry.h"
#include "platform/ui/sheet_frame.h"

class QVBoxLayout;

class QuickVocabBottomSheet : public SheetFrame {
  Q_OBJECT
 public:
  using AskAi = std::function<void(const QString &question)>;
  // An empty (trimmed) word opens nothing.
  static QCoro::Task<> show(QWidget *context, QString word, QString sourceDocument, AskAi askAi);
  QuickVocabBottomSheet(QString word, QString sourceDocument, AskAi askAi, QWidget *host);

  static QString askAiQuestion(const QString &word);
  bool isLoading() const { return loading_; }
  const std::optional<DictionaryEntry> &shownEntry() const { return entry_; }
  bool isSavedMark() const { return saved_; }
  QCoro::Task<> toggleSave();

 private:
  QCoro::Task<> fetch();
  QCoro::Task<> showEntry(DictionaryEntry entry);
  void rebuild();
  QString word_;
  QString source_;
  AskAi askAi_;
  std::optional<DictionaryEntry> entry_;
  QList<DictionaryEntry> related_;
  bool loading_ = true;
  bool saved_ = false;
  QVBoxLayout *body_ = nullptr;
};
