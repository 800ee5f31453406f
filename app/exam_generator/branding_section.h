// Card 3 of the setup step: a one-line summary of the teacher, marks and term, which opens
// into the header and metadata editor. Open or closed follows the page's branding flag, so
// the card stays as the teacher left it while moving between steps.
#pragma once
#include "exam_generator/setup_tap_card.h"

class AiExamGeneratorPageState;
class ElidedLabel;
class QLabel;
class QPushButton;

class BrandingSection : public QFrame {
  Q_OBJECT
 public:
  BrandingSection(AiExamGeneratorPageState &page, QWidget *parent = nullptr);
  void refresh();

  SetupTapCard *headerRow() const { return row_; }
  ElidedLabel *summary() const { return summary_; }
  QPushButton *toggleButton() const { return toggle_; }
  // Null until the card was first opened.
  QWidget *editor() const { return editor_; }

 private:
  AiExamGeneratorPageState &page_;
  SetupTapCard *row_;
  ElidedLabel *summary_;
  QPushButton *toggle_;
  QWidget *editor_ = nullptr;
};

namespace exam_generator {
QWidget *buildCollapsibleBrandingSection(AiExamGeneratorPageState &page, QWidget *parent);
}  // namespace exam_generator
