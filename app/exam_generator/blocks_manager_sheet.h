// The blocks and pages manager: the exam page by page with the blocks on each, where the
// teacher moves a block a page up or down, adds an empty page, drops the last one, or returns
// to the automatic distribution. Every action is one undoable layout step; the sheet stays
// open and follows.
#pragma once
#include <QPointer>

#include "exam_generator/exam_scroll_sheet.h"

class AiExamGeneratorPageState;
class QLabel;

class BlocksManagerSheet : public ExamScrollSheet {
  Q_OBJECT

 public:
  explicit BlocksManagerSheet(AiExamGeneratorPageState &page, QWidget *parent = nullptr);

 private:
  void rebuild();
  QWidget *buildToolbar(QWidget *parent, int pages);
  QWidget *buildPageCard(QWidget *parent, int page);

  QPointer<AiExamGeneratorPageState> page_;
  QLabel *summary_;
  QWidget *content_ = nullptr;
};

namespace exam_generator {
void openBlocksManagerModal(AiExamGeneratorPageState &page, QWidget *host, bool isDark);
}  // namespace exam_generator
