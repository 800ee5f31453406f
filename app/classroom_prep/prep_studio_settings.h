// What the preparation studio keeps between visits: the teacher's English name, the school and
// directorate names, the typography (family and scale) and the print theme, the teacher's
// choices for every paper. The class, period, date and flashcard choices are not kept. A stored
// value that cannot be read is kept aside under its ".unreadable" key and the default takes its
// place.
#pragma once
#include <QString>

#include "classroom_prep/prep_print_settings.h"

struct PrepStudioSettings {
  QString teacherDisplayName;  // the Arabic (or any script) name printed on the cards
  QString teacherNameEn;
  QString schoolName;
  QString directorateName;
  PrepPdfFontFamily fontFamily = PrepPdfFontFamily::tahomaPrint;
  double fontScale = 1.0;
  PrepPrintTheme printTheme = PrepPrintTheme::royalNavyGold;

  static inline const QString kDefaultDisplayName = QStringLiteral(u"مستر اللغة الإنجليزية");

  // profileName: the signed-in teacher's claimed or display name, empty when nobody is.
  static PrepStudioSettings load(const QString &profileName);

  // Each stores the trimmed text.
  static void saveTeacherNameEn(const QString &text);
  static void saveSchoolName(const QString &text);
  static void saveDirectorateName(const QString &text);
  static void saveTypography(PrepPdfFontFamily family, double scale);
  static void savePrintTheme(PrepPrintTheme theme);
};
