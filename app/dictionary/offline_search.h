// The instant search over lists of entries (the database, then the online cache): Arabic by
// normalised meaning; English by exact word, base form or verb form, prefix, synonym or
// collocation, contained text, then near spellings when little was found.
#pragma once
#include <QList>
#include <QStringList>

#include "dictionary/dictionary_entry.h"

// A list of entries with the texts the search compares, folded once: lower-cased words,
// synonyms and collocations, the forms' words, normalised meanings and examples. It keeps its
// own (shared) copy of the list, so a list changed since is told apart by its data.
class OfflineSearchIndex {
 public:
  struct Forms {
    QString word;
    QStringList synonyms, collocations;
    QStringList formWords;  // the forms' runs of Latin letters, two letters or more
    QString meaning, example;
    QStringList meaningParts;  // the meaning split at slashes, commas, dashes and spaces
  };

  OfflineSearchIndex() = default;
  explicit OfflineSearchIndex(const QList<DictionaryEntry> &entries);
  // Made from this very list, unchanged since.
  bool isOf(const QList<DictionaryEntry> &entries) const;
  const QList<DictionaryEntry> &entries() const { return entries_; }
  const QList<Forms> &forms() const { return forms_; }

 private:
  QList<DictionaryEntry> entries_;
  QList<Forms> forms_;
};

namespace offline_search {
QList<DictionaryEntry> search(const QList<const OfflineSearchIndex *> &lists, const QString &query);
}
