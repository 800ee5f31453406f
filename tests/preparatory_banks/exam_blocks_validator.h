// Checks the preparatory exam blocks against the forms the exam papers and their editors rely
// on. The blocks are passed in as plain copies, so a test can break one and see it reported.
#pragma once
#include <QList>
#include <QMap>
#include <QStringList>

#include "platform/core/json.h"

struct ExamBlocks {
  QMap<QString, QList<QList<Json>>> dialogues;  // grade id -> units 1..6 -> entries
  QList<QList<Json>> stories;                   // units 1..6 -> blocks
  QList<QList<QList<Json>>> brackets;           // units 1..6 -> models -> items
  QList<QList<QList<Json>>> rewrites;

  // Everything the bank holds, read through its getters.
  static ExamBlocks fromBank();
};

QStringList examBlockProblems(const ExamBlocks &blocks);
