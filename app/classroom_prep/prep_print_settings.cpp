#include "classroom_prep/prep_print_settings.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <algorithm>
#include <cmath>

QList<PrepPrintTheme> allPrepPrintThemes() {
  return {PrepPrintTheme::royalNavyGold, PrepPrintTheme::emeraldAcademic, PrepPrintTheme::inkSaverBw};
}

QList<PrepPdfFontFamily> allPrepPdfFontFamilies() {
  return {PrepPdfFontFamily::timesAcademic, PrepPdfFontFamily::helveticaModern, PrepPdfFontFamily::tahomaPrint,
          PrepPdfFontFamily::courierMono};
}

QList<FlashcardLayoutMode> allFlashcardLayoutModes() {
  return {FlashcardLayoutMode::studentStudy8, FlashcardLayoutMode::classroomBoard4, FlashcardLayoutMode::selfQuiz8};
}

QString prepPrintThemeName(PrepPrintTheme theme) {
  switch (theme) {
    case PrepPrintTheme::royalNavyGold:
      return QStringLiteral("royalNavyGold");
    case PrepPrintTheme::emeraldAcademic:
      return QStringLiteral("emeraldAcademic");
    case PrepPrintTheme::inkSaverBw:
      return QStringLiteral("inkSaverBw");
  }
  return QStringLiteral("royalNavyGold");
}

std::optional<PrepPrintTheme> prepPrintThemeNamed(const QString &name) {
  for (PrepPrintTheme theme : allPrepPrintThemes())
    if (prepPrintThemeName(theme) == name) return theme;
  return std::nullopt;
}

QString prepPdfFontFamilyName(PrepPdfFontFamily family) {
  switch (family) {
    case PrepPdfFontFamily::timesAcademic:
      return QStringLiteral("timesAcademic");
    case PrepPdfFontFamily::helveticaModern:
      return QStringLiteral("helveticaModern");
    case PrepPdfFontFamily::tahomaPrint:
      return QStringLiteral("tahomaPrint");
    case PrepPdfFontFamily::courierMono:
      return QStringLiteral("courierMono");
  }
  return QStringLiteral("tahomaPrint");
}

QString prepPdfFontFamilyShortName(PrepPdfFontFamily family) {
  switch (family) {
    case PrepPdfFontFamily::timesAcademic:
      return QStringLiteral("Times");
    case PrepPdfFontFamily::helveticaModern:
      return QStringLiteral("Helvetica");
    case PrepPdfFontFamily::tahomaPrint:
      return QStringLiteral("Tahoma");
    case PrepPdfFontFamily::courierMono:
      return QStringLiteral("Courier");
  }
  return QStringLiteral("Tahoma");
}

QColor PrepPrintThemeX::primary(PrepPrintTheme theme) {
  switch (theme) {
    case PrepPrintTheme::royalNavyGold:
      return QColor(0x0B, 0x2C, 0x59);
    case PrepPrintTheme::emeraldAcademic:
      return QColor(0x06, 0x4E, 0x3B);
    case PrepPrintTheme::inkSaverBw:
      break;
  }
  return QColor(0, 0, 0);
}

QColor PrepPrintThemeX::goldAccent(PrepPrintTheme theme) {
  switch (theme) {
    case PrepPrintTheme::royalNavyGold:
      return QColor(0xD9, 0x77, 0x06);
    case PrepPrintTheme::emeraldAcademic:
      return QColor(0xB4, 0x53, 0x09);
    case PrepPrintTheme::inkSaverBw:
      break;
  }
  return QColor(0x61, 0x61, 0x61);
}

QColor PrepPrintThemeX::softTint(PrepPrintTheme theme) {
  switch (theme) {
    case PrepPrintTheme::royalNavyGold:
      return QColor(0xF8, 0xFA, 0xFC);
    case PrepPrintTheme::emeraldAcademic:
      return QColor(0xF0, 0xFD, 0xF4);
    case PrepPrintTheme::inkSaverBw:
      break;
  }
  return QColor(0xFF, 0xFF, 0xFF);
}

QColor PrepPrintThemeX::lightBorder(PrepPrintTheme theme) {
  switch (theme) {
    case PrepPrintTheme::royalNavyGold:
      return QColor(0xCB, 0xD5, 0xE1);
    case PrepPrintTheme::emeraldAcademic:
      return QColor(0xA7, 0xF3, 0xD0);
    case PrepPrintTheme::inkSaverBw:
      break;
  }
  return QColor(0xBD, 0xBD, 0xBD);
}

QColor PrepPrintThemeX::headerTint(PrepPrintTheme theme) {
  switch (theme) {
    case PrepPrintTheme::royalNavyGold:
      return QColor(0xEF, 0xF6, 0xFF);
    case PrepPrintTheme::emeraldAcademic:
      return QColor(0xEC, 0xFD, 0xF5);
    case PrepPrintTheme::inkSaverBw:
      break;
  }
  return QColor(0xEE, 0xEE, 0xEE);
}

PrepPdfFontFamily PrepPdfFontFamilyX::fromPrefKey(const std::optional<QString> &text) {
  if (text)
    for (PrepPdfFontFamily family : allPrepPdfFontFamilies())
      if (prepPdfFontFamilyName(family) == *text) return family;
  return PrepPdfFontFamily::tahomaPrint;
}

bool PrepPdfFontFamilyX::isKnownName(const QString &text) {
  const QList<PrepPdfFontFamily> all = allPrepPdfFontFamilies();
  return std::any_of(all.cbegin(), all.cend(), [&](PrepPdfFontFamily f) { return prepPdfFontFamilyName(f) == text; });
}

namespace {
// The machine's face for a standard PDF family: the writer embeds what the machine has, so
// the named family is asked for and the closest installed face stands in.
PdfFont prepStandardFace(QFont::StyleHint hint, const QStringList &families, bool bold) {
  QFont font;
  font.setStyleHint(hint);
  font.setFamilies(families);
  return {bold ? PdfFont::Source::builtinBold : PdfFont::Source::builtinRegular, QFontInfo(font).family(), bold};
}
}  // namespace

PrepPdfFonts PrepPdfFontFamilyX::resolveForPdf(PrepPdfFontFamily family, const PdfFontSet &shared) {
  PrepPdfFonts out{shared, shared, true};
  switch (family) {
    case PrepPdfFontFamily::tahomaPrint:
      return out;
    case PrepPdfFontFamily::timesAcademic:
      out.set.enReg = SharedPdfFonts::builtinSerif(false);
      out.set.enBold = SharedPdfFonts::builtinSerif(true);
      break;
    case PrepPdfFontFamily::helveticaModern: {
      const QStringList names{QStringLiteral("Helvetica"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                              QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")};
      out.set.enReg = prepStandardFace(QFont::Helvetica, names, false);
      out.set.enBold = prepStandardFace(QFont::Helvetica, names, true);
      break;
    }
    case PrepPdfFontFamily::courierMono: {
      const QStringList names{QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                              QStringLiteral("Nimbus Mono PS"), QStringLiteral("DejaVu Sans Mono"),
                              QFontDatabase::systemFont(QFontDatabase::FixedFont).family()};
      out.set.enReg = prepStandardFace(QFont::Courier, names, false);
      out.set.enBold = prepStandardFace(QFont::Courier, names, true);
      break;
    }
  }
  out.sharedScript = false;
  return out;
}

double clampPrepFontScale(double scale) {
  if (!std::isfinite(scale)) return 1.0;
  return std::clamp(scale, 0.85, 1.3);
}
