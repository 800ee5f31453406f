// The keyboard reaches and presses every kit piece that takes a click: Tab walks them in reading
// order with the focus ring round the one it is on, Enter and Space press it, a form's fields
// send Enter to the form's own button, and a content "&" on a button or a tab is drawn as written.
#include <gtest/gtest.h>

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "platform/ui/app_theme.h"
#include "platform/ui/card_button.h"
#include "platform/ui/focus_ring.h"
#include "platform/ui/icons.h"
#include "platform/ui/keyboard_press.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/style_role.h"
#include "platform/ui/tappable_card.h"
#include "support/test_root.h"
#include "support/waits.h"

namespace {

class KeyboardTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    AppTheme::apply(*qApp, false);
    window_ = std::make_unique<QWidget>();
    window_->resize(900, 300);
  }

  void showWindow() {
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }

  // Tab from whatever has the focus.
  static void tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

  std::unique_ptr<QWidget> window_;
};

TEST_F(KeyboardTest, TabWalksThePiecesInReadingOrderAndEnterOrSpacePressesEach) {
  auto *row = new QHBoxLayout(window_.get());
  QMap<QString, int> presses;
  const auto count = [&presses](const QString &name) { return [&presses, name] { ++presses[name]; }; };

  auto *card = new CardButton(CardButton::Rows::stacked, window_.get());
  card->setObjectName(QStringLiteral("card"));
  card->content()->addWidget(new QLabel(QStringLiteral(u"حساب طالب"), card));
  card->passPressesToCard();
  QObject::connect(card, &QPushButton::clicked, count(QStringLiteral("card")));
  auto *icon = new QToolButton(window_.get());
  icon->setObjectName(QStringLiteral("icon"));
  icon->setIcon(Icons::icon(QStringLiteral("refresh"), Qt::black));
  icon->setToolTip(QStringLiteral(u"إعادة"));
  QObject::connect(icon, &QToolButton::clicked, count(QStringLiteral("icon")));
  auto *chip = new QPushButton(QStringLiteral(u"الكل"), window_.get());
  chip->setObjectName(QStringLiteral("chip"));
  chip->setCheckable(true);
  setStyleRole(chip, StyleRole::chip);
  QObject::connect(chip, &QPushButton::clicked, count(QStringLiteral("chip")));
  auto *tile = new TappableCard(count(QStringLiteral("tile")), window_.get());
  tile->setObjectName(QStringLiteral("tile"));
  tile->setMinimumSize(120, 60);
  for (QWidget *piece : std::initializer_list<QWidget *>{card, icon, chip, tile}) row->addWidget(piece);
  showWindow();

  card->setFocus(Qt::OtherFocusReason);
  QStringList walked;
  for (int i = 0; i < 4; ++i) {
    QWidget *on = QApplication::focusWidget();
    ASSERT_NE(on, nullptr);
    walked << on->objectName();
    // Reading order: in a right-to-left row each piece lies left of the one before it.
    if (i > 0) EXPECT_LT(on->x(), window_->findChild<QWidget *>(walked.at(i - 1))->x());
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
      const int before = presses.value(on->objectName());
      QTest::keyClick(on, key);
      EXPECT_TRUE(eventually([&] { return presses.value(on->objectName()) == before + 1; }))
          << on->objectName().toStdString() << " not pressed by key " << key;
    }
    // The ring goes round the piece the keyboard is on.
    QWidget *ring = focus_ring::shown();
    ASSERT_NE(ring, nullptr) << on->objectName().toStdString();
    EXPECT_TRUE(QRect(ring->mapTo(window_.get(), QPoint()), ring->size())
                    .contains(QRect(on->mapTo(window_.get(), QPoint()), on->size())));
    tab();
  }
  EXPECT_EQ(walked, (QStringList{"card", "icon", "chip", "tile"}));
  EXPECT_EQ(QApplication::focusWidget(), card) << "the walk comes round";

  // A click puts the keyboard's ring away until the keyboard is used again.
  QTest::mouseClick(chip, Qt::LeftButton);
  EXPECT_EQ(focus_ring::shown(), nullptr);
  tab();
  EXPECT_NE(focus_ring::shown(), nullptr);
}

// Enter in a field of a form presses that form's button, once, and never the first button the
// form happens to hold (in a dialog Qt would press "إلغاء", the first of its buttons).
TEST_F(KeyboardTest, EnterInAFieldPressesItsFormsOwnButtonOnce) {
  for (const bool inDialog : {false, true}) {
    SCOPED_TRACE(inDialog ? "dialog" : "sheet");
    QDialog dialog;
    QWidget sheet;
    QWidget *form = inDialog ? static_cast<QWidget *>(&dialog) : &sheet;
    auto *column = new QVBoxLayout(form);
    auto *email = new QLineEdit(form);
    auto *password = new QLineEdit(form);
    password->setEchoMode(QLineEdit::Password);
    auto *cancel = new QPushButton(QStringLiteral(u"إلغاء"), form);
    auto *enter = new QPushButton(QStringLiteral(u"دخول"), form);
    for (QWidget *w : std::initializer_list<QWidget *>{email, password, cancel, enter}) column->addWidget(w);
    int cancels = 0, enters = 0;
    QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancels; });
    QObject::connect(enter, &QPushButton::clicked, [&] { ++enters; });
    keyboard_press::enterPresses(enter, {email, password});
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    password->setFocus();
    QTest::keyClicks(password, QStringLiteral("secret1"));
    QTest::keyClick(password, Qt::Key_Return);
    settleUi();
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(cancels, 0);
    enter->setEnabled(false);
    QTest::keyClick(email, Qt::Key_Enter);
    settleUi();
    EXPECT_EQ(enters, 1) << "a button that cannot be pressed is not";
  }
}

// A button's, a tab's "&" that no letter follows is the text's own: drawn as written, as a doubled
// "&" is, not taken for the mark of a shortcut.
TEST_F(KeyboardTest, AContentAmpersandIsDrawnAsWritten) {
  const auto drawn = [](QWidget *w) {
    w->resize(w->sizeHint() + QSize(40, 0));
    return w->grab().toImage();
  };
  QPushButton content(QStringLiteral("(Review & Novel Synthesis)"));
  QPushButton doubled(QStringLiteral("(Review && Novel Synthesis)"));
  QPushButton without(QStringLiteral("(Review  Novel Synthesis)"));
  const QSize size = doubled.sizeHint() + QSize(40, 0);
  for (QPushButton *b : {&content, &doubled, &without}) b->setFixedSize(size);
  EXPECT_EQ(drawn(&content), drawn(&doubled));
  EXPECT_NE(drawn(&content), drawn(&without));

  QTabBar tabs, doubledTabs;
  tabs.addTab(QStringLiteral("MRQ & MCQ"));
  doubledTabs.addTab(QStringLiteral("MRQ && MCQ"));
  tabs.setFixedSize(doubledTabs.sizeHint());
  doubledTabs.setFixedSize(doubledTabs.sizeHint());
  EXPECT_EQ(tabs.grab().toImage(), doubledTabs.grab().toImage());
}

TEST_F(KeyboardTest, TheFocusRingStandsOutInBothModes) {
  for (const bool dark : {false, true}) {
    const ThemeColors c = AppTheme::colors(dark);
    for (const QColor &ground : {c.surface, c.background})
      EXPECT_GE(contrastRatio(c.focus, ground), kEdgeContrast) << (dark ? "dark" : "light");
  }
}

}  // namespace
