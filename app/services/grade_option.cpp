#include "services/grade_option.h"

#include "platform/core/theme_accents.h"

namespace {
struct Stage {
  QString title;
  QColor color;
  QString icon;
};

const QList<Stage> &stages() {
  static const QList<Stage> list{
      {QStringLiteral(u"رياض الأطفال"), QColor(ThemeAccents::gold), QStringLiteral("child_care")},
      {QStringLiteral(u"المرحلة الابتدائية"), QColor(ThemeAccents::navy), QStringLiteral("school")},
      {QStringLiteral(u"المرحلة الإعدادية"), QColor(ThemeAccents::skyBlue), QStringLiteral("menu_book")},
      {QStringLiteral(u"المرحلة الثانوية"), QColor(ThemeAccents::red), QStringLiteral("workspace_premium")},
      {QStringLiteral(u"التأسيس والمهارات"), QColor(ThemeAccents::mint), QStringLiteral("auto_awesome")},
  };
  return list;
}

const Stage &stageFor(const QString &title) {
  for (const Stage &s : stages()) {
    if (s.title == title) return s;
  }
  return stages()[1];  // the primary stage's look is the default
}

GradeOption option(const char *id, const char16_t *title, const char16_t *stage, const char16_t *label) {
  const Stage &s = stageFor(QString::fromUtf16(stage));
  return {QString::fromLatin1(id),
          QString::fromUtf16(title),
          QString::fromUtf16(stage),
          QString::fromUtf16(label),
          s.icon,
          s.color};
}
}  // namespace

QColor GradeDef::stageColor() const { return stageFor(stage).color; }

QString GradeDef::stageIcon() const { return stageFor(stage).icon; }

const QList<GradeOption> &allGradeOptions() {
  static const QList<GradeOption> list{
      option("s3", u"الصف الثالث الثانوي", u"المرحلة الثانوية", u"3 ثانوي"),
      option("s2", u"الصف الثاني الثانوي", u"المرحلة الثانوية", u"2 ثانوي"),
      option("s1", u"الصف الأول الثانوي", u"المرحلة الثانوية", u"1 ثانوي"),
      option("m3", u"الصف الثالث الإعدادي", u"المرحلة الإعدادية", u"3 إعدادي"),
      option("m2", u"الصف الثاني الإعدادي", u"المرحلة الإعدادية", u"2 إعدادي"),
      option("m1", u"الصف الأول الإعدادي", u"المرحلة الإعدادية", u"1 إعدادي"),
      option("p6", u"الصف السادس الابتدائي", u"المرحلة الابتدائية", u"6 ابتدائي"),
      option("p5", u"الصف الخامس الابتدائي", u"المرحلة الابتدائية", u"5 ابتدائي"),
      option("p4", u"الصف الرابع الابتدائي", u"المرحلة الابتدائية", u"4 ابتدائي"),
      option("p3", u"الصف الثالث الابتدائي", u"المرحلة الابتدائية", u"3 ابتدائي"),
      option("p2", u"الصف الثاني الابتدائي", u"المرحلة الابتدائية", u"2 ابتدائي"),
      option("p1", u"الصف الأول الابتدائي", u"المرحلة الابتدائية", u"1 ابتدائي"),
      option("kg", u"رياض الأطفال (KG)", u"رياض الأطفال", u"KG"),
      option("general", u"التأسيس والمهارات العامة", u"التأسيس والمهارات", u"تأسيس عام"),
  };
  return list;
}

const QList<GradeDef> &libraryGrades() {
  static const QString primary = QStringLiteral(u"المرحلة الابتدائية");
  static const QString prep = QStringLiteral(u"المرحلة الإعدادية");
  static const QString secondary = QStringLiteral(u"المرحلة الثانوية");
  static const QList<GradeDef> list{
      {QStringLiteral("kg1"), QStringLiteral(u"روضة أولى (KG1)"), primary, QStringLiteral("KG1")},
      {QStringLiteral("kg2"), QStringLiteral(u"روضة ثانية (KG2)"), primary, QStringLiteral("KG2")},
      {QStringLiteral("p1"), QStringLiteral(u"الصف الأول الابتدائي"), primary, QStringLiteral(u"1 ابتدائي")},
      {QStringLiteral("p2"), QStringLiteral(u"الصف الثاني الابتدائي"), primary, QStringLiteral(u"2 ابتدائي")},
      {QStringLiteral("p3"), QStringLiteral(u"الصف الثالث الابتدائي"), primary, QStringLiteral(u"3 ابتدائي")},
      {QStringLiteral("p4"), QStringLiteral(u"الصف الرابع الابتدائي"), primary, QStringLiteral(u"4 ابتدائي")},
      {QStringLiteral("p5"), QStringLiteral(u"الصف الخامس الابتدائي"), primary, QStringLiteral(u"5 ابتدائي")},
      {QStringLiteral("p6"), QStringLiteral(u"الصف السادس الابتدائي"), primary, QStringLiteral(u"6 ابتدائي")},
      {QStringLiteral("m1"), QStringLiteral(u"الصف الأول الإعدادي"), prep, QStringLiteral(u"1 إعدادي")},
      {QStringLiteral("m2"), QStringLiteral(u"الصف الثاني الإعدادي"), prep, QStringLiteral(u"2 إعدادي")},
      {QStringLiteral("m3"), QStringLiteral(u"الصف الثالث الإعدادي"), prep, QStringLiteral(u"3 إعدادي")},
      {QStringLiteral("s1"), QStringLiteral(u"الصف الأول الثانوي"), secondary, QStringLiteral(u"1 ثانوي")},
      {QStringLiteral("s2"), QStringLiteral(u"الصف الثاني الثانوي"), secondary, QStringLiteral(u"2 ثانوي")},
      {QStringLiteral("s3"), QStringLiteral(u"الصف الثالث الثانوي"), secondary, QStringLiteral(u"3 ثانوي")},
      {QStringLiteral("general"), QStringLiteral(u"كورس التأسيس والمهارات العامة"),
       QStringLiteral(u"التأسيس والمهارات"), QStringLiteral(u"تأسيس")},
  };
  return list;
}
