// Turns one unit of the curriculum into a revision sheet: vocabulary rows, grammar points and
// exam traps, writing tips, story notes and drills, from the grade's JSON question bank (first
// choice) and its built-in unit (gaps and fallback), with the AI capsule cached for that unit.
// Also owns the grade normaliser of the worksheet tools, their grade choices and unit lists.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "curriculum/unit_revision_sheet_model.h"
#include "platform/core/json_fwd.h"
#include "services/ai_answer_bounds.h"

// One entry of a grade's unit list.
struct RevisionUnitChoice {
  QString title;
  int unitNumber = 1;
  bool operator==(const RevisionUnitChoice &) const = default;
};

class UnitRevisionDataLoader {
 public:
  // One of the nine worksheet grade ids; nothing and anything unknown is "prep3".
  static QString normalizeGradeId(const std::optional<QString> &grade);
  // The question-bank hub's id of a worksheet grade ("p4" is "primary4").
  static QString bankGradeKey(const QString &gradeId);
  static RevisionGradeOption gradeOptionFor(const std::optional<QString> &grade);

  // The grade's units: from its bank, else its built-in units, else "Unit 1" to "Unit 6".
  static QCoro::Task<QList<RevisionUnitChoice>> listUnitsForGrade(QString grade);

  // Never fails. A unit number the grade does not have gives the nearest unit it has, under
  // that unit's own number, rather than another unit's content under the number asked for.
  static QCoro::Task<UnitRevisionSheetModel> loadUnitSheet(
      QString grade, QString teacherName, int unitNumber,
      QString teacherSubtitle = UnitRevisionSheetModel::defaultTeacherSubtitle, QString teacherPhone = {});

  // The AI capsule: asked for once per unit, stored per grade and unit, merged into every
  // later load of that unit. No sheet when the AI gave no usable capsule; a capsule that is
  // malformed, holds nothing usable or is more than the sheet holds is never stored, so it
  // cannot replace a good one.
  static QCoro::Task<AiReading<UnitRevisionSheetModel>> enrichWithAi(UnitRevisionSheetModel sheet);
  // What the capsule can hold of one answer: a handful of notes, traps and tips of a few lines.
  static constexpr AiAnswerBounds aiAnswerBounds{.mostChars = 30000, .mostItems = 30, .mostTextChars = 800};
  static UnitRevisionSheetModel applyCachedAiEnrichment(const UnitRevisionSheetModel &sheet);
  // Nothing when the payload's notes or tips are present but not lists.
  static std::optional<UnitRevisionSheetModel> mergeAiPayload(const UnitRevisionSheetModel &sheet, const Json &payload);
  static QString aiCacheKey(const QString &gradeId, int unitNumber);
  // The request text the AI is sent for a sheet.
  static QString aiPrompt(const UnitRevisionSheetModel &sheet);

  // "Unit n: title" of a built-in unit title.
  static QString builtInUnitHeader(const QString &titleEn, int unitNumber);
  // The part of a grammar text before its first ":", "-" or line break, cut to 42 characters.
  static QString extractShortGrammarTitle(const QString &text);
};
