// How the template chooser presents each exam design: its colour, icon, Arabic title, short
// name, English feature line and Arabic description.
#pragma once
#include <QColor>
#include <QString>

#include "exam_pdf/exam_template_type.h"

enum class ExamTemplateIcon { institution, openBook, awardRibbon, printer, sparkles };

struct ExamTemplatePresentation {
  QColor color;
  ExamTemplateIcon icon = ExamTemplateIcon::openBook;
  QString title;
  QString shortName;
  QString englishLine;
  QString description;
};

class ExamTemplatePresentations {
 public:
  static const ExamTemplatePresentation &of(ExamTemplateType type);
};
