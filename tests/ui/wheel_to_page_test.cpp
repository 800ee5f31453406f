// The wheel over a scrolling page scrolls the page: drop-downs and number boxes it passes under
// the pointer keep their values.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "platform/ui/wheel_to_page.h"

namespace {

// Turns the wheel one notch down over the box; whether the box kept the wheel.
bool turnWheelOver(QWidget *box) {
  const QPointF at(box->width() / 2.0, box->height() / 2.0);
  QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(box, &wheel);
  return wheel.isAccepted();
}

class WheelToPage : public ::testing::Test {
 protected:
  void SetUp() override {
    wheel_to_page::install(*qApp);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    inPage_ = new QComboBox;
    inPage_->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    number_ = new QSpinBox;
    number_->setValue(5);
    column->addWidget(inPage_);
    column->addWidget(number_);
    column->addSpacing(2000);
    page_.setWidget(content);
    page_.resize(300, 300);
    alone_.addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    alone_.show();
    page_.show();
    QApplication::setActiveWindow(&page_);  // a box's focus counts in the active window
  }
  QScrollArea page_;
  QComboBox alone_;
  QComboBox *inPage_ = nullptr;
  QSpinBox *number_ = nullptr;
};

TEST_F(WheelToPage, BoxesInAPageLeaveTheWheelToItAndBoxesAloneKeepIt) {
  for (QWidget *box :
       {static_cast<QWidget *>(inPage_), static_cast<QWidget *>(number_), static_cast<QWidget *>(&alone_)})
    EXPECT_EQ(box->focusPolicy(), Qt::StrongFocus) << "the wheel gives no focus";

  EXPECT_FALSE(turnWheelOver(inPage_)) << "handed on to the page";
  EXPECT_EQ(inPage_->currentIndex(), 0);
  inPage_->setFocus();  // as after a choice from its list
  EXPECT_FALSE(turnWheelOver(inPage_));
  EXPECT_EQ(inPage_->currentIndex(), 0);

  EXPECT_FALSE(turnWheelOver(number_));
  EXPECT_EQ(number_->value(), 5);
  number_->setFocus();  // the user works in the box
  turnWheelOver(number_);
  EXPECT_EQ(number_->value(), 4);

  EXPECT_TRUE(turnWheelOver(&alone_)) << "no page to scroll: Qt's own behaviour";
  EXPECT_EQ(alone_.currentIndex(), 1);
}

}  // namespace
