// The layout bar of the preview: pick one question block and fine-tune where it sits and how
// its text is sized (shift, drag, font and line steps, its passage's own font and lines), move
// it a page up or down, add or remove a page, auto-fit all questions, reset the block, undo and
// redo. Shown between the preview's tool row and the A4 pages while the page's layout flag is
// on; it rebuilds after every change of the page.
#pragma once
#include <QPointer>
#include <QWidget>

class AiExamGeneratorPageState;
class QVBoxLayout;

class QuestionLayoutController : public QWidget {
  Q_OBJECT

 public:
  QuestionLayoutController(AiExamGeneratorPageState &page, bool isDark, QWidget *parent = nullptr);

  // The selection rule of every build: a remembered key whose block is gone falls back to the
  // first block, quietly.
  static void settleSelection(AiExamGeneratorPageState &page);

 protected:
  void changeEvent(QEvent *event) override;

 private:
  void rebuild();
  QWidget *buildHeaderRow(QWidget *parent);
  QWidget *buildBlockToolbar(QWidget *parent);
  QWidget *buildPassageToolbar(QWidget *parent);

  QPointer<AiExamGeneratorPageState> page_;
  bool isDark_;
  QVBoxLayout *column_;
  QWidget *content_ = nullptr;
};
