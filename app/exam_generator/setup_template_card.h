// Card 2 of the setup step: the exam's design and font scale in one line, opening the
// template and font sheet.
#pragma once
#include "exam_generator/setup_tap_card.h"

class AiExamGeneratorPageState;
class ElidedLabel;
class QLabel;
class QPushButton;

class SetupTemplateCard : public SetupTapCard {
  Q_OBJECT
 public:
  SetupTemplateCard(AiExamGeneratorPageState &page, QWidget *parent = nullptr);
  void refresh();

  QLabel *title() const { return title_; }
  ElidedLabel *subtitle() const { return subtitle_; }
  QPushButton *customizeButton() const { return customize_; }

 private:
  AiExamGeneratorPageState &page_;
  QLabel *title_;
  ElidedLabel *subtitle_;
  QPushButton *customize_;
};
