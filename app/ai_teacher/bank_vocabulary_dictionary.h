// The offline dictionary the AI teacher starts with: every vocabulary entry of the nine
// question banks, looked up by its lower-cased English word or by its normalised Arabic meaning.
#pragma once
#include <QHash>

#include "ai_teacher/teacher_dictionary.h"

class BankVocabularyDictionary final : public TeacherDictionary {
 public:
  QCoro::Task<> init() override;
  QCoro::Task<QList<DictionaryEntry>> search(QString query) override;
  QList<DictionaryEntry> searchOfflineInstant(const QString &query) const override;
  QCoro::Task<std::optional<QString>> translateTextPublic(QString text, QString from, QString to) override;

  // Tests fill it directly.
  void add(const DictionaryEntry &entry);

 private:
  QList<DictionaryEntry> entries_;
  QHash<QString, int> byWord_;
  bool loaded_ = false;
};
