// One word, phrase or translated sentence of the English-Arabic dictionary, from the offline
// database, an online lookup or the cache of earlier online lookups. A null text is an absent
// optional field (written as JSON null).
#pragma once
#include <QString>
#include <QStringList>

#include "platform/core/json_fwd.h"

struct DictionaryEntry {
  QString word;
  QString ar;
  QString type;
  QString phonetic;
  QString exampleEn;
  QString exampleAr;
  QStringList synonyms;
  QStringList antonyms;
  QStringList collocations;
  QString category;
  QString forms;
  QString gradeId;
  QString unitLabel;

  // The word trimmed and lower-cased: entries, favourites and the wordbook match by it.
  QString key() const;
  static QString keyOf(const QString &word);

  // Every field the same, an absent (null) text told apart from an empty one, as it is stored.
  bool sameAs(const DictionaryEntry &other) const;

  // The 13 keys in their fixed order; absent optional texts as null.
  Json toJson() const;
  // Throws std::runtime_error for a value of the wrong kind (a number under "word").
  static DictionaryEntry fromJson(const Json &object);
};
