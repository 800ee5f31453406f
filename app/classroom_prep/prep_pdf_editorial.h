// The text runs and small pieces every preparation PDF is made of: a run set as Arabic or as
// English (chosen by which script has the most letters, so an English line with one Arabic word
// stays English), plain punctuation for the faces that lack the typographic marks, the page
// margins, dotted write lines and the answer key's cut line.
#pragma once
#include <QColor>
#include <QString>
#include <optional>

#include "classroom_prep/prep_print_settings.h"
#include "platform/pdf/pdf_box.h"
#include "platform/pdf/pdf_text.h"

namespace prep_pdf {

inline const QColor kBlack{0, 0, 0};
inline const QColor kInk212{0x21, 0x21, 0x21};
inline const QColor kInk424{0x42, 0x42, 0x42};
inline const QColor kGrey616{0x61, 0x61, 0x61};
inline const QColor kGrey9E{0x9E, 0x9E, 0x9E};
inline const QColor kRuleBD{0xBD, 0xBD, 0xBD};
inline const QColor kRuleE0{0xE0, 0xE0, 0xE0};
inline const QColor kFillEE{0xEE, 0xEE, 0xEE};
inline const QColor kWhite{0xFF, 0xFF, 0xFF};
inline const QColor kBannerLight{0xFF, 0xEC, 0xB3};
inline const QColor kBannerAmber{0xFF, 0xE0, 0x82};

// Arabic letters present and at least as many as Latin letters.
bool isMostlyArabic(const QString &text);
// Cleaned, with dashes, curly quotes, the ellipsis and bullets in plain ASCII.
QString normalizeAsciiPunctuation(const QString &text);

std::shared_ptr<pdf::RichText> ar(const PrepPdfFonts &fonts, const QString &text, const QColor &color, qreal size,
                                  bool bold = false, pdf::TextAlign align = pdf::TextAlign::right);
std::shared_ptr<pdf::RichText> en(const PrepPdfFonts &fonts, const QString &text, qreal size, bool bold = false,
                                  const QColor &color = kBlack, pdf::TextAlign align = pdf::TextAlign::left,
                                  qreal lineSpacing = 1.45);
// Arabic or English by the majority test; a given alignment wins, the direction never changes.
std::shared_ptr<pdf::RichText> text(const PrepPdfFonts &fonts, const QString &text, const QColor &color, qreal size,
                                    bool bold = false, std::optional<pdf::TextAlign> align = std::nullopt);

// A4 portrait margins of the plan and the weekly sheet: left 26, top 22, right 26, bottom 24.
pdf::Edges academicPageMargins();
// count boxes of 13 pt, each with a dotted bottom line; nothing for count <= 0.
pdf::BoxPtr dottedWriteLines(int count);
// The dashed line with its "cut before distribution" caption over the answer key.
pdf::BoxPtr tearOffCutBar(const PrepPdfFonts &fonts, PrepPrintTheme theme);

}  // namespace prep_pdf
