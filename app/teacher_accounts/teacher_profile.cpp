#include "teacher_accounts/teacher_profile.h"

TeacherProfile TeacherProfile::fromJson(const QString &uid, const Json &data) {
  TeacherProfile p;
  p.uid = uid;
  p.displayName = json::string(data, "displayName");
  p.email = json::string(data, "email");
  p.photoUrl = json::string(data, "photoUrl");
  p.raw = data.is_object() ? data : Json::object();
  return p;
}
