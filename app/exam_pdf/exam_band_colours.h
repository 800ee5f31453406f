// What each drawing mode of the shared exam header and footer does with a template's accent,
// primary and light background colours, so the builders look colours up instead of branching.
#pragma once
#include <QColor>
#include <optional>

#include "exam_pdf/exam_template_palette.h"

struct ExamBandFlags {
  bool isDarkBanner = false;
  bool isEcoBAndW = false;  // wins over a dark banner

  ExamBandMode mode() const;
  static ExamBandFlags of(ExamBandMode mode);
};

struct ExamBandColours {
  QColor bannerFill;
  std::optional<QColor> bannerBorder;  // 1.5 pt
  QColor fieldLabel;
  QColor fieldValue;  // also the page-1 teacher line
  QColor capsuleFill;
  std::optional<QColor> capsuleBorder;  // 1.2 pt
  QColor capsuleText;
  QColor marksBorder;
  QColor studentFill;
  QColor continuationFill;
  std::optional<QColor> continuationBorder;  // 1.3 pt
  QColor continuationItems;
  QColor continuationPage;
  QColor footerFill;
  std::optional<QColor> footerBorder;  // 1.2 pt
  QColor footerSides;
  QColor footerCentre;

  static ExamBandColours resolve(ExamBandMode mode, const QColor &accent, const QColor &primary,
                                 const QColor &lightBackground);
};
