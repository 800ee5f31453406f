// The mixed-script text of the worksheet PDFs: every text is cleaned, then set right to left in
// the Arabic style when it holds Arabic script, else left to right in the English style. Each
// document picks its scale and its default alignment.
#pragma once
#include <QColor>
#include <QString>
#include <memory>
#include <optional>

#include "platform/pdf/pdf_text.h"
#include "platform/pdf/shared_pdf_fonts.h"

struct WorksheetPdfText {
  PdfFontSet fonts;
  qreal scale = 1.0;  // multiplies every size
  // The alignment of a text that asks for none; nothing: right for Arabic, left otherwise.
  std::optional<pdf::TextAlign> defaultAlign;

  pdf::TextStyle en(qreal size, const QColor &color = Qt::black, bool bold = false) const;
  pdf::TextStyle ar(qreal size, const QColor &color, bool bold = false) const;

  std::shared_ptr<pdf::RichText> smart(const QString &text, qreal size, const QColor &color = Qt::black,
                                       bool bold = false, std::optional<pdf::TextAlign> align = std::nullopt,
                                       int maxLines = 0) const;
  // A line known to be English: one left-to-right span.
  std::shared_ptr<pdf::RichText> english(const QString &text, qreal size, const QColor &color = Qt::black,
                                         bool bold = false, std::optional<pdf::TextAlign> align = std::nullopt) const;
  // A line in the Arabic style, right to left when it holds Arabic.
  std::shared_ptr<pdf::RichText> arabic(const QString &text, qreal size, const QColor &color, bool bold = false,
                                        std::optional<pdf::TextAlign> align = std::nullopt) const;
};
