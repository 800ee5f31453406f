// How each exam design colours its page: the accents of header, footer and questions, the
// primary and light background colours, the drawing mode of header and footer, and the flags
// the question renderer receives. The page builders read these instead of branching by hand.
#pragma once
#include <QColor>

#include "exam_pdf/exam_template_type.h"

// light draws on the light background; darkBanner fills with the primary colour;
// blackAndWhite uses only black and white (it wins over a dark banner).
enum class ExamBandMode { light, darkBanner, blackAndWhite };

struct ExamTemplatePalette {
  QColor headerAccent;
  QColor footerAccent;
  QColor questionAccent;
  QColor primary;
  QColor lightBackground;
  ExamBandMode headerMode = ExamBandMode::light;
  ExamBandMode footerMode = ExamBandMode::light;
  bool footerRoundedBottom = false;
  // Flags handed to the question renderer.
  bool roundBadge = false;
  bool blackAndWhiteQuestions = false;
  bool juniorCard = false;
};

class ExamTemplatePalettes {
 public:
  static const ExamTemplatePalette &of(ExamTemplateType type);
};
