#include "ai_teacher/librarian_content.h"

#include <QFile>
#include <QHash>

#include "platform/core/json.h"
#include "ai_teacher/ai_teacher_log.h"

namespace {

std::optional<Json> readContent(const QString &name) {
  QFile file(QStringLiteral(":/ai_teacher/content/") + name);
  std::optional<Json> parsed = file.open(QIODevice::ReadOnly) ? json::parse(file.readAll()) : std::nullopt;
  if (!parsed || !parsed->is_object()) {
    qCWarning(lcAiTeacher).noquote() << "SmartLibrarianEngine.content error:"
                                     << name + QStringLiteral(" is missing or not JSON");
    return std::nullopt;
  }
  return parsed;
}

}  // namespace

const QList<GrammarEncyclopediaEntry> &librarian_content::grammarEncyclopedia() {
  static const QList<GrammarEncyclopediaEntry> entries = [] {
    QList<GrammarEncyclopediaEntry> loaded;
    const std::optional<Json> root = readContent(QStringLiteral("grammar_encyclopedia.json"));
    if (!root || !root->contains("entries") || !root->at("entries").is_array()) return loaded;
    for (const Json &entry : root->at("entries"))
      loaded.append({json::stringList(entry, "keywords"), json::string(entry, "content")});
    return loaded;
  }();
  return entries;
}

QString librarian_content::storyGuide(const QString &name) {
  static const QHash<QString, QString> guides = [] {
    QHash<QString, QString> loaded;
    const std::optional<Json> root = readContent(QStringLiteral("story_guides.json"));
    if (!root) return loaded;
    for (auto it = root->begin(); it != root->end(); ++it)
      if (it.value().is_string()) loaded.insert(json::toQ(it.key()), json::toQ(it.value().get<std::string>()));
    return loaded;
  }();
  return guides.value(name);
}
