#include "classroom_prep/prep_pdf_editorial.h"

#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_flex.h"
#include "platform/pdf/shared_pdf_fonts.h"

namespace prep_pdf {

bool isMostlyArabic(const QString &text) {
  int arabic = 0, latin = 0;
  for (const QChar c : SharedPdfFonts::clean(text)) {
    const char16_t u = c.unicode();
    if (u >= 0x0600 && u <= 0x06FF)
      ++arabic;
    else if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))
      ++latin;
  }
  return arabic > 0 && arabic >= latin;
}

QString normalizeAsciiPunctuation(const QString &text) {
  QString s = SharedPdfFonts::clean(text);
  s.replace(QChar(0x2013), QLatin1Char('-')).replace(QChar(0x2014), QLatin1Char('-'));
  s.replace(QChar(0x2018), QLatin1Char('\'')).replace(QChar(0x2019), QLatin1Char('\''));
  s.replace(QChar(0x201C), QLatin1Char('"')).replace(QChar(0x201D), QLatin1Char('"'));
  s.replace(QChar(0x2026), QStringLiteral("..."));
  s.replace(QChar(0x2022), QLatin1Char('|'));
  return s;
}

std::shared_ptr<pdf::RichText> ar(const PrepPdfFonts &fonts, const QString &text, const QColor &color, qreal size,
                                  bool bold, pdf::TextAlign align) {
  return pdf::text(SharedPdfFonts::clean(text), SharedPdfFonts::arStyle(fonts.set, bold, color, size),
                   {.align = align, .direction = pdf::TextDirection::rightToLeft, .lineSpacing = 1.45});
}

std::shared_ptr<pdf::RichText> en(const PrepPdfFonts &fonts, const QString &text, qreal size, bool bold,
                                  const QColor &color, pdf::TextAlign align, qreal lineSpacing) {
  const QString shown = fonts.sharedScript ? SharedPdfFonts::clean(text) : normalizeAsciiPunctuation(text);
  return pdf::text(shown, SharedPdfFonts::enStyle(fonts.set, color, size, bold),
                   {.align = align, .direction = pdf::TextDirection::leftToRight, .lineSpacing = lineSpacing});
}

std::shared_ptr<pdf::RichText> text(const PrepPdfFonts &fonts, const QString &text, const QColor &color, qreal size,
                                    bool bold, std::optional<pdf::TextAlign> align) {
  if (isMostlyArabic(text)) return ar(fonts, text, color, size, bold, align.value_or(pdf::TextAlign::right));
  return en(fonts, text, size, bold, color, align.value_or(pdf::TextAlign::left));
}

pdf::Edges academicPageMargins() { return {26, 22, 26, 24}; }

pdf::BoxPtr dottedWriteLines(int count) {
  QList<pdf::BoxPtr> lines;
  for (int i = 0; i < count; ++i) {
    pdf::ContainerStyle line;
    line.height = 13;
    line.border.bottom = {.width = 0.6, .color = kGrey9E, .dash = 1, .dashGap = 1};
    lines.append(pdf::container(nullptr, line));
  }
  return pdf::column(lines);
}

pdf::BoxPtr tearOffCutBar(const PrepPdfFonts &fonts, PrepPrintTheme theme) {
  const bool inkSaver = theme == PrepPrintTheme::inkSaverBw;
  const QColor dashColor = inkSaver ? kGrey616 : PrepPrintThemeX::goldAccent(theme);
  const auto dashed = [&] {
    pdf::ContainerStyle strip;
    strip.height = 0.8;
    strip.border.bottom = {.width = 0.9, .color = dashColor, .dash = 3, .dashGap = 3};
    return pdf::flex(pdf::container(nullptr, strip));
  };
  pdf::ContainerStyle caption;
  caption.margin = {8, 0, 8, 0};
  caption.padding = pdf::Edges::symmetric(8, 2);
  caption.fill = inkSaver ? kWhite : PrepPrintThemeX::softTint(theme);
  caption.border = pdf::Border::all({.width = 0.6, .color = dashColor});
  caption.radius = pdf::Corners::all(4);
  auto label = en(fonts, QStringLiteral("TEACHER MODEL ANSWER KEY \u2014 CUT BEFORE DISTRIBUTION"), 8.6, true,
                  PrepPrintThemeX::primary(theme), pdf::TextAlign::center);
  pdf::ContainerStyle around;
  around.margin = {0, 7, 0, 7};
  return pdf::container(pdf::row({dashed(), pdf::container(label, caption), dashed()}, {.cross = pdf::Align::center}),
                        around);
}

}  // namespace prep_pdf
