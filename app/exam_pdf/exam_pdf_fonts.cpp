#include "exam_pdf/exam_pdf_fonts.h"

namespace {
std::optional<PdfFontSet> &cache() {
  static std::optional<PdfFontSet> loaded;
  return loaded;
}

const PdfFontSet &builtIn() {
  static const PdfFontSet pair = [] {
    PdfFontSet set;
    set.enReg = {PdfFont::Source::builtinRegular, QStringLiteral("sans-serif"), false};
    set.enBold = {PdfFont::Source::builtinBold, QStringLiteral("sans-serif"), true};
    set.arReg = set.enReg;
    set.arBold = set.enBold;
    return set;
  }();
  return pair;
}
}  // namespace

QCoro::Task<void> ExamPdfFonts::ensureFontsLoaded() {
  if (cache()) co_return;
  PdfFontSet loaded = co_await SharedPdfFonts::load();
  cache() = loaded;
}

const PdfFontSet &ExamPdfFonts::fonts() { return cache() ? *cache() : builtIn(); }

pdf::TextStyle ExamPdfFonts::style(qreal size, const QColor &color, bool bold) {
  return SharedPdfFonts::enStyle(fonts(), color, size, bold);
}
