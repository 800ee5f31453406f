// A student's identity: a quick local profile or a cloud account. Optional texts are empty
// when absent; the stored map writes them as empty texts and reads empty texts back as absent.
#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

#include "platform/core/json.h"
#include "teacher_accounts/teacher_profile.h"

// The longest name a student's profile takes, the one limit of every shown name: the sign-in
// sheet refuses a longer one and the access rules refuse to store it.
inline constexpr qsizetype kStudentNameMaxChars = kDisplayNameMaxChars;

struct StudentProfile {
  QString uid;
  QString displayName;
  QString email;
  QString photoUrl;
  QString gradeId;
  QString gradeTitle;
  QString governorate;
  QString parentPhone;
  QString linkedTeacherSlug;
  QString linkedStudentCode;
  bool isCloudAccount = false;
  QDateTime createdAt;

  // The name a profile gets when none was given.
  static QString defaultName();
  // The Arabic sentence that refuses a name longer than kStudentNameMaxChars; empty when it fits.
  static QString nameRefusal(const QString &name);

  // Lenient: every value is read as text and trimmed; an unknown grade takes the preferred
  // grade (or the first option); a missing or unreadable creation time is now.
  static StudentProfile fromMap(const Json &map);
  // The thirteen keys in their fixed order; "updatedAt" is the moment of conversion.
  Json toMap() const;

  struct Changes {
    std::optional<QString> gradeId;
    std::optional<QString> gradeTitle;
    std::optional<QString> linkedTeacherSlug;
    std::optional<QString> linkedStudentCode;
  };
  StudentProfile copyWith(const Changes &changes) const;

  bool operator==(const StudentProfile &other) const;
};
