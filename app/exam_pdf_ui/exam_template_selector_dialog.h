// Asks the teacher which design the exam paper gets, right before the exam generator opens.
#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "exam_pdf/exam_template_type.h"

class ExamTemplateSelectorDialog {
 public:
  // Every opening starts here; nothing of an earlier choice is kept.
  static constexpr ExamTemplateType initialTemplate = ExamTemplateType::modernClean;

  // Shows the chooser modally over parent's window. Completes with the confirmed template, or
  // empty when the teacher closes it any other way; the caller then opens no generator.
  static QCoro::Task<std::optional<ExamTemplateType>> show(QWidget *parent);
};
