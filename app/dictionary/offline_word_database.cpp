#include "dictionary/offline_word_database.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include "curriculum/bank_grade_info.h"
#include "curriculum/bank_unit.h"
#include "dictionary/curriculum_dictionary.h"
#include "dictionary/dictionary_text.h"
#include "dictionary/word_list_files.h"
#include "platform/core/json.h"

namespace {

const QString kPlaceholderMeaning = QStringLiteral(u"مفردة مقررة");

QStringList owdSplitSynonyms(const QString &text) {
  QStringList out;
  for (const QString &part : text.split(QLatin1Char(',')))
    if (!part.trimmed().isEmpty()) out << part.trimmed();
  return out;
}

// The question of the first multiple-choice item whose correct option is the word, its blank
// filled by the word.
QString owdUnitExample(const ModernUnitData &unit, const QString &word) {
  static const QRegularExpression blank(QStringLiteral("\\.{3,}|_+"));
  for (const Json &item : unit.mcqs) {
    if (!item.is_object()) continue;
    const QString question = json::string(item, "q");
    QStringList options;
    const auto it = item.find("options");
    if (it != item.end() && it->is_array())
      for (const Json &o : *it) options << (o.is_string() ? json::toQ(o.get<std::string>()) : json::toQ(o.dump()));
    if (options.isEmpty()) continue;
    int correct = 0;
    const auto c = item.find("correct");
    if (c != item.end() && c->is_number_integer())
      correct = int(std::clamp<qint64>(c->get<qint64>(), 0, options.size() - 1));
    if (options[correct].toLower() == word.toLower()) return QString(question).replace(blank, word);
  }
  return {};
}

QStringList owdJoined(const QStringList &a, const QStringList &b) {
  QStringList out;
  for (const QString &s : a + b)
    if (!out.contains(s) && out.size() < 6) out << s;
  return out;
}

}  // namespace

QString offline_word_database::stageLabel(const QString &gradeId) {
  if (gradeId.startsWith(QLatin1Char('s'))) return QStringLiteral(u"المرحلة الثانوية");
  if (gradeId.startsWith(QLatin1String("prep"))) return QStringLiteral(u"المرحلة الإعدادية");
  return QStringLiteral(u"المرحلة الابتدائية");
}

QList<DictionaryEntry> offline_word_database::build(const UnitList &baseUnits) {
  QList<DictionaryEntry> out;
  QSet<QString> seen;
  auto addIfUnique = [&](const DictionaryEntry &entry) {
    const QString key = entry.key();
    if (key.isEmpty() || seen.contains(key)) return;
    seen.insert(key);
    out << entry;
  };
  for (const CurriculumWordEntry &row : CurriculumDictionary::allEntries()) {
    DictionaryEntry e;
    e.word = row.word;
    e.ar = row.ar;
    e.type = row.type;
    e.phonetic = row.phonetic;
    e.exampleEn = row.exampleEn;
    e.exampleAr = row.exampleAr;
    e.synonyms = owdSplitSynonyms(row.synonyms);
    e.category = QStringLiteral(u"معجم المنهج");
    addIfUnique(e);
  }
  for (const auto *list :
       {&word_list_files::stageVocabulary(), &word_list_files::irregularVerbs(), &word_list_files::expressions()})
    for (const DictionaryEntry &e : *list) addIfUnique(e);
  for (const UnitRef &unit : baseUnits) {
    if (!unit) continue;
    for (const QString &raw : unit->vocabulary) {
      const QString word = raw.trimmed();
      if (word.isEmpty() || seen.contains(word.toLower())) continue;
      DictionaryEntry e;
      e.word = word;
      e.ar = QStringLiteral(u"مفردة مقررة في ") + unit->gradeNameAr + QStringLiteral(" (") + unit->unitTitleAr +
             QLatin1Char(')');
      e.type =
          word.contains(QLatin1Char(' ')) ? QStringLiteral(u"تعبير / مصطلح (Phrase)") : QStringLiteral(u"مفردة منهجية");
      const QString example = owdUnitExample(*unit, word);
      e.exampleEn = !example.isEmpty() ? example
                                       : QStringLiteral("We studied the term \"") + word + QStringLiteral("\" in ") +
                                             unit->unitTitleEn + QLatin1Char('.');
      e.category = stageLabel(unit->gradeId);
      e.gradeId = unit->gradeId;
      e.unitLabel = unit->gradeNameAr + QStringLiteral(" • Unit ") + QString::number(unit->unitNumber);
      addIfUnique(e);
    }
  }
  return out;
}

void offline_word_database::mergeBankVocabulary(QList<DictionaryEntry> &database, const BankGradeInfo &grade,
                                                const QList<BankUnit> &units) {
  QHash<QString, qsizetype> index;
  for (qsizetype i = 0; i < database.size(); ++i) index.insert(database[i].key(), i);
  for (const BankUnit &unit : units) {
    for (const BankVocab &item : unit.vocabulary) {
      const QString key = DictionaryEntry::keyOf(item.word);
      if (key.isEmpty()) continue;
      DictionaryEntry c;
      c.word = item.word.trimmed();
      c.ar = item.definitionAr.isEmpty() ? QStringLiteral(u"مفردة مقررة في ") + grade.titleAr : item.definitionAr;
      c.type = dictionary_text::mapPartOfSpeech(item.partOfSpeech);
      if (!item.example.isEmpty()) c.exampleEn = item.example;
      c.synonyms = item.synonyms;
      c.antonyms = item.antonyms;
      c.collocations = item.collocations;
      c.category = grade.stageAr;
      c.gradeId = grade.examEngineGradeId();
      c.unitLabel = grade.titleAr + QStringLiteral(" • Unit ") + QString::number(unit.unitNumber);
      const auto found = index.constFind(key);
      if (found == index.constEnd()) {
        index.insert(key, database.size());
        database << c;
        continue;
      }
      DictionaryEntry &e = database[*found];
      const bool placeholder = e.ar.startsWith(kPlaceholderMeaning);
      if (!placeholder && (!e.collocations.isEmpty() || c.collocations.isEmpty()) && !e.gradeId.isEmpty()) continue;
      DictionaryEntry m = e;
      m.ar = placeholder ? c.ar : e.ar + QStringLiteral(u" — ") + c.ar;
      if (e.type == QStringLiteral(u"مفردة منهجية")) m.type = c.type;
      if (m.exampleEn.isEmpty()) m.exampleEn = c.exampleEn;
      m.synonyms = owdJoined(e.synonyms, c.synonyms);
      m.antonyms = owdJoined(e.antonyms, c.antonyms);
      m.collocations = owdJoined(e.collocations, c.collocations);
      if (m.category.isEmpty()) m.category = c.category;
      m.gradeId = c.gradeId;
      m.unitLabel = c.unitLabel;
      e = m;
    }
  }
}
