#include "exam_pdf/exam_template_palette.h"

#include <array>

namespace {
using Mode = ExamBandMode;

std::array<ExamTemplatePalette, 5> buildPalettes() {
  // Rows in template order.
  return {{
      {QColor::fromRgb(0x8C6D1F), QColor::fromRgb(0xFFE082), QColor::fromRgb(0x8C6D1F), QColor::fromRgb(0x1B365D),
       QColor::fromRgb(0xFDFBF7), Mode::light, Mode::darkBanner, false, false, false, false},
      {QColor::fromRgb(0xFFB300), QColor::fromRgb(0xFFB300), QColor::fromRgb(0x00ACC1), QColor::fromRgb(0x0A2540),
       QColor::fromRgb(0xF4F8FB), Mode::darkBanner, Mode::darkBanner, true, true, false, false},
      {QColor::fromRgb(0xFFC107), QColor::fromRgb(0xFFC107), QColor::fromRgb(0xFFC107), QColor::fromRgb(0x311B92),
       QColor::fromRgb(0xF6F4FB), Mode::darkBanner, Mode::light, false, true, false, false},
      {QColor::fromRgb(0x000000), QColor::fromRgb(0x000000), QColor::fromRgb(0x000000), QColor::fromRgb(0x000000),
       QColor::fromRgb(0xFFFFFF), Mode::blackAndWhite, Mode::blackAndWhite, false, false, true, false},
      {QColor::fromRgb(0xE65100), QColor::fromRgb(0xE65100), QColor::fromRgb(0xE65100), QColor::fromRgb(0x00897B),
       QColor::fromRgb(0xFFFDF7), Mode::light, Mode::light, false, true, false, true},
  }};
}
}  // namespace

const ExamTemplatePalette &ExamTemplatePalettes::of(ExamTemplateType type) {
  static const std::array<ExamTemplatePalette, 5> palettes = buildPalettes();
  const int row = ExamTemplateTypes::position(type);
  return palettes[static_cast<size_t>(row)];
}
