// One vocabulary entry of a question bank.
#pragma once
#include <QString>
#include <QStringList>

#include "platform/core/json.h"

struct BankVocab {
  QString word;
  QString partOfSpeech;
  QString definitionAr;
  QStringList collocations;
  QStringList synonyms;
  QStringList antonyms;
  QString example;

  static BankVocab fromJson(const Json &object);

 private:
  static QStringList parseTermList(const Json *value);
};
