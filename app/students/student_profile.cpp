#include "students/student_profile.h"

StudentProfile StudentProfile::fromJson(const Json &o) {
  StudentProfile p;
  p.uid = json::string(o, "uid");
  p.displayName = json::string(o, "displayName");
  p.email = json::string(o, "email");
  p.photoUrl = json::string(o, "photoUrl");
  p.gradeId = json::string(o, "gradeId");
  p.gradeTitle = json::string(o, "gradeTitle");
  p.governorate = json::string(o, "governorate");
  p.parentPhone = json::string(o, "parentPhone");
  p.linkedTeacherSlug = json::string(o, "linkedTeacherSlug");
  p.studentCode = json::string(o, "studentCode");
  p.isCloudAccount = json::boolean(o, "isCloudAccount");
  p.createdAt = json::string(o, "createdAt");
  p.updatedAt = json::string(o, "updatedAt");
  return p;
}

Json StudentProfile::toJson() const {
  return Json{{"uid", json::toStd(uid)},
              {"displayName", json::toStd(displayName)},
              {"email", json::toStd(email)},
              {"photoUrl", json::toStd(photoUrl)},
              {"gradeId", json::toStd(gradeId)},
              {"gradeTitle", json::toStd(gradeTitle)},
              {"governorate", json::toStd(governorate)},
              {"parentPhone", json::toStd(parentPhone)},
              {"linkedTeacherSlug", json::toStd(linkedTeacherSlug)},
              {"studentCode", json::toStd(studentCode)},
              {"isCloudAccount", isCloudAccount},
              {"createdAt", json::toStd(createdAt)},
              {"updatedAt", json::toStd(updatedAt)}};
}
