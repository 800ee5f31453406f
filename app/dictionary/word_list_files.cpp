#include "dictionary/word_list_files.h"

#include <QFile>

#include "dictionary/dictionary_entry.h"
#include "platform/core/json.h"
#include "dictionary/dictionary_log.h"

namespace {

QList<DictionaryEntry> wordListEntries(const QString &name) {
  QList<DictionaryEntry> out;
  for (const Json &row : word_list_files::read(name)) {
    try {
      out << DictionaryEntry::fromJson(row);
    } catch (const std::exception &e) {
      qCWarning(lcDictionary).noquote() << QStringLiteral("Dictionary word list ") + name +
                                               QStringLiteral(" row skipped: ") + QString::fromUtf8(e.what());
    }
  }
  return out;
}

}  // namespace

Json word_list_files::read(const QString &name) {
  QFile file(QStringLiteral(":/dictionary/content/") + name);
  std::optional<Json> parsed = file.open(QIODevice::ReadOnly) ? json::parse(file.readAll()) : std::nullopt;
  if (!parsed || !parsed->is_array()) {
    qCWarning(lcDictionary).noquote() << QStringLiteral("Dictionary word list unreadable: ") + name;
    return Json::array();
  }
  return *parsed;
}

const QList<DictionaryEntry> &word_list_files::stageVocabulary() {
  static const QList<DictionaryEntry> list = wordListEntries(QStringLiteral("stage_vocabulary.json"));
  return list;
}

const QList<DictionaryEntry> &word_list_files::irregularVerbs() {
  static const QList<DictionaryEntry> list = wordListEntries(QStringLiteral("irregular_verbs.json"));
  return list;
}

const QList<DictionaryEntry> &word_list_files::expressions() {
  static const QList<DictionaryEntry> list = wordListEntries(QStringLiteral("expressions.json"));
  return list;
}
