// The style roles and the application style sheet name the same looks: no rule selects a role
// the code cannot set, every role has a rule, and a chip (a button or a label) takes the chip's
// look rather than the primary fill of a plain button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "platform/ui/app_theme.h"
#include "platform/ui/style_role.h"
#include "support/test_root.h"
#include "theme_modes.h"

namespace {
class StyleRoleTest : public PlatformTest {
 protected:
  void TearDown() override { AppTheme::apply(*qApp, false); }
};

QRgb middlePixel(QWidget *widget) {
  const QImage image = widget->grab().toImage();
  return image.pixel(image.width() / 2, 3);
}
}  // namespace

TEST_F(StyleRoleTest, EveryRuleNamesARoleAndEveryRoleHasARule) {
  QSet<QString> names;
  for (const StyleRole role : allStyleRoles()) names.insert(styleRoleName(role));
  EXPECT_EQ(names.size(), allStyleRoles().size()) << "each role has a name of its own";
  for (const bool dark : {false, true}) {
    const QString sheet = AppTheme::styleSheet(AppTheme::colors(dark));
    QSet<QString> selected;
    const QRegularExpression selector(QStringLiteral(R"re(\[role="([^"]*)"\])re"));
    for (auto it = selector.globalMatch(sheet); it.hasNext();) selected.insert(it.next().captured(1));
    EXPECT_EQ(selected, names) << (dark ? "dark" : "light");
  }
}

TEST_F(StyleRoleTest, ChipButtonsAndLabelsTakeTheChipLook) {
  QWidget window;
  auto *row = new QHBoxLayout(&window);
  auto *plain = new QPushButton(QStringLiteral("Unit 1"));
  auto *chip = new QPushButton(QStringLiteral("Unit 1"));
  auto *label = new QLabel(QStringLiteral("AB12"));
  for (QWidget *w : std::initializer_list<QWidget *>{plain, chip, label}) row->addWidget(w);
  // Given after the window is shown, too: the role reaches a widget already polished.
  setStyleRole(chip, StyleRole::chip);
  checkInEveryMode(window, [&](const ThemeColors &c, bool) {
    setStyleRole(label, StyleRole::chip);
    EXPECT_TRUE(hasStyleRole(chip, StyleRole::chip));
    EXPECT_EQ(QColor(middlePixel(plain)), c.primary);
    EXPECT_EQ(QColor(middlePixel(chip)), c.surface);
    EXPECT_EQ(QColor(middlePixel(label)), c.surface);
  });
}
