// The counts the screens show, read off the screens themselves: every studio tool, every tool
// of the student's hub and the shell's own tabs, with nothing counted in a form the Arabic
// count rule would not give.
#include "shell_tools/shell_tools_test.h"
#include "studio/teacher_studio_home_state.h"
#include "studio_screens/teacher_studio_home_page.h"
#include "support/count_misfits.h"

namespace {

// Fixed texts of a screen that give a length as the ministry's exam rules word it, not a count
// the app works out.
const QStringList kFixedTexts = {QStringLiteral(u"110 كلمة")};

QStringList misfitsOn(const QWidget *screen) {
  QStringList misfits;
  for (const QString &text : shownTexts(screen))
    for (const QString &misfit : countMisfits(text))
      if (!kFixedTexts.contains(misfit)) misfits << misfit + QStringLiteral(u" in «") + text + u'»';
  return misfits;
}

}  // namespace

TEST_F(ShellToolsTest, EveryToolScreenCountsThroughTheRule) {
  LibraryShell *shell = openShell("teacher");
  QStringList misfits;
  for (int tab = 0; tab < 4; ++tab) {
    shell->setActiveTab(tab);
    settleUi();
    misfits << misfitsOn(navigator_.get());
  }
  shell->setActiveTab(0);
  const QList<StudioToolItem> tools = studio()->buildAllTools();
  // The generator asks for its template in a window of its own, the bookings for a signed-in
  // account, and the groups are a tab of the shell, read above.
  const QStringList notAScreen = {QStringLiteral("exam_generator"), QStringLiteral("teacher_bookings_wallet"),
                                  QStringLiteral("teacher_groups")};
  for (const StudioToolItem &tool : tools) {
    if (notAScreen.contains(tool.id)) continue;
    studio()->launchTool(tool);
    ASSERT_TRUE(eventually([&] { return navigator_->depth() == 2; })) << qPrintable(tool.id);
    misfits << misfitsOn(navigator_->current());
    navigator_->popToRoot();
    settleUi();
  }
  shell = openShell("student");
  for (int tab = 0; tab < 4; ++tab) {
    shell->setActiveTab(tab);
    settleUi();
    misfits << misfitsOn(navigator_.get());
  }
  EXPECT_TRUE(misfits.isEmpty()) << qPrintable(misfits.join(QLatin1Char('\n')));
}
