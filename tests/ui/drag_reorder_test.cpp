// Rows put in another order by dragging: a drop on the list says from which place to which the
// row goes, counted without it; a drop at its own place or of something else moves nothing. A
// label of a few lines keeps its first lines whole and cuts only the last.
#include <gtest/gtest.h>

#include <QFrame>
#include <QVBoxLayout>
#include <optional>
#include <utility>

#include "platform/ui/drag_reorder.h"
#include "platform/ui/elided_label.h"
#include "support/row_drop.h"
#include "support/test_root.h"
#include "support/waits.h"

namespace {

class DragReorderTest : public PlatformTest {};

// Three rows of 40 pixels, one under the other, in a list that takes their drops.
struct RowList {
  QWidget list;
  QList<QWidget *> rows;
  std::optional<std::pair<int, int>> moved;

  RowList() {
    auto *column = new QVBoxLayout(&list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int i = 0; i < 3; ++i) {
      auto *row = new QFrame;
      row->setFixedHeight(40);
      column->addWidget(row);
      rows << row;
    }
    list.resize(200, 120);
    drag_reorder::acceptDrops(
        &list, [this] { return rows; },
        [this](int from, int to) {
          moved = std::pair{from, to};
        });
    list.show();
  }

  // Drops what `mime` holds at `y`; true when the list took it.
  bool drop(const QMimeData &mime, int y) {
    const bool taken = dropOn(&list, mime, QPoint(10, y));
    runQueuedWork();
    return taken;
  }
};

TEST_F(DragReorderTest, ADroppedRowGoesWhereItFallsAmongTheOthers) {
  const struct {
    int from, y, to;
  } cases[] = {
      {0, 115, 2},  // the first, dropped under the last, goes last
      {2, 5, 0},    // the last, dropped over the first, goes first
      {0, 75, 1},   // the first, dropped between the second and the third
      {2, 45, 1},   // the last, dropped between the first and the second
  };
  for (const auto &c : cases) {
    RowList rows;
    ASSERT_TRUE(rows.drop(*draggedRow(c.from), c.y)) << c.from << " at " << c.y;
    ASSERT_TRUE(rows.moved) << c.from << " at " << c.y;
    EXPECT_EQ(*rows.moved, std::pair(c.from, c.to)) << c.from << " at " << c.y;
    EXPECT_EQ(drag_reorder::dropPlace(&rows.list, rows.rows, c.y, c.from), c.to);
  }

  RowList rows;
  EXPECT_TRUE(rows.drop(*draggedRow(1), 55)) << "the second row, dropped on itself";
  EXPECT_FALSE(rows.moved) << "a drop at the row's own place moves nothing";

  QMimeData text;
  text.setText(QStringLiteral("a word"));
  EXPECT_FALSE(rows.drop(text, 115)) << "the list takes only its rows";
  EXPECT_FALSE(rows.moved);
}

TEST_F(DragReorderTest, ALabelOfAFewLinesCutsOnlyItsLast) {
  ElidedLabel label;
  label.setLineCount(2);
  const QString text = QStringLiteral("one two three four five six seven eight nine ten eleven twelve thirteen");
  label.setFullText(text);
  label.show();
  label.resize(label.fontMetrics().horizontalAdvance(QStringLiteral("one two three four")), 200);
  const QStringList lines = label.text().split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 2) << label.text().toStdString();
  EXPECT_TRUE(text.startsWith(lines[0])) << "the first line is kept whole";
  // An ellipsis, or three dots in a font without one.
  EXPECT_TRUE(lines[1].endsWith(QChar(0x2026)) || lines[1].endsWith(QLatin1String("...")))
      << "the last line is cut: " << label.text().toStdString();
  EXPECT_EQ(label.fullText(), text);

  label.setFullText(QStringLiteral("one two"));
  EXPECT_EQ(label.text(), QStringLiteral("one two")) << "a short text stands whole on one line";
}

}  // namespace
