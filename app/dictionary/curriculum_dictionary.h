// The built-in curriculum word list (214 rows, authored under content/) and its lookup with the
// common English endings taken off, for the reader's quick word sheet.
#pragma once
#include <QList>
#include <QString>
#include <optional>

struct CurriculumWordEntry {
  QString word;
  QString ar;
  QString type;
  QString phonetic;
  QString exampleEn;
  QString exampleAr;
  QString synonyms;  // comma-separated
};

class CurriculumDictionary {
 public:
  // In list order; the key of each row is its lower-case word.
  static const QList<CurriculumWordEntry> &allEntries();
  static std::optional<CurriculumWordEntry> find(const QString &text);
};
