// A document that uses every part of the PDF toolkit at once: mixed Arabic and English in
// one line and in a table cell, a long table that breaks with its header repeated, "n / m"
// footers, a QR code, an image, rounded and dashed boxes and a rotated watermark.
#pragma once
#include <QString>
#include <memory>

#include "platform/pdf/pdf_document.h"
#include "platform/pdf/shared_pdf_fonts.h"

namespace showcase {

inline const QString kMixedLine = QString::fromUtf8(u8"مرحبا بالطلاب Welcome to the exam");
inline const QString kArabicWord = QString::fromUtf8(u8"مرحبا");
inline const QString kEnglishWord = QStringLiteral("Welcome");
inline const QString kMixedCell = QString::fromUtf8(u8"الطالب Ahmed");
inline const QString kQrText = QStringLiteral("https://tarnavelo.example/verify/CERT-2026-0042");
inline const QString kHeaderCell = QStringLiteral("Student");
inline const QString kWatermark = QStringLiteral("TARNAVELO");

// tableRows sets the length (and so the page count) of the document.
std::unique_ptr<pdf::Document> build(const PdfFontSet &fonts, int tableRows);

}  // namespace showcase
