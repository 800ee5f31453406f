#include <gtest/gtest.h>

#include "support/qt_events.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "platform/ui/navigator.h"
#include "support/coro.h"

namespace {}  // namespace

TEST(Navigator, PushAndPopKeepDepthCurrentAndCanGoBackInStep) {
  Navigator nav;
  QList<bool> backStates;
  nav.canGoBack.listen(&nav, [&](bool v) { backStates << v; });
  auto *home = new QWidget;
  auto *detail = new QWidget;
  nav.push(home);
  EXPECT_EQ(nav.depth(), 1);
  EXPECT_FALSE(nav.canGoBack.value());
  nav.push(detail);
  EXPECT_EQ(nav.current(), detail);
  EXPECT_TRUE(nav.canGoBack.value());

  QPointer<QWidget> popped = detail;
  EXPECT_TRUE(nav.pop());
  EXPECT_EQ(nav.current(), home);
  EXPECT_EQ(nav.depth(), 1);
  EXPECT_FALSE(nav.pop()) << "the root page stays";
  EXPECT_EQ(nav.current(), home);
  flushDeletes();
  EXPECT_TRUE(popped.isNull());
  EXPECT_EQ(backStates, (QList<bool>{true, false}));
}

TEST(Navigator, PopToRootAndReplaceRootDeleteTheDroppedPages) {
  Navigator nav;
  auto *home = new QWidget;
  QPointer<QWidget> a = new QWidget, b = new QWidget;
  nav.push(home);
  nav.push(a);
  nav.push(b);
  nav.popToRoot();
  EXPECT_EQ(nav.depth(), 1);
  EXPECT_EQ(nav.current(), home);
  EXPECT_FALSE(nav.canGoBack.value());

  QPointer<QWidget> oldHome = home;
  nav.push(new QWidget);
  auto *shell = new QWidget;
  nav.replaceRoot(shell);
  EXPECT_EQ(nav.depth(), 1);
  EXPECT_EQ(nav.current(), shell);
  EXPECT_FALSE(nav.canGoBack.value());
  flushDeletes();
  EXPECT_TRUE(a.isNull());
  EXPECT_TRUE(b.isNull());
  EXPECT_TRUE(oldHome.isNull());
}

TEST(Navigator, APageCanPopItselfFromItsOwnButton) {
  Navigator nav;
  nav.push(new QWidget);
  auto *page = new QPushButton(QStringLiteral(u"رجوع"));
  QObject::connect(page, &QPushButton::clicked, &nav, [&nav] { nav.pop(); });
  nav.push(page);
  QTest::mouseClick(page, Qt::LeftButton);
  EXPECT_EQ(nav.depth(), 1);
  flushDeletes();
}

TEST(Navigator, RootAccessorForgetsADestroyedNavigator) {
  {
    Navigator nav;
    Navigator::setRoot(&nav);
    EXPECT_EQ(Navigator::root(), &nav);
  }
  EXPECT_EQ(Navigator::root(), nullptr);
}

// A page with work to lose is left only when its check agrees; a page without one, and the
// root, behave as before.
TEST(Navigator, TheWayBackAsksAPageThatHoldsWork) {
  Navigator nav;
  nav.push(new QWidget);
  auto *draft = new QWidget;
  nav.push(draft);
  int asked = 0;
  bool leave = false;
  Navigator::setLeaveCheck(draft, [&]() -> QCoro::Task<bool> {
    ++asked;
    co_return leave;
  });
  EXPECT_FALSE(runTask(nav.popAsking()));
  EXPECT_EQ(nav.current(), draft);
  leave = true;
  EXPECT_TRUE(runTask(nav.popAsking()));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(nav.depth(), 1);
  EXPECT_FALSE(runTask(nav.popAsking())) << "the root page stays";

  auto *plain = new QWidget;
  nav.push(plain);
  Navigator::setLeaveCheck(plain, [&]() -> QCoro::Task<bool> { co_return false; });
  Navigator::setLeaveCheck(plain, {});  // taken back
  EXPECT_TRUE(runTask(nav.popAsking()));
}
