#include "curriculum/curriculum_exam_engine.h"

#include <QSet>
#include <algorithm>

#include "curriculum/bank_json.h"
#include "curriculum/comprehensive_curriculum_bank.h"

namespace {

std::function<QString(const Json &)> byKey(const char *key) {
  return [key](const Json &item) { return bankjson::text(item, key); };
}

// Listening groups and translation items are keyed by the first of two keys they may carry.
std::function<QString(const Json &)> byKeys(const char *first, const char *second) {
  return [first, second](const Json &item) { return bankjson::text(item, {first, second}); };
}

QString joinNumbers(const QList<int> &numbers, const QString &separator) {
  QStringList parts;
  for (int n : numbers) parts << QString::number(n);
  return parts.join(separator);
}

}  // namespace

template <typename Item>
QList<Item> ModernCurriculumBank::interleaveUnique(const QList<QList<Item>> &lists,
                                                   const std::function<QString(const Item &)> &key) {
  qsizetype longest = 0;
  for (const auto &list : lists) longest = std::max(longest, list.size());
  QList<Item> out;
  QSet<QString> seen;
  for (qsizetype i = 0; i < longest; ++i) {
    for (const auto &list : lists) {
      if (i >= list.size()) continue;
      const QString k = key(list[i]).trimmed().toLower();
      if (!k.isEmpty()) {
        if (seen.contains(k)) continue;
        seen.insert(k);
      }
      out << list[i];
    }
  }
  return out;
}

UnitRef ModernCurriculumBank::buildCumulativeUnit(const QString &grade, const QList<int> &unitNumbers) {
  const UnitList gradeUnits = ComprehensiveCurriculumBank::getUnitsForGrade(grade);
  QList<int> chosen = unitNumbers;
  std::sort(chosen.begin(), chosen.end());
  chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
  if (chosen.isEmpty()) return ComprehensiveCurriculumBank::findUnit(grade, 1);
  if (chosen.size() == 1) return ComprehensiveCurriculumBank::findUnit(grade, chosen.first());

  UnitList parts;
  for (int n : chosen) parts << ComprehensiveCurriculumBank::findUnit(grade, n);
  const ModernUnitData &first = *parts.first();
  const bool fullTerm = gradeUnits.size() >= 4 && chosen.size() >= gradeUnits.size();
  const QString from = QString::number(chosen.first());
  const QString to = QString::number(chosen.last());

  ModernUnitData unit;
  unit.gradeId = first.gradeId;
  unit.gradeNameAr = first.gradeNameAr;
  unit.curriculumTitle = first.curriculumTitle;
  unit.unitNumber = first.unitNumber;
  if (fullTerm) {
    unit.unitTitleEn = QStringLiteral(u"Full Term Comprehensive Exam (Units %1–%2)").arg(from, to);
    unit.unitTitleAr = QStringLiteral(u"امتحان شامل على كامل الترم (الوحدات %1–%2)").arg(from, to);
  } else {
    unit.unitTitleEn =
        chosen.size() == 2
            ? QStringLiteral(u"Units %1 & %2 — Cumulative Exam").arg(from, to)
            : QStringLiteral(u"Units %1 — Cumulative Exam").arg(joinNumbers(chosen, QStringLiteral(", ")));
    unit.unitTitleAr =
        QStringLiteral(u"امتحان تراكمي على الوحدات (%1)").arg(joinNumbers(chosen, QStringLiteral(u" ، ")));
  }

  QStringList grammar;
  for (const UnitRef &part : parts)
    if (!part->grammarTitle.trimmed().isEmpty()) grammar << part->grammarTitle.trimmed();
  unit.grammarTitle = grammar.join(QStringLiteral(u" • "));

  auto pools = [&parts](QList<Json> ModernUnitData::*field) {
    QList<QList<Json>> out;
    for (const UnitRef &part : parts) out << (*part).*field;
    return out;
  };
  auto fold = [&](QList<Json> ModernUnitData::*field, const std::function<QString(const Json &)> &key) {
    return interleaveUnique<Json>(pools(field), key);
  };
  QList<QStringList> words;
  for (const UnitRef &part : parts) words << part->vocabulary;
  unit.vocabulary = interleaveUnique<QString>(words, [](const QString &word) { return word; });
  unit.listening = fold(&ModernUnitData::listening, byKeys("script", "text"));
  unit.mcqs = fold(&ModernUnitData::mcqs, byKey("q"));
  unit.boxFill = fold(&ModernUnitData::boxFill, byKey("text"));
  unit.passages = fold(&ModernUnitData::passages, byKey("passage"));
  unit.brackets = fold(&ModernUnitData::brackets, byKey("raw"));
  unit.reorderPool = fold(&ModernUnitData::reorderPool, byKey("raw"));
  unit.punctuation = fold(&ModernUnitData::punctuation, byKey("raw"));
  unit.writing = fold(&ModernUnitData::writing, byKey("title"));
  unit.mrqPool = fold(&ModernUnitData::mrqPool, byKey("q"));
  unit.translationPool = fold(&ModernUnitData::translationPool, byKeys("text", "raw"));
  return std::make_shared<const ModernUnitData>(std::move(unit));
}
