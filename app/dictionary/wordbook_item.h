// One word the student saved to the wordbook, and its stored form (ten keys, in order).
#pragma once
#include <QDateTime>
#include <QString>

#include "platform/core/json_fwd.h"

struct WordbookItem {
  QString id;
  QString word;
  QString translation;
  QString partOfSpeech;  // null: absent
  QString phonetic;
  QString exampleEn;
  QString exampleAr;
  QString sourceDocument;
  QDateTime addedAt;
  bool isMastered = false;

  // A new item made now, its id the time in milliseconds, "_" and a stable hash of the word.
  static WordbookItem create(const QString &word, const QString &translation);
  // The trimmed, lower-cased word: the matching rule of the whole store.
  static QString wordKey(const QString &text);

  Json toJson() const;
  // Throws std::runtime_error for a value of another kind than the key accepts.
  static WordbookItem fromJson(const Json &object);
};
