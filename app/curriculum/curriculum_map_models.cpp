#include "curriculum/curriculum_map_models.h"

namespace {
struct TypeName {
  CurriculumLessonType type;
  const char *name;
};

constexpr TypeName kTypeNames[] = {
    {CurriculumLessonType::reading, "reading"},
    {CurriculumLessonType::listeningAndGrammar, "listeningAndGrammar"},
    {CurriculumLessonType::readingAndVocab, "readingAndVocab"},
    {CurriculumLessonType::story, "story"},
    {CurriculumLessonType::writing, "writing"},
    {CurriculumLessonType::speakingAndProject, "speakingAndProject"},
    {CurriculumLessonType::review, "review"},
};
}  // namespace

std::optional<CurriculumLessonType> curriculumLessonTypeFromName(const QString &name) {
  for (const TypeName &entry : kTypeNames)
    if (name == QLatin1String(entry.name)) return entry.type;
  return std::nullopt;
}

QString curriculumLessonTypeName(CurriculumLessonType type) {
  for (const TypeName &entry : kTypeNames)
    if (entry.type == type) return QString::fromLatin1(entry.name);
  return {};
}
