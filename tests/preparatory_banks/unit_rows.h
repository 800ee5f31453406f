// What each built-in preparatory unit must be: its fixed titles, row names and item counts.
// A row name ending in ": " fixes only its prefix (the rest holds a person's name or topic);
// one ending in " (" fixes the text before a parenthesised part.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <ostream>

struct UnitRow {
  QString grade;
  int unit = 0;
  QString titleEn, titleAr, grammar;
  int vocabulary = 0;
  QStringList listening;  // group names
  int mcqs = 0;
  QStringList boxFill;   // model names
  QStringList passages;  // passage titles
  // One letter per bracket item: R rewrite with "(Rewrite: cue)", C correction in "( ... )",
  // K rewrite with a closing "(cue)".
  QString brackets;
  QString storyTag;  // the exact tag that opens every story item, without its trailing space
  int story = 0;
  QString writing;
};

const QList<UnitRow> &prepUnitRows();

// Names a row in test output.
void PrintTo(const UnitRow &row, std::ostream *out);
