// The built-in directory of teachers, read once from the app's content.
#include <QFile>

#include "platform/core/json.h"
#include "platform/core/log.h"
#include "teacher_accounts/teachers_service.h"

namespace {

QList<TeacherInfo> readKnownTeachers() {
  QList<TeacherInfo> teachers;
  QFile file(QStringLiteral(":/teacher_accounts/content/known_teachers.json"));
  if (!file.open(QIODevice::ReadOnly)) return teachers;
  const Json data = json::parse(file.readAll()).value_or(Json());
  if (!data.is_object() || !data.contains("teachers") || !data["teachers"].is_array()) return teachers;
  for (const Json &entry : data["teachers"]) {
    if (!entry.is_object()) continue;
    teachers.append({QString::fromStdString(entry.value("name", "")), QString::fromStdString(entry.value("photo", "")),
                     QString::fromStdString(entry.value("alias", ""))});
  }
  return teachers;
}

}  // namespace

const QList<TeacherInfo> &TeachersService::knownTeachers() {
  static const QList<TeacherInfo> teachers = readKnownTeachers();
  return teachers;
}

const QStringList &TeachersService::invalidAuthorPhrases() {
  static const QStringList phrases = {QStringLiteral(u"غير مذكور"),
                                      QStringLiteral(u"غير معروف"),
                                      QStringLiteral(u"غير محدد"),
                                      QStringLiteral(u"مجهول"),
                                      QStringLiteral(u"بدون اسم"),
                                      QStringLiteral(u"لا يوجد"),
                                      QStringLiteral(u"فيسبرا الانجليزيه"),
                                      QStringLiteral(u"موقع فيسبرا"),
                                      QStringLiteral(u"فريق فيسبرا"),
                                      QStringLiteral(u"اداره الموقع"),
                                      QStringLiteral(u"وزاره التربيه والتعليم"),
                                      QStringLiteral(u"كتاب الوزاره"),
                                      QStringLiteral(u"موقع الوزاره"),
                                      QStringLiteral(u"مكتب مستشار"),
                                      QStringLiteral(u"مستشار الماده"),
                                      QStringLiteral(u"قطاع المعاهد"),
                                      QStringLiteral(u"الازهر الشريف"),
                                      QStringLiteral(u"نخبه من المعلمين"),
                                      QStringLiteral(u"نخبه من الاساتذه"),
                                      QStringLiteral(u"نخبه من الخبراء"),
                                      QStringLiteral(u"مجموعه من المعلمين"),
                                      QStringLiteral(u"خبراء التعليم"),
                                      QStringLiteral(u"اسره اللغه الانجليزيه"),
                                      QStringLiteral(u"توجيه اللغه الانجليزيه"),
                                      QStringLiteral(u"المعاصر"),
                                      QStringLiteral(u"الاضواء"),
                                      QStringLiteral(u"جيم"),
                                      QStringLiteral(u"بت باي بت"),
                                      QStringLiteral(u"الباهر"),
                                      QStringLiteral(u"سلاح التلميذ"),
                                      QStringLiteral(u"قطر الندي"),
                                      QStringLiteral(u"الشاطر"),
                                      QStringLiteral(u"ماي نيو فريند"),
                                      QStringLiteral(u"العمالقه"),
                                      QStringLiteral(u"سوبر ستار"),
                                      QStringLiteral(u"تاسيس"),
                                      QStringLiteral(u"مذكره"),
                                      QStringLiteral(u"ملزمه"),
                                      QStringLiteral(u"امتحان"),
                                      QStringLiteral(u"مراجعه"),
                                      QStringLiteral(u"تقييمات"),
                                      QStringLiteral(u"الاداءات")};
  return phrases;
}

int TeachersService::knownTeacherWithKey(const QString &key) {
  static const QStringList keys = [] {
    QStringList out;
    for (const TeacherInfo &teacher : knownTeachers()) out.append(teacherKey(teacher.name));
    return out;
  }();
  if (key.isEmpty()) return -1;
  return int(keys.indexOf(key));
}
