// The signed-in teacher's profile document as a value.
#pragma once
#include <QString>

#include "platform/json.h"

struct TeacherProfile {
  QString uid;
  QString displayName;
  QString email;
  QString photoUrl;
  Json raw = Json::object();  // the whole document, for the fields a screen reads directly

  static TeacherProfile fromJson(const QString &uid, const Json &data);
  bool operator==(const TeacherProfile &other) const { return uid == other.uid && raw == other.raw; }
};
