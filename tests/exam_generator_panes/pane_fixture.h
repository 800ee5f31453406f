// A generator page holding a small exam built in code, shown in a window, so the editors can be
// clicked and typed into without the bundled banks.
#pragma once
#include <QTest>
#include <QWidget>
#include <memory>

#include "exam_editors/section_editor_factory.h"
#include "exam_generator/ai_exam_generator_page_state.h"
#include "platform/core/clock.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/snack_bar.h"
#include "support/test_root.h"

// Numbered items in every pool the sections read ("Q0", "B0", "Topic 0" ...).
ModernUnitData smallUnit(const QString &gradeId);

// Replaces the page's exam by one of the small unit, then mirrors its header into the page's
// fields as a rebuild of the page does.
void setSmallExam(AiExamGeneratorPageState &page, const QString &gradeId, bool advanced = false);

class PaneTest : public PlatformTest {
 protected:
  void SetUp() override {
    Clock::setTimeScaleForTesting(0.01);
    AppTheme::apply(*qApp, false);
    page_ = std::make_unique<AiExamGeneratorPageState>(
        AiExamGeneratorInputs{.sectionEditors = exam_editors::sectionEditorHooks()});
    setSmallExam(*page_, QStringLiteral("p6"));
  }
  void TearDown() override {
    window_.reset();
    SnackBar::resetForTesting();
    AppTheme::apply(*qApp, false);
  }

  // A shown, active window whose column holds the widget.
  void showInWindow(QWidget *content, int width = 760, int height = 720);
  // Saves the window's picture as <name>.png; TARNAVELO_RENDER_DIR keeps the pictures.
  void savePicture(const QString &name);

  std::unique_ptr<AiExamGeneratorPageState> page_;
  std::unique_ptr<QWidget> window_;
};
