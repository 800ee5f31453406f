#include "academy/academy_grades.h"

#include <QStringList>
#include <array>

#include "booking/marketplace_text.h"

namespace academy_grades {

namespace {
struct GradeRule {
  const char *key;
  QStringList equal;
  QStringList containing;
};

const std::array<GradeRule, 9> &gradeRules() {
  static const std::array<GradeRule, 9> rules{{
      {"p4", {QStringLiteral("p4"), QStringLiteral("prim4")}, {QStringLiteral(u"رابع"), QStringLiteral(u"4ب")}},
      {"p5", {QStringLiteral("p5"), QStringLiteral("prim5")}, {QStringLiteral(u"خامس"), QStringLiteral(u"5ب")}},
      {"p6", {QStringLiteral("p6"), QStringLiteral("prim6")}, {QStringLiteral(u"سادس"), QStringLiteral(u"6ب")}},
      {"m1",
       {QStringLiteral("m1"), QStringLiteral("prep1")},
       {QStringLiteral(u"اولي اعدادي"), QStringLiteral(u"الاول الاعدادي"), QStringLiteral(u"1ع"),
        QStringLiteral("prep 1")}},
      {"m2",
       {QStringLiteral("m2"), QStringLiteral("prep2")},
       {QStringLiteral(u"تانيه اعدادي"), QStringLiteral(u"ثانيه اعدادي"), QStringLiteral(u"الثاني الاعدادي"),
        QStringLiteral(u"2ع"), QStringLiteral("prep 2")}},
      {"m3",
       {QStringLiteral("m3"), QStringLiteral("prep3")},
       {QStringLiteral(u"تالته اعدادي"), QStringLiteral(u"ثالثه اعدادي"), QStringLiteral(u"الثالث الاعدادي"),
        QStringLiteral(u"3ع"), QStringLiteral("prep 3")}},
      {"s1",
       {QStringLiteral("s1"), QStringLiteral("sec1")},
       {QStringLiteral(u"اولي ثانوي"), QStringLiteral(u"الاول الثانوي"), QStringLiteral(u"1ث"),
        QStringLiteral("sec 1")}},
      {"s2",
       {QStringLiteral("s2"), QStringLiteral("sec2")},
       {QStringLiteral(u"تانيه ثانوي"), QStringLiteral(u"ثانيه ثانوي"), QStringLiteral(u"الثاني الثانوي"),
        QStringLiteral(u"2ث"), QStringLiteral("sec 2")}},
      {"s3",
       {QStringLiteral("s3"), QStringLiteral("sec3")},
       {QStringLiteral(u"تالته ثانوي"), QStringLiteral(u"ثالثه ثانوي"), QStringLiteral(u"الثالث الثانوي"),
        QStringLiteral(u"3ث"), QStringLiteral("sec 3")}},
  }};
  return rules;
}
}  // namespace

QString canonicalGradeKey(const QString &text) {
  const QString folded = marketplace_text::normAr(text);
  if (folded.isEmpty()) return {};
  for (const GradeRule &rule : gradeRules()) {
    if (rule.equal.contains(folded)) return QString::fromLatin1(rule.key);
    for (const QString &piece : rule.containing) {
      if (folded.contains(piece)) return QString::fromLatin1(rule.key);
    }
  }
  return {};
}

std::optional<QString> toToolGradeId(const QString &text) {
  const QString key = canonicalGradeKey(text);
  if (key.isEmpty()) return std::nullopt;
  const QChar stage = key.at(0);
  const QString number = key.mid(1);
  if (stage == QLatin1Char('p')) return QStringLiteral("primary") + number;
  if (stage == QLatin1Char('m')) return QStringLiteral("prep") + number;
  return QStringLiteral("sec") + number;
}

}  // namespace academy_grades
