#include "students/student_profile.h"

#include "platform/core/clock.h"
#include "platform/core/text_limits.h"
#include "platform/cloud/timestamp.h"
#include "services/grade_preference_service.h"

namespace {
QString trimmedText(const Json &map, const char *key) {
  if (!map.is_object() || !map.contains(key)) return {};
  return json::asText(map.at(key)).trimmed();
}

const GradeOption *optionWithId(const QString &id) {
  for (const GradeOption &option : allGradeOptions()) {
    if (option.gradeId == id) return &option;
  }
  return nullptr;
}

const GradeOption &gradeForProfile(const QString &id) {
  if (const GradeOption *found = optionWithId(id)) return *found;
  const auto &preferred = GradePreferenceService::currentGradeNotifier().value();
  if (preferred) {
    if (const GradeOption *found = optionWithId(preferred->gradeId)) return *found;
  }
  return allGradeOptions().front();
}

QDateTime createdAtFrom(const Json &map) {
  if (!map.is_object() || !map.contains("createdAt")) return Clock::now();
  const Json &value = map.at("createdAt");
  if (const auto stamp = Timestamp::fromJson(value)) return stamp->toDateTime();
  if (value.is_string()) {
    const QDateTime parsed = QDateTime::fromString(json::asText(value).trimmed(), Qt::ISODateWithMs);
    if (parsed.isValid()) return parsed.toLocalTime();
  }
  return Clock::now();
}
}  // namespace

QString StudentProfile::defaultName() { return QStringLiteral(u"طالب Tarnavelo"); }

QString StudentProfile::nameRefusal(const QString &name) {
  return text_limits::refusal(QStringLiteral(u"اسم الطالب"), name, kStudentNameMaxChars);
}

StudentProfile StudentProfile::fromMap(const Json &map) {
  StudentProfile p;
  p.uid = trimmedText(map, "uid");
  p.displayName = trimmedText(map, "displayName");
  if (p.displayName.isEmpty()) p.displayName = defaultName();
  p.email = trimmedText(map, "email");
  p.photoUrl = trimmedText(map, "photoUrl");
  const GradeOption &grade = gradeForProfile(trimmedText(map, "gradeId"));
  p.gradeId = grade.gradeId;
  p.gradeTitle = trimmedText(map, "gradeTitle");
  if (p.gradeTitle.isEmpty()) p.gradeTitle = grade.gradeTitle;
  p.governorate = trimmedText(map, "governorate");
  p.parentPhone = trimmedText(map, "parentPhone");
  p.linkedTeacherSlug = trimmedText(map, "linkedTeacherSlug");
  p.linkedStudentCode = trimmedText(map, "linkedStudentCode");
  p.isCloudAccount = map.is_object() && map.contains("isCloudAccount") && map.at("isCloudAccount").is_boolean() &&
                     map.at("isCloudAccount").get<bool>();
  p.createdAt = createdAtFrom(map);
  return p;
}

Json StudentProfile::toMap() const {
  return Json{{"uid", json::toStd(uid)},
              {"displayName", json::toStd(displayName)},
              {"email", json::toStd(email)},
              {"photoUrl", json::toStd(photoUrl)},
              {"gradeId", json::toStd(gradeId)},
              {"gradeTitle", json::toStd(gradeTitle)},
              {"governorate", json::toStd(governorate)},
              {"parentPhone", json::toStd(parentPhone)},
              {"linkedTeacherSlug", json::toStd(linkedTeacherSlug)},
              {"linkedStudentCode", json::toStd(linkedStudentCode)},
              {"isCloudAccount", isCloudAccount},
              {"createdAt", json::toStd(Clock::isoLocal(createdAt))},
              {"updatedAt", json::toStd(Clock::isoLocal(Clock::now()))}};
}

StudentProfile StudentProfile::copyWith(const Changes &changes) const {
  StudentProfile copy = *this;
  if (changes.gradeId) copy.gradeId = *changes.gradeId;
  if (changes.gradeTitle) copy.gradeTitle = *changes.gradeTitle;
  if (changes.linkedTeacherSlug) copy.linkedTeacherSlug = *changes.linkedTeacherSlug;
  if (changes.linkedStudentCode) copy.linkedStudentCode = *changes.linkedStudentCode;
  return copy;
}

bool StudentProfile::operator==(const StudentProfile &o) const {
  return uid == o.uid && displayName == o.displayName && email == o.email && photoUrl == o.photoUrl &&
         gradeId == o.gradeId && gradeTitle == o.gradeTitle && governorate == o.governorate &&
         parentPhone == o.parentPhone && linkedTeacherSlug == o.linkedTeacherSlug &&
         linkedStudentCode == o.linkedStudentCode && isCloudAccount == o.isCloudAccount &&
         Clock::isoLocal(createdAt) == Clock::isoLocal(o.createdAt);
}
