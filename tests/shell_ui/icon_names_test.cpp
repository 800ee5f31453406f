// Every icon name the shell hands to the drawn icon set must exist: an unknown name draws an
// empty picture, which would pass unnoticed on screen.
#include <QImage>

#include "platform/ui/icons.h"
#include "shell/desktop_sidebar_input.h"
#include "shell_ui/shell_ui_test.h"

TEST_F(ShellUiTest, EveryIconNameTheShellUsesIsDrawn) {
  QStringList names{UserRoleService::getRoleIcon(UserRole::teacher), UserRoleService::getRoleIcon(UserRole::student)};
  for (const GradeOption &option : GradePreferenceService::allGrades()) names << option.icon;
  for (const GradeDef &grade : libraryGrades()) names << grade.stageIcon();
  for (const auto *items : {&DesktopSidebarInput::teacherItems(), &DesktopSidebarInput::studentItems()}) {
    for (const DesktopSidebarItem &item : *items) names << item.outlinedIcon << item.filledIcon;
  }
  for (const QString &name : names) {
    EXPECT_TRUE(Icons::has(name)) << name.toStdString();
    const QImage picture = Icons::pixmap(name, Qt::black, 24).toImage();
    bool painted = false;
    for (int y = 0; y < picture.height() && !painted; ++y) {
      for (int x = 0; x < picture.width() && !painted; ++x) painted = qAlpha(picture.pixel(x, y)) > 0;
    }
    EXPECT_TRUE(painted) << name.toStdString();
  }
  EXPECT_FALSE(Icons::has(QStringLiteral("no_such_icon")));
}
