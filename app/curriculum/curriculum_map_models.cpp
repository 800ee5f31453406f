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

QString curriculumLessonTypeCaption(CurriculumLessonType type) {
  switch (type) {
    case CurriculumLessonType::readingAndVocab:
      return QStringLiteral(u"قراءة ومفردات");
    case CurriculumLessonType::listeningAndGrammar:
      return QStringLiteral(u"استماع وقواعد");
    case CurriculumLessonType::reading:
      return QStringLiteral(u"قراءة وتدريبات");
    case CurriculumLessonType::story:
      return QStringLiteral(u"القصة المقررة");
    case CurriculumLessonType::writing:
      return QStringLiteral(u"مهارة الكتابة");
    case CurriculumLessonType::speakingAndProject:
      return QStringLiteral(u"تحدث ومشروع");
    case CurriculumLessonType::review:
      break;
  }
  return QStringLiteral(u"مراجعة وتقييم");
}
