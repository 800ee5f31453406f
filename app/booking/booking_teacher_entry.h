// One bookable teacher as every marketplace screen sees it: a record built once from the
// teacher's document and its app settings, never changed afterwards; the directory's filters and
// orders, the packages a booking offers and the teacher's schedule slots.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/core/json.h"

// The teacher's texts trimmed, the lists cleaned of blank entries; the rating figures those the
// verified reviews moved.
struct BookingTeacherEntry {
  QString uid;
  QString slug;  // the teacher's link name, else the uid
  QString name;
  QString photoUrl;
  QString coverUrl;
  bool isVerified = false;
  QString governorate;
  QString schoolName;
  QString teachingLocations;
  QString bio;
  QString tagline;  // the app's tagline, else the bio
  QString introVideoUrl;
  QString experienceYears;
  QString qualifications;
  QString sessionDuration;
  QString responseSpeed;
  QStringList curriculumTracks;
  QStringList photos;
  QString whatsapp;  // else the phone
  QString themeColor;
  QString teachingMode;  // "online", "in_person" or "both" as the builder writes it
  QString sessionPriceOnline;
  QString monthlyPriceCenter;
  QStringList enabledGrades;
  // Each schedule map as the teacher's document holds it; scheduleLabels() and the profile's
  // cards read what they show of it.
  QList<Json> schedules;
  double ratingAvg = 0;
  int ratingCount = 0;

  // The entry as a map, its keys in their fixed order.
  Json toMap() const;
};

namespace booking_teacher {
// The nine grade titles, in their fixed order.
const QStringList &gradeTitles();

// The entry of a teacher document, or none when the teacher does not offer booking (both
// switches of its app settings must be the boolean true) or has no name. Throws
// std::runtime_error when the rating fields hold something other than numbers.
std::optional<BookingTeacherEntry> entryFromTeacher(const QString &uid, const Json &teacher);
// Verified teachers first, then the highest average rating.
void sortRecommended(QList<BookingTeacherEntry> &entries);

struct Filter {
  QString grade;
  QString governorate;
  QString mode = QStringLiteral("all");          // "all", "online", "in_person"
  QString sort = QStringLiteral("recommended");  // "recommended", "rating", "price_low"
  QString query;
};
QList<BookingTeacherEntry> filtered(const QList<BookingTeacherEntry> &entries, const Filter &filter);
// The distinct governorates of the whole directory, sorted by character code.
QStringList governorates(const QList<BookingTeacherEntry> &entries);
// The smaller of the two published prices that are above 0; 999999 when neither is.
int minPrice(const BookingTeacherEntry &entry);
// The entry of that teacher in the directory, if listed.
const BookingTeacherEntry *find(const QList<BookingTeacherEntry> &entries, const QString &uid);

struct Package {
  int basePrice = 0;
  QString label;
};
// One to three packages; the trial or enquiry package is always last.
QList<Package> packages(const BookingTeacherEntry &entry);
// At most six distinct slot texts from the teacher's schedules.
QStringList scheduleLabels(const BookingTeacherEntry &entry);
}  // namespace booking_teacher
