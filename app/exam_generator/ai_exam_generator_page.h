// The teacher's exam generator screen: the title bar, the workspace of the chosen layout (the
// guided three-step studio, the split view or the full preview) and the bottom action bar.
#pragma once
#include <QWidget>
#include <optional>
#include <utility>

#include "exam_generator/ai_exam_generator_page_state.h"

class ExamPreviewRenderer;
class QVBoxLayout;

class AiExamGeneratorPage : public QWidget {
  Q_OBJECT
 public:
  explicit AiExamGeneratorPage(AiExamGeneratorInputs inputs, QWidget *parent = nullptr);
  ~AiExamGeneratorPage() override;

  AiExamGeneratorPageState &pageState() { return *state_; }
  ExamPreviewRenderer &previewRenderer() { return *renderer_; }

 protected:
  // The first time the screen is on show, the studio tour opens unless the teacher turned it off.
  void showEvent(QShowEvent *event) override;

 private:
  // The workspace is built again only when the layout or the guided step changes; every pane
  // in it follows the page's other changes, and a switch of the theme, by itself.
  void rebuildWorkspaceWhenNeeded();
  QWidget *buildGuidedStudio();
  QWidget *buildSplitOrFullPreview();
  QWidget *buildQuestionsStep();

  AiExamGeneratorPageState *state_;
  ExamPreviewRenderer *renderer_;
  QVBoxLayout *column_;
  QWidget *workspace_ = nullptr;
  std::optional<std::pair<StudioWorkspaceLayout, int>> builtFor_;
  bool tourChecked_ = false;
};
