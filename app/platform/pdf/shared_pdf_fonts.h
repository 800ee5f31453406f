// The PDF fonts of the whole app, loaded once per process, and the text pieces every PDF
// builder repeats: cleaned text, Arabic and English styles, a run that picks its own
// direction, a label/value row, the section accent bar and the running page header.
#pragma once
#include <QColor>
#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

#include "platform/pdf/pdf_box.h"
#include "platform/pdf/pdf_text.h"

struct PdfFont {
  enum class Source { tahomaRegular, tahomaBold, cairo, builtinRegular, builtinBold };
  Source source = Source::builtinRegular;
  QString family;  // the family the text engine knows the font by
  bool bold = false;

  bool operator==(const PdfFont &o) const { return source == o.source && family == o.family && bold == o.bold; }
};

struct PdfFontSet {
  PdfFont arBold, arReg, enBold, enReg;
};

// The three asset fonts one by one, for builders that offer a choice of families; a face whose
// asset is missing or unreadable is empty.
struct PdfFontFaces {
  std::optional<PdfFont> tahomaRegular, tahomaBold, cairo;
};

class SharedPdfFonts {
 public:
  // Loads the same slots as load(); a slot that failed is tried again at the next call.
  static QCoro::Task<PdfFontFaces> loadFaces();
  // The machine's own sans-serif and serif families, for the roles no asset serves.
  static PdfFont builtinSans(bool bold);
  static PdfFont builtinSerif(bool bold);

  // Never fails: missing assets fall back to Cairo, then to the built-in sans pair.
  static QCoro::Task<PdfFontSet> load();

  // Emoji and pictographs removed, runs of spaces or tabs made one space, ends trimmed.
  static QString clean(const QString &text);

  static pdf::TextStyle arStyle(const PdfFontSet &fonts, bool bold, const QColor &color, qreal size);
  static pdf::TextStyle enStyle(const PdfFontSet &fonts, const QColor &color, qreal size, bool bold = false);

  // Right to left and right-aligned when the text holds Arabic, else left to right and
  // left-aligned; `align` overrides the alignment only.
  static std::shared_ptr<pdf::RichText> smartText(const PdfFontSet &fonts, const QString &text, qreal size,
                                                  std::optional<pdf::TextAlign> align = std::nullopt, bool bold = false,
                                                  const QColor &color = Qt::black);

  // From left to right: the value, a 4 pt gap and the label; placed at `alignment` of its line.
  static pdf::BoxPtr rtlLabelLtrValue(const PdfFontSet &fonts, const QString &label, const QColor &labelColor,
                                      const QColor &valueColor, const QString &value, qreal size,
                                      pdf::Align alignment = pdf::Align::end);

  static pdf::BoxPtr sectionAccentBar(const PdfFontSet &fonts, const QColor &accent, const QColor &background,
                                      const QString &arabicTitle, const QString &englishTitle,
                                      const std::optional<QString> &badgeText = std::nullopt);

  // "Page n / m" beside the title, over a rule in the given colour.
  static pdf::BoxPtr runningHeader(const PdfFontSet &fonts, int pageNumber, int pageCount, const QColor &color,
                                   const QString &title);

  // Forgets the loaded fonts, so a test can change the assets.
  static void resetForTesting();
};
