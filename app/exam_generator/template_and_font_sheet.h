// The sheet in which the teacher picks the exam's design and its font scale and line spacing
// while the preview follows. Every control changes the page at once and the sheet stays open.
#pragma once
#include <QList>
#include <QPointer>
#include <functional>

#include "exam_generator/exam_scroll_sheet.h"
#include "exam_pdf/exam_template_type.h"

class AiExamGeneratorPageState;
class EditableExamState;
class QLabel;
class QPushButton;
class QSlider;
class TemplateChoiceCard;

class TemplateAndFontSheet : public ExamScrollSheet {
  Q_OBJECT

 public:
  explicit TemplateAndFontSheet(AiExamGeneratorPageState &page, QWidget *parent = nullptr);

  TemplateChoiceCard *card(ExamTemplateType type) const;
  QLabel *fontScaleChip() const { return scaleChip_; }
  QSlider *fontScaleSlider() const { return scaleSlider_; }
  QPushButton *smallerFontButton() const { return smaller_; }
  QPushButton *defaultFontButton() const { return defaultScale_; }
  QPushButton *largerFontButton() const { return larger_; }
  QLabel *lineSpacingChip() const { return spacingChip_; }
  QSlider *lineSpacingSlider() const { return spacingSlider_; }
  QPushButton *narrowerButton() const { return narrower_; }
  QPushButton *standardSpacingButton() const { return standardSpacing_; }
  QPushButton *widerButton() const { return wider_; }

 private:
  void chooseTemplate(ExamTemplateType type);
  // Runs the change on the exam inside a page rebuild and marks the preview stale.
  void changeExam(const std::function<void(EditableExamState &)> &change);
  void refresh();

  QPointer<AiExamGeneratorPageState> page_;
  QList<TemplateChoiceCard *> cards_;
  QLabel *scaleChip_;
  QSlider *scaleSlider_;
  QPushButton *smaller_, *defaultScale_, *larger_;
  QLabel *spacingChip_;
  QSlider *spacingSlider_;
  QPushButton *narrower_, *standardSpacing_, *wider_;
};

namespace exam_generator {
void openTemplateAndFontModal(AiExamGeneratorPageState &page, QWidget *host);
}  // namespace exam_generator
