#include "curriculum/assessment_book_models.h"

namespace {
template <typename T, qsizetype N>
std::optional<T> fromName(const QString &name, const char *const (&names)[N]) {
  for (qsizetype i = 0; i < N; ++i)
    if (name == QLatin1String(names[i])) return static_cast<T>(i);
  return std::nullopt;
}

const char *const kKindNames[] = {"classroomPerformance", "homework", "weeklyQuiz"};
const char *const kFormatNames[] = {"mcq", "brackets", "rewrite", "fillInBlank", "dialogue", "shortAnswer", "writing"};
}  // namespace

std::optional<AssessmentKind> assessmentKindFromName(const QString &name) {
  return fromName<AssessmentKind>(name, kKindNames);
}

std::optional<AssessmentQuestionFormat> assessmentQuestionFormatFromName(const QString &name) {
  return fromName<AssessmentQuestionFormat>(name, kFormatNames);
}

QList<AssessmentItem> AssessmentLookupResult::byKind(AssessmentKind kind) const {
  QList<AssessmentItem> out;
  for (const AssessmentItem &item : items)
    if (item.kind == kind) out << item;
  return out;
}
