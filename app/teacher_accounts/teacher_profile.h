// One teacher account as a value: the `teachers/{uid}` document, read from the cloud or from
// the device's cache, and written back in either form. A change makes a new record (copyWith).
//
// Optional texts use Qt's null string for "none": QString() is none, an empty QString("") is
// an empty text. The two are written differently (null and "") and replace differently.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

#include "platform/core/text_limits.h"
#include "platform/cloud/timestamp.h"
#include "platform/core/json.h"

struct DocumentSnapshot;

// A stored field holds a value of the wrong kind (for example a number as the display name).
class TeacherProfileFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The longest texts of a public profile, in characters; the profile editor refuses longer ones
// and the access rules refuse to store them. The display name bounds every name a writer puts
// on a shared record (a post's author, a comment's or a testimonial's writer).
inline constexpr qsizetype kDisplayNameMaxChars = text_limits::kNameMaxChars;
inline constexpr qsizetype kTeacherBioMaxChars = 1500;
// Teaching places, school and governorate, the English exam-header name and the contact links.
inline constexpr qsizetype kProfileLineMaxChars = 300;

// The fields copyWith may replace. A field left empty, or holding a null string, keeps the
// record's value; an empty string replaces it.
struct TeacherProfileChanges {
  std::optional<bool> allowContact;
  std::optional<bool> allowReviews;
  std::optional<Json> appConfig;
  std::optional<QString> appSlug;
  std::optional<QString> bio;
  std::optional<QList<Json>> centerSchedules;
  std::optional<QString> coverUrl;
  std::optional<QString> displayName;
  std::optional<QString> examHeaderNameEn;
  std::optional<QString> facebook;
  std::optional<QString> governorate;
  std::optional<QString> phone;
  std::optional<QString> photoUrl;
  std::optional<QStringList> photos;
  std::optional<QString> schoolName;
  std::optional<QString> teachingLocations;
  std::optional<QString> telegram;
  std::optional<QString> whatsapp;
};

struct TeacherProfile {
  QString uid;
  QString displayName;
  QString email;
  QString photoUrl;
  QString phone;
  QString whatsapp;
  QString telegram;
  QString facebook;
  QString youtube;
  QString bio;
  QString teachingLocations;
  QString governorate;
  QString claimedTeacherName;
  QString examHeaderNameEn;
  QString schoolName;
  bool isVerified = false;
  Timestamp createdAt;
  QString coverUrl;
  bool allowReviews = true;
  bool allowContact = true;
  QStringList photos;
  QList<Json> centerSchedules;
  QString appSlug;
  std::optional<Json> appConfig;
  // The map the record was read from, with the document's other fields (payout, rating ...)
  // for the screens of other areas that read them directly.
  Json raw = Json::object();

  static QString defaultDisplayName();  // "معلم"

  // Reads either form (document or cache); the map's own "uid" is ignored. Throws
  // TeacherProfileFormatError when a text or yes/no field holds another kind of value.
  static TeacherProfile fromCacheMap(const QString &uid, const Json &map);
  static TeacherProfile fromDoc(const DocumentSnapshot &doc);
  // Kept for the callers that read a document's data directly.
  static TeacherProfile fromJson(const QString &uid, const Json &data) { return fromCacheMap(uid, data); }

  // The cloud document: all fields, nones as null, createdAt a timestamp; appSlug and
  // appConfig only when held.
  Json toMap() const;
  // As toMap, with createdAt as local ISO text (milliseconds, microseconds when not zero).
  Json toCacheJson() const;

  // youtube, claimedTeacherName, isVerified, uid, email and createdAt always stay.
  TeacherProfile copyWith(const TeacherProfileChanges &changes) const;
};
