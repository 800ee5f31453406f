// Turns an exam into model B, C or D: answer options and items are reordered by a generator
// seeded per letter, so the same exam always gives the same model on every machine. Model A
// is the exam as chosen; for it only the model marker leaves the header line.
#pragma once
#include <QList>
#include <QString>

#include "platform/core/json.h"

class SeededRandom;

// The parts of an exam that the variants reorder. The exam state copies them in and back,
// so this engine never depends on the exam's own record.
struct ModelVariantSections {
  QString modelLetter;
  QString gradeTermLine;
  QList<Json> mcqs;               // {"options", "correct", "ans"?}
  Json boxFill = Json::object();  // {"box": [words], ...}
  QList<Json> listeningQuestions;
  QList<Json> rewriteItems;
  QList<Json> bracketItems;
  QList<Json> mrqs;  // {"options": [5 texts], "correctIndices": [ints]}
  QString gradeId;
};

class ExamModelBGenerator {
 public:
  static void transformToModelVariant(ModelVariantSections &exam, const QString &letter);

  // "A" to "D" after trimming and upper-casing; anything else is "A".
  static QString normalizeLetter(const QString &letter);
  // The header line without any "(Model X)" marker, trimmed.
  static QString stripModelMarker(const QString &line);

  static Json reorderMcqOptions(const Json &item, const QString &letter, SeededRandom &random);
  static Json reorderMrqOptions(const Json &item, SeededRandom &random);
};
