// One bookable teacher as every marketplace screen sees it: a map built once from the teacher's
// document and its app settings, never changed afterwards; the directory's filters and orders,
// the packages a booking offers and the teacher's schedule slots.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/core/json.h"

namespace booking_teacher {
// The nine grade titles, in their fixed order.
const QStringList &gradeTitles();

// The entry of a teacher document, or none when the teacher does not offer booking (both
// switches of its app settings must be the boolean true) or has no name. Throws
// std::runtime_error when the rating fields hold something other than numbers.
std::optional<Json> entryFromTeacher(const QString &uid, const Json &teacher);
// Verified teachers first, then the highest average rating.
void sortRecommended(QList<Json> &entries);

struct Filter {
  QString grade;
  QString governorate;
  QString mode = QStringLiteral("all");          // "all", "online", "in_person"
  QString sort = QStringLiteral("recommended");  // "recommended", "rating", "price_low"
  QString query;
};
QList<Json> filtered(const QList<Json> &entries, const Filter &filter);
// The distinct governorates of the whole directory, sorted by character code.
QStringList governorates(const QList<Json> &entries);
// The smaller of the two published prices that are above 0; 999999 when neither is.
int minPrice(const Json &entry);

struct Package {
  int basePrice = 0;
  QString label;
};
// One to three packages; the trial or enquiry package is always last.
QList<Package> packages(const Json &entry);
// At most six distinct slot texts from the teacher's schedules.
QStringList scheduleLabels(const Json &entry);
}  // namespace booking_teacher
