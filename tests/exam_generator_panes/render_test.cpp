// Renders the header editor, its full sheet and the focused pane to PNGs in the light and the
// dark theme, so their looks can be checked by eye: Arabic shaped, laid out right to left,
// English fields left to right. Set TARNAVELO_RENDER_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <QPushButton>

#include "exam_generator/editor_sections.h"
#include "exam_generator/header_items.h"
#include "exam_generator/header_metadata_editor.h"
#include "pane_fixture.h"

using namespace exam_generator;

namespace {
class RenderTest : public PaneTest {
 protected:
  static QString suffix(bool dark) { return dark ? QStringLiteral("_dark") : QStringLiteral("_light"); }
};
}  // namespace

TEST_F(RenderTest, HeaderEditorAndItsSheet) {
  for (bool dark : {false, true}) {
    AppTheme::apply(*qApp, dark);
    editHeaderText(*page_, HeaderItem::teacher, QStringLiteral("Mr. Adam Hassan"));
    editHeaderText(*page_, HeaderItem::phone, QStringLiteral("0100-555-1234"));
    setHeaderItemShown(*page_, HeaderItem::school, true);
    editHeaderText(*page_, HeaderItem::school, QStringLiteral("Nile Language School"));
    setHeaderItemShown(*page_, HeaderItem::term, false);
    QWidget *editor = buildHeaderAndMetadataEditor(*page_, nullptr);
    showInWindow(editor, 720, 640);
    savePicture(QStringLiteral("header_editor") + suffix(dark));
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("advancedHeaderButton")), Qt::LeftButton);
    savePicture(QStringLiteral("full_header_sheet") + suffix(dark));
  }
}

TEST_F(RenderTest, FocusedPane) {
  for (bool dark : {false, true}) {
    AppTheme::apply(*qApp, dark);
    for (const auto &[grade, idx] : {std::pair{"p6", 0}, std::pair{"p6", 2}, std::pair{"prep3", 7}}) {
      setSmallExam(*page_, QString::fromLatin1(grade));
      page_->settleSelectedSection(idx);
      showInWindow(buildFocusedBottomEditorPane(*page_, dark, nullptr), 900, 620);
      savePicture(QStringLiteral("pane_%1_%2").arg(QString::fromLatin1(grade)).arg(idx) + suffix(dark));
    }
  }
}
