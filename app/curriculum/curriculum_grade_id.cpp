#include "curriculum/curriculum_grade_id.h"

QString curriculumGradeId(const std::optional<QString> &grade) {
  if (!grade) return QStringLiteral("prep3");
  QString id = grade->trimmed().toLower();
  if (id == QLatin1String("primary4") || id == QLatin1String("p4")) return QStringLiteral("p4");
  if (id == QLatin1String("primary5") || id == QLatin1String("p5")) return QStringLiteral("p5");
  if (id == QLatin1String("primary6") || id == QLatin1String("p6")) return QStringLiteral("p6");
  if (id == QLatin1String("prep1") || id == QLatin1String("prep2") || id == QLatin1String("prep3") ||
      id == QLatin1String("sec1") || id == QLatin1String("sec3"))
    return id;
  if (id == QLatin1String("sec2") || id == QLatin1String("sec2_bac")) return QStringLiteral("sec2_bac");
  return QStringLiteral("prep3");
}
