// Saves the step as pictures (TARNAVELO_RENDER_DIR, else the test's temporary folder) so its
// right-to-left looks can be checked by eye.
#include <QDir>

#include "exam_generator_setup/setup_step_test.h"
#include "support/waits.h"

TEST_F(SetupStepTest, RendersAUnitExamAndALanguageSchoolMix) {
  const QString dir = qEnvironmentVariable("TARNAVELO_RENDER_DIR", root_->path());
  SetupAndBrandingStep *step = open();
  settleUi();
  EXPECT_TRUE(step->grab().save(QDir(dir).filePath(QStringLiteral("setup_step_unit.png"))));

  tap(step->scopeCard()->schoolTypeChips(), 1);
  tap(step->scopeCard()->scopeChips(), 1);
  page_->setBrandingExpanded(true);
  settleUi();
  EXPECT_TRUE(step->grab().save(QDir(dir).filePath(QStringLiteral("setup_step_mix.png"))));
}
