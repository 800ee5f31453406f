// The unit revision sheet as an A4 PDF: a branded first-page header, a running header on later
// pages, the chosen sections in their fixed order (vocabulary, grammar, exam traps, story and
// writing, drills with their answer key), a footer with page numbers and an optional
// teacher-name watermark. Two layouts: the short capsule and the full booklet.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include "curriculum/unit_revision_sheet_model.h"

namespace pdf {
class Document;
}
struct PdfFontSet;

class UnitRevisionPdfBuilder {
 public:
  static constexpr qreal minFontScale = 0.82;
  static constexpr qreal maxFontScale = 1.18;
  static constexpr int compactWords = 24;
  static constexpr int compactDrills = 8;
  static constexpr int bookletDrills = 12;

  // The saved document's bytes; fonts are loaded once per process.
  static QCoro::Task<QByteArray> buildPdfBytes(UnitRevisionSheetModel sheet);
  // The document itself, for a caller that paints it elsewhere (an image, a printer).
  static pdf::Document buildDocument(const UnitRevisionSheetModel &sheet, const PdfFontSet &fonts);

  // Emoji and pictographs removed, runs of spaces or tabs made one, ends trimmed.
  static QString cleanText(const QString &text);
  // The title printed on page 1: the custom one when set, else the layout's default.
  static QString sheetTitle(const UnitRevisionSheetModel &sheet);
};
