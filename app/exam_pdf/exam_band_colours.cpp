#include "exam_pdf/exam_band_colours.h"

ExamBandMode ExamBandFlags::mode() const {
  if (isEcoBAndW) return ExamBandMode::blackAndWhite;
  return isDarkBanner ? ExamBandMode::darkBanner : ExamBandMode::light;
}

ExamBandFlags ExamBandFlags::of(ExamBandMode mode) {
  return {.isDarkBanner = mode == ExamBandMode::darkBanner, .isEcoBAndW = mode == ExamBandMode::blackAndWhite};
}

ExamBandColours ExamBandColours::resolve(ExamBandMode mode, const QColor &accent, const QColor &primary,
                                         const QColor &lightBackground) {
  const QColor white = Qt::white, black = Qt::black;
  switch (mode) {
    case ExamBandMode::darkBanner:
      return {primary, std::nullopt, accent, white,  accent,  std::nullopt, primary, accent, lightBackground,
              primary, std::nullopt, white,  accent, primary, std::nullopt, white,   accent};
    case ExamBandMode::blackAndWhite:
      return {white, primary, black, black, white, black,   black, black, white,
              white, primary, black, black, white, primary, black, black};
    case ExamBandMode::light:
      break;
  }
  return {lightBackground, primary,         primary,         primary, primary, std::nullopt, white,
          accent,          lightBackground, lightBackground, primary, primary, primary,      QColor::fromRgb(0xF4F8FB),
          primary,         primary,         primary};
}
