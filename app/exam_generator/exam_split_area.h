// The split view's body: the preview above, a drag bar, the focused editor below. Dragging the
// bar moves the share of the height given to the preview.
#pragma once
#include <QWidget>

class AiExamGeneratorPageState;

class ExamSplitArea : public QWidget {
  Q_OBJECT

 public:
  ExamSplitArea(AiExamGeneratorPageState &page, QWidget *preview, QWidget *editor, QWidget *parent = nullptr);

  // The preview's height in an area of the given height.
  static int previewHeight(double splitRatio, int areaHeight);
  // The ratio after dragging the bar by dy in an area of the given height.
  static double draggedRatio(double splitRatio, int areaHeight, double dy);

  static constexpr int dragBarHeight = 22;

 protected:
  void resizeEvent(QResizeEvent *event) override;

 private:
  void place();

  AiExamGeneratorPageState &page_;
  QWidget *preview_;
  QWidget *dragBar_;
  QWidget *editor_;
};
