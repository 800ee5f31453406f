// One curriculum unit as every feature sees it. Records are built complete once and shared,
// never changed afterwards: pass them around as UnitRef.
//
// Pool items are JSON objects with fixed keys:
//   listening        "name", "material", "questions": [{"q", "ans"}]
//   mcqs             "q", "options": [4 texts], "correct": 0..3 (+ "tag", "explanation_ar", "focus")
//   boxFill          "name", "box": [words], "text" with "(1)"... blanks, "answers": [texts]
//   passages         "title", "passage", "mcqs": [{"q", "options", "correct"}], "open": [{"q", "ans"}]
//   brackets, reorderPool, punctuation   "raw", "ans"
//   writing          "title", "guiding": [words], "sample"
//   mrqPool          "q", "options", "correctIndices": [ints], "focus"
//   translationPool  "direction" ("en_to_ar" | "ar_to_en"), "text", "ans"
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "curriculum_units/school_type.h"
#include "platform/core/json.h"

struct ModernUnitData {
  QString gradeId;
  QString gradeNameAr;
  SchoolType schoolType = SchoolType::government;
  QString curriculumTitle;
  int unitNumber = 0;
  QString unitTitleEn;
  QString unitTitleAr;
  QStringList vocabulary;
  QString grammarTitle;
  QList<Json> listening;
  QList<Json> mcqs;
  QList<Json> boxFill;
  QList<Json> passages;
  QList<Json> brackets;
  QList<Json> reorderPool;
  QList<Json> punctuation;
  QList<Json> writing;
  QList<Json> mrqPool;
  QList<Json> translationPool;

  // The stored form: one JSON object whose keys are the field names above ("gradeId",
  // "unitNumber", "mcqs", ...). Missing keys read as empty; schoolType is always government.
  static ModernUnitData fromJson(const Json &object);
  Json toJson() const;

  bool operator==(const ModernUnitData &) const = default;
};

using UnitRef = std::shared_ptr<const ModernUnitData>;
using UnitList = QList<UnitRef>;

// Reads a content file holding a JSON array of unit objects (or {"units": [...]}).
// Returns an empty list and prints one error line when the file is missing or malformed.
UnitList loadUnitsFromResource(const QString &resourcePath);
