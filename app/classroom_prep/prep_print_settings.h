// The print choices the preparation studio's three documents share: a colour theme, a family
// for the English text and a text scale, with the text form each value is stored under, the
// theme's colours and the fonts a family prints with.
#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <optional>

#include "platform/pdf/shared_pdf_fonts.h"

enum class PrepPrintTheme { royalNavyGold, emeraldAcademic, inkSaverBw };
enum class PrepPdfFontFamily { timesAcademic, helveticaModern, tahomaPrint, courierMono };
enum class FlashcardLayoutMode { studentStudy8, classroomBoard4, selfQuiz8 };

QList<PrepPrintTheme> allPrepPrintThemes();
QList<PrepPdfFontFamily> allPrepPdfFontFamilies();
QList<FlashcardLayoutMode> allFlashcardLayoutModes();

// The value's own name ("tahomaPrint"), the stored form.
QString prepPdfFontFamilyName(PrepPdfFontFamily family);
// The theme's own name ("emeraldAcademic"), the stored form; nullopt for a text naming none.
QString prepPrintThemeName(PrepPrintTheme theme);
std::optional<PrepPrintTheme> prepPrintThemeNamed(const QString &name);
// "Times", "Helvetica", "Tahoma", "Courier".
QString prepPdfFontFamilyShortName(PrepPdfFontFamily family);

struct PrepPrintThemeX {
  static QColor primary(PrepPrintTheme theme);
  static QColor goldAccent(PrepPrintTheme theme);
  static QColor softTint(PrepPrintTheme theme);
  static QColor lightBorder(PrepPrintTheme theme);
  static QColor headerTint(PrepPrintTheme theme);
};

// The fonts of one document: the shared set with the family's English faces in it, and whether
// English and Arabic share one face (then typographic punctuation prints as written).
struct PrepPdfFonts {
  PdfFontSet set;
  PdfFontSet shared;
  bool sharedScript = true;
};

struct PrepPdfFontFamilyX {
  // The first value whose name is exactly the text; tahomaPrint for anything else.
  static PrepPdfFontFamily fromPrefKey(const std::optional<QString> &text);
  // Whether the text names a value at all.
  static bool isKnownName(const QString &text);
  static PrepPdfFonts resolveForPdf(PrepPdfFontFamily family, const PdfFontSet &shared);
};

// The studio's one range of text scales.
double clampPrepFontScale(double scale);
