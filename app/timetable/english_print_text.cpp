#include "timetable/english_print_text.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

#include "platform/core/ecma_regex.h"
#include "platform/pdf/shared_pdf_fonts.h"

namespace english_print_text {

QString ensureEnglishOnly(const QString &text, const QString &fallback) {
  static const QRegularExpression arabicRun(QStringLiteral(
      "[\\x{0600}-\\x{06FF}\\x{0750}-\\x{077F}\\x{08A0}-\\x{08FF}\\x{FB50}-\\x{FDFF}\\x{FE70}-\\x{FEFF}]+"));
  static const QRegularExpression emptyPairs = text::ecmaRegex(QStringLiteral("\\(\\s*\\)|\\[\\s*\\]"));
  static const QRegularExpression blanks(QStringLiteral("[ \\t]{2,}"));
  static const QRegularExpression aroundBreaks(QStringLiteral("[ \\t]*\\n[ \\t]*"));
  static const QRegularExpression manyBreaks(QStringLiteral("\\n{3,}"));
  static const QRegularExpression ends = text::ecmaRegex(QStringLiteral("^[\\s\\-|:]+|[\\s\\-|:]+$"));

  QString s = SharedPdfFonts::clean(text);
  s.replace(QChar(0x2013), QLatin1Char('-')).replace(QChar(0x2014), QLatin1Char('-'));
  s.replace(QChar(0x2018), QLatin1Char('\'')).replace(QChar(0x2019), QLatin1Char('\''));
  s.replace(QChar(0x201C), QLatin1Char('"')).replace(QChar(0x201D), QLatin1Char('"'));
  s.replace(QChar(0x2026), QStringLiteral("...")).replace(QChar(0x2022), QLatin1Char('|'));
  s.replace(arabicRun, QStringLiteral(" "));
  s.replace(emptyPairs, QString());
  s.replace(blanks, QStringLiteral(" "));
  s.replace(aroundBreaks, QStringLiteral("\n"));
  s.replace(manyBreaks, QStringLiteral("\n\n"));
  s = s.trimmed();
  s.replace(ends, QString());
  // What is left of a name like "أ. محمد" is a lone stop: without a letter or a digit there is
  // nothing to print, and the fallback stands in.
  const bool printable = std::any_of(s.cbegin(), s.cend(), [](QChar c) { return c.isLetterOrNumber(); });
  return printable ? s : fallback;
}

QString englishGradeNameFor(const QString &gradeIdOrTitle) {
  static const QStringList ordinals{QStringLiteral("1st"), QStringLiteral("2nd"), QStringLiteral("3rd"),
                                    QStringLiteral("4th"), QStringLiteral("5th"), QStringLiteral("6th")};
  // The Arabic ordinal of each year as school titles write it ("الصف الثالث الإعدادي").
  static const QStringList arabicOrdinals{QStringLiteral(u"الأول"),  QStringLiteral(u"الثاني"),
                                          QStringLiteral(u"الثالث"), QStringLiteral(u"الرابع"),
                                          QStringLiteral(u"الخامس"), QStringLiteral(u"السادس")};
  const auto primary = [&](int year) {
    return QStringLiteral("Primary %1 (%2 Year Primary)").arg(year).arg(ordinals.at(year - 1));
  };
  const auto prep = [&](int year) {
    return QStringLiteral("Prep %1 (%2 Year Preparatory)").arg(year).arg(ordinals.at(year - 1));
  };
  const auto secondary = [&](int year) {
    return QStringLiteral("Secondary %1 (%2 Year Secondary)").arg(year).arg(ordinals.at(year - 1));
  };
  const QString key = gradeIdOrTitle.trimmed().toLower();
  for (int year = 1; year <= 6; ++year)
    if (key == QStringLiteral("prim%1").arg(year) || (year >= 4 && key == QStringLiteral("p%1").arg(year)))
      return primary(year);
  for (int year = 1; year <= 3; ++year)
    if (key == QStringLiteral("prep%1").arg(year)) return prep(year);
  for (int year = 1; year <= 3; ++year)
    if (key == QStringLiteral("sec%1").arg(year) || (year == 2 && key == QStringLiteral("sec2_bac")))
      return secondary(year);

  // An Arabic title: the stage word and the year's ordinal (with or without its hamza).
  QString folded = key;
  folded.replace(QChar(0x0623), QChar(0x0627)).replace(QChar(0x0625), QChar(0x0627));
  const auto hasYear = [&](int year) {
    QString ordinal = arabicOrdinals.at(year - 1);
    ordinal.replace(QChar(0x0623), QChar(0x0627));
    return folded.contains(ordinal);
  };
  for (int year = 1; year <= 6; ++year)
    if (folded.contains(QStringLiteral(u"ابتدا")) && hasYear(year)) return primary(year);
  for (int year = 1; year <= 3; ++year)
    if ((folded.contains(QStringLiteral(u"اعدادي")) || folded.contains(QStringLiteral(u"اعدادى"))) && hasYear(year))
      return prep(year);
  for (int year = 1; year <= 3; ++year)
    if (folded.contains(QStringLiteral(u"ثانوي")) && hasYear(year)) return secondary(year);
  return ensureEnglishOnly(gradeIdOrTitle, QStringLiteral("English Language Grade"));
}

}  // namespace english_print_text
