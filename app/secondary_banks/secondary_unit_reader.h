// Reads a secondary grade's built-in units from its content folder.
//
// The content is written in a short form so that authors never count dots or pad speaker
// names by hand; the reader expands it into the pool item shapes of ModernUnitData:
//   grade.json   "gradeId", "gradeNameAr", "curriculumTitle", "boxFillGapDots"
//   unitN.json   "titleEn", "titleAr", "grammar", "vocabulary",
//                "listening": [{"name", "material", "questions": [[statement, true|false]]}],
//                "mcqs": [[stem, right option, wrong, wrong, wrong]],
//                "boxFill": [{"name", "box", "text" | "dialogue": [[speaker, words]], "answers"}],
//                "passages": [{"title", "passage": [paragraphs], "mcqs": [...], "open": [[q, ans]]}],
//                "brackets" and "novel": [[raw, ans]],
//                "writing": [{"title", "guiding", "sample": [paragraphs]}],
//                "mrq": [[kind, word, [five options], [i, j], optional qualifier]],
//                "translation": {"en_to_ar": [[en, ar]], "ar_to_en": [[ar, en]]}
// In every text "___" stands for a gap: 24 full stops, or "boxFillGapDots" in box-fill texts.
// The unit number is the file's number, 1 to 6.
#pragma once
#include <QString>

#include "curriculum_units/modern_unit_data.h"
#include "platform/core/json.h"

namespace secondary_content {

// Expands one unit file into the stored unit form that ModernUnitData::fromJson reads.
Json expandUnit(const Json &grade, const Json &unit, int unitNumber);

// Loads grade.json and unit1.json to unit6.json of a resource folder such as ":/secondary_banks/content/sec1".
// A missing or malformed file prints one error line and leaves that unit out.
UnitList loadGrade(const QString &folder);

}  // namespace secondary_content
