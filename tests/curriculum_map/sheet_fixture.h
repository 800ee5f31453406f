// Small revision sheets for the map and book lookups.
#pragma once
#include <QString>
#include <QStringList>

#include "curriculum/unit_revision_sheet_model.h"

// Readable failure messages for texts.
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace sheet_fixture {

inline RevisionVocabRow row(const QString &word, const QString &meaning = QStringLiteral(u"معنى")) {
  RevisionVocabRow r;
  r.word = word;
  r.meaningAr = meaning;
  return r;
}

inline RevisionMcqDrill drill(int n, int options = 4, int correct = 1) {
  RevisionMcqDrill d;
  d.question = QStringLiteral("Drill %1 ....").arg(n);
  for (int i = 0; i < options; ++i) d.options << QStringLiteral("d%1o%2").arg(n).arg(i);
  d.correctIndex = correct;
  return d;
}

inline UnitRevisionSheetModel sheet(const QString &grade, int unit, const QStringList &words, int drills = 0) {
  UnitRevisionSheetModel s;
  s.gradeId = grade;
  s.unitNumber = unit;
  for (const QString &w : words) s.vocabRows << row(w);
  for (int i = 0; i < drills; ++i) s.drills << drill(i);
  return s;
}

}  // namespace sheet_fixture
