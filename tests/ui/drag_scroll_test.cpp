// Lists and pages scroll when dragged with the mouse or a finger; a press that does not travel
// stays a click, and what drags by itself (text to edit, a handle) keeps its drags.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/drag_scroll.h"

namespace {

// A handle that moves a block up and down: it takes the press, and its pointer says so.
class Handle : public QWidget {
 public:
  Handle() {
    setFixedHeight(30);
    setCursor(Qt::SizeVerCursor);
  }

 protected:
  void mousePressEvent(QMouseEvent *event) override { event->accept(); }
  void mouseMoveEvent(QMouseEvent *event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
};

// Presses at the middle of the widget, travels by `travel` on the screen in a few steps and lets
// go there; the widget keeps the mouse all along, as the pressed widget does, while it may move
// under the pointer.
void drag(QWidget *widget, QPoint travel) {
  const QPoint from = widget->mapToGlobal(widget->rect().center());
  QTest::mousePress(widget, Qt::LeftButton, {}, widget->mapFromGlobal(from));
  for (int step = 1; step <= 4; ++step) QTest::mouseMove(widget, widget->mapFromGlobal(from + travel * step / 4));
  QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->mapFromGlobal(from + travel));
}

class DragScroll : public ::testing::TestWithParam<Qt::LayoutDirection> {
 protected:
  void SetUp() override {
    drag_scroll::install(*qApp);
    page_.setLayoutDirection(GetParam());
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    button_ = new QPushButton(QStringLiteral("open"));
    field_ = new QLineEdit(QStringLiteral("some text to select"));
    handle_ = new Handle;
    // A sideways strip of chips inside the page.
    auto *chips = new QWidget;
    auto *row = new QHBoxLayout(chips);
    chip_ = new QPushButton(QStringLiteral("chip"));
    row->addWidget(chip_);
    row->addSpacing(1500);
    strip_ = new QScrollArea;
    strip_->setWidget(chips);
    strip_->setFixedHeight(70);
    strip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(button_);
    column->addWidget(field_);
    column->addWidget(handle_);
    column->addWidget(strip_);
    column->addSpacing(2000);
    page_.setWidget(content);
    page_.resize(400, 300);
    page_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page_));
    page_.verticalScrollBar()->setValue(50);
  }
  int pageOffset() const { return page_.verticalScrollBar()->value(); }

  QScrollArea page_;
  QPushButton *button_ = nullptr;
  QLineEdit *field_ = nullptr;
  QWidget *handle_ = nullptr;
  QScrollArea *strip_ = nullptr;
  QPushButton *chip_ = nullptr;
};

TEST_P(DragScroll, ADragMovesThePageWithThePointerAndIsNoClick) {
  QSignalSpy clicked(button_, &QPushButton::clicked);
  const QPoint before = button_->mapToGlobal(QPoint());
  drag(button_, {0, -120});
  EXPECT_EQ(pageOffset(), 170) << "the content went up with the pointer";
  EXPECT_EQ(button_->mapToGlobal(QPoint()), before + QPoint(0, -120));
  EXPECT_EQ(clicked.count(), 0);
  EXPECT_FALSE(button_->isDown());

  drag(button_, {0, 80});
  EXPECT_EQ(pageOffset(), 90);

  QTest::mouseClick(button_, Qt::LeftButton, {}, button_->rect().center());
  EXPECT_EQ(clicked.count(), 1) << "a press that does not travel stays a click";
  EXPECT_EQ(pageOffset(), 90);
}

TEST_P(DragScroll, ASidewaysDragMovesTheStripUnderIt) {
  QSignalSpy clicked(chip_, &QPushButton::clicked);
  const QPoint before = chip_->mapToGlobal(QPoint());
  // Towards the row's far end: the chips come along with the pointer.
  const int way = GetParam() == Qt::RightToLeft ? 150 : -150;
  drag(chip_, {way, 0});
  EXPECT_EQ(chip_->mapToGlobal(QPoint()), before + QPoint(way, 0));
  EXPECT_EQ(pageOffset(), 50) << "the page stays where it was";
  EXPECT_EQ(clicked.count(), 0);
}

TEST_P(DragScroll, WhatDragsByItselfKeepsItsDrags) {
  for (QWidget *own : {static_cast<QWidget *>(field_), handle_}) {
    drag(own, {0, -120});
    EXPECT_EQ(pageOffset(), 50) << own->metaObject()->className();
  }
  // A strip that cannot scroll up and down hands such a drag to the page around it.
  drag(chip_, {0, -60});
  EXPECT_EQ(pageOffset(), 110);
}

TEST_P(DragScroll, PullingAListDownPastItsTopFetchesItAgain) {
  int pulls = 0;
  drag_scroll::setPullAction(&page_, [&] { ++pulls; });
  // Not at the top: the drag only scrolls back to it.
  drag(button_, {0, 40});
  EXPECT_EQ(pageOffset(), 10);
  EXPECT_EQ(pulls, 0);
  page_.verticalScrollBar()->setValue(0);
  drag(button_, {0, drag_scroll::pullPixels / 2});
  EXPECT_EQ(pulls, 0) << "too short a pull";
  drag(button_, {0, drag_scroll::pullPixels + 20});
  EXPECT_EQ(pulls, 1);
  EXPECT_EQ(pageOffset(), 0);
  // Up is a scroll, never a pull; and a list without the action is never pulled.
  drag(button_, {0, -(drag_scroll::pullPixels + 20)});
  EXPECT_EQ(pulls, 1);
  QScrollArea other;
  other.setWidget(new QWidget);
  drag_scroll::setPullAction(&other, [&] { pulls += 10; });
  page_.verticalScrollBar()->setValue(0);
  drag(button_, {0, drag_scroll::pullPixels + 20});
  EXPECT_EQ(pulls, 2);
}

INSTANTIATE_TEST_SUITE_P(BothDirections, DragScroll, ::testing::Values(Qt::LeftToRight, Qt::RightToLeft));

}  // namespace
