// A student's identity: a quick local profile or a cloud account. Optional texts are empty
// when absent; the stored map writes them as empty texts and reads empty texts back as absent.
#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

#include "platform/core/json.h"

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
