#include "curriculum/curriculum_daily_tips.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include "platform/core/json.h"
#include "curriculum/curriculum_log.h"

namespace {

struct TipTables {
  QHash<QString, QList<EnglishTip>> byGrade;
  QList<EnglishTip> teachers;
};

QList<EnglishTip> readTipList(const Json &list) {
  QList<EnglishTip> tips;
  if (!list.is_array()) return tips;
  for (const Json &item : list) {
    auto text = [&item](const char *key) { return json::string(item, key); };
    tips.append(
        {text("title"), text("ruleLine"), text("explanationAr"), text("examples"), text("tag"), text("gradeKey")});
  }
  return tips;
}

const TipTables &tipTables() {
  static const TipTables tables = [] {
    TipTables loaded;
    QFile file(QStringLiteral(":/curriculum/content/daily_tips.json"));
    if (!file.open(QIODevice::ReadOnly)) {
      qCWarning(lcCurriculum).noquote() << "CurriculumDailyTips.load error:"
                                        << QStringLiteral("the tips resource is missing");
      return loaded;
    }
    const std::optional<Json> root = json::parse(file.readAll());
    if (!root || !root->is_object()) {
      qCWarning(lcCurriculum).noquote() << "CurriculumDailyTips.load error:" << QStringLiteral("the tips are not JSON");
      return loaded;
    }
    const Json grades = root->value("grades", Json::object());
    for (const QString &key : curriculumTipGradeKeys())
      loaded.byGrade.insert(key,
                            readTipList(grades.is_object() ? grades.value(key.toStdString(), Json::array()) : Json()));
    loaded.teachers = readTipList(root->value("teachers", Json::array()));
    return loaded;
  }();
  return tables;
}

}  // namespace

const QStringList &curriculumTipGradeKeys() {
  static const QStringList keys = {"s3", "s2", "s1", "m3", "m2", "m1", "p6",
                                   "p5", "p4", "p3", "p2", "p1", "kg", "general"};
  return keys;
}

QString normalizeCurriculumTipGradeId(const std::optional<QString> &gradeId) {
  const QString id = gradeId.value_or(QString()).trimmed().toLower();
  static const QList<QPair<QString, QStringList>> aliases = {
      {"s3", {"s3", "sec3"}},       {"s2", {"s2", "sec2", "sec2_gen", "sec2_bac", "bac"}},
      {"s1", {"s1", "sec1"}},       {"m3", {"m3", "prep3"}},
      {"m2", {"m2", "prep2"}},      {"m1", {"m1", "prep1"}},
      {"p6", {"p6", "primary6"}},   {"p5", {"p5", "primary5"}},
      {"p4", {"p4", "primary4"}},   {"p3", {"p3", "primary3"}},
      {"p2", {"p2", "primary2"}},   {"p1", {"p1", "primary1"}},
      {"kg", {"kg", "kg1", "kg2"}}, {"general", {"general"}},
  };
  for (const auto &[key, names] : aliases)
    if (names.contains(id)) return key;
  return QStringLiteral("s3");
}

const QList<EnglishTip> &getCurriculumTipsForGrade(const QString &gradeId, bool forTeacher) {
  const TipTables &tables = tipTables();
  if (forTeacher) return tables.teachers;
  static const QList<EnglishTip> none;
  const auto found = tables.byGrade.constFind(normalizeCurriculumTipGradeId(gradeId));
  return found == tables.byGrade.constEnd() ? none : *found;
}

QString getCurriculumGradeTitle(const QString &gradeId, std::optional<bool> forTeacher, bool applicationRoleIsTeacher) {
  if (forTeacher.value_or(applicationRoleIsTeacher)) return QStringLiteral(u"خاص بالمعلمين");
  static const QHash<QString, QString> titles = {
      {"s3", QStringLiteral(u"الصف الثالث الثانوي")},   {"s2", QStringLiteral(u"الصف الثاني الثانوي")},
      {"s1", QStringLiteral(u"الصف الأول الثانوي")},    {"m3", QStringLiteral(u"الصف الثالث الإعدادي")},
      {"m2", QStringLiteral(u"الصف الثاني الإعدادي")},  {"m1", QStringLiteral(u"الصف الأول الإعدادي")},
      {"p6", QStringLiteral(u"الصف السادس الابتدائي")}, {"p5", QStringLiteral(u"الصف الخامس الابتدائي")},
      {"p4", QStringLiteral(u"الصف الرابع الابتدائي")}, {"p3", QStringLiteral(u"الصف الثالث الابتدائي")},
      {"p2", QStringLiteral(u"الصف الثاني الابتدائي")}, {"p1", QStringLiteral(u"الصف الأول الابتدائي")},
      {"kg", QStringLiteral(u"رياض الأطفال (KG)")},     {"general", QStringLiteral(u"التأسيس والمهارات العامة")},
  };
  return titles.value(normalizeCurriculumTipGradeId(gradeId));
}
