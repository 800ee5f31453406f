#include "dictionary/curriculum_dictionary.h"

#include <QHash>

#include "dictionary/word_list_files.h"
#include "platform/core/json.h"

namespace {

struct CurriculumWordTable {
  QList<CurriculumWordEntry> rows;
  QHash<QString, int> byWord;
};

const CurriculumWordTable &curriculumWordTable() {
  // Built once; C++ makes the first use thread-safe, so the background database build may be it.
  static const CurriculumWordTable table = [] {
    CurriculumWordTable t;
    const Json rows = word_list_files::read(QStringLiteral("curriculum_words.json"));
    for (const Json &row : rows) {
      if (!row.is_array() || row.size() != 7) continue;
      auto text = [&row](int i) { return row[i].is_string() ? json::toQ(row[i].get<std::string>()) : QString(); };
      CurriculumWordEntry e{text(0), text(1), text(2), text(3), text(4), text(5), text(6)};
      if (e.word.isEmpty() || t.byWord.contains(e.word)) continue;
      t.byWord.insert(e.word, int(t.rows.size()));
      t.rows << e;
    }
    return t;
  }();
  return table;
}

}  // namespace

const QList<CurriculumWordEntry> &CurriculumDictionary::allEntries() { return curriculumWordTable().rows; }

std::optional<CurriculumWordEntry> CurriculumDictionary::find(const QString &text) {
  const QString t = text.trimmed().toLower();
  if (t.isEmpty()) return std::nullopt;
  const qsizetype n = t.size();
  QStringList keys{t};
  auto without = [&t](int count) { return t.left(t.size() - count); };
  if (t.endsWith(QLatin1String("ies")) && n > 3) keys << without(3) + QLatin1Char('y');
  if (t.endsWith(QLatin1String("ied")) && n > 3) keys << without(3) + QLatin1Char('y');
  if (t.endsWith(QLatin1String("ves")) && n > 3)
    keys << without(3) + QLatin1Char('f') << without(3) + QStringLiteral("fe");
  if (t.endsWith(QLatin1String("es")) && n > 2) keys << without(2);
  if (t.endsWith(QLatin1Char('s')) && n > 2) keys << without(1);
  if (t.endsWith(QLatin1String("ing")) && n > 4) keys << without(3) << without(3) + QLatin1Char('e');
  if (t.endsWith(QLatin1String("ed")) && n > 3) keys << without(2) << without(2) + QLatin1Char('e');
  const CurriculumWordTable &table = curriculumWordTable();
  for (const QString &key : keys) {
    const auto it = table.byWord.constFind(key);
    if (it != table.byWord.constEnd()) return table.rows[*it];
  }
  return std::nullopt;
}
