#include "teacher_accounts/teacher_review_figures.h"

#include <cmath>
#include <limits>

namespace teacher_review_figures {

Figures of(const Json &teacher) {
  Figures f;
  if (!teacher.is_object()) return f;
  const Json count = teacher.value(countField, Json());
  const Json stars = teacher.value(starsField, Json());
  if (!count.is_number_integer() || !stars.is_number_integer()) return f;
  const qint64 reviews = count.get<qint64>();
  const qint64 sum = stars.get<qint64>();
  if (reviews < 1 || sum < 0) return f;
  f.count = static_cast<int>(std::min<qint64>(reviews, std::numeric_limits<int>::max()));
  f.average = std::floor(double(sum) / double(reviews) * 100 + 0.5) / 100;
  return f;
}

}  // namespace teacher_review_figures
