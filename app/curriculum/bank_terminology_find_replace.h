// A find-and-replace task: a paragraph with inaccurate words and the words that replace them.
#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "platform/core/json.h"

struct BankTerminologyFindReplace {
  QString id;
  QString instruction;
  QStringList wordBank;
  QString paragraph;
  QString correctedParagraph;
  // Each entry holds "inaccurate_word", "replacement" and "arabic_reason".
  QList<QMap<QString, QString>> answerKey;

  static BankTerminologyFindReplace fromJson(const Json &object);
};
