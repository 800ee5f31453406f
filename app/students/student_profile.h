// A student's identity: a quick local profile or a cloud account.
#pragma once
#include <QString>

#include "platform/json.h"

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
  QString studentCode;
  bool isCloudAccount = false;
  QString createdAt;
  QString updatedAt;

  static StudentProfile fromJson(const Json &object);
  Json toJson() const;
  bool operator==(const StudentProfile &other) const { return toJson() == other.toJson(); }
};
