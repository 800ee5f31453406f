/*
 * Checks dialogs opened through DialogHelper, the prompts of their text boxes and the frame drawn
 * around them. ask, run and confirm show the dialog and return a task; a test then clicks, presses
 * Escape or deletes the dialog, waits with settles and reads the answer with runTask. The prompt
 * tests compare box widths with prompt_fit::placeholderWidth, and the frame test looks at geometry
 * and grabbed pixels. prompt_fit::install and AppTheme::apply act on the whole application, so
 * their effect outlasts the test that calls them.
 */
#include <gtest/gtest.h>

#include "support/qt_events.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/app_theme.h"
#include "platform/ui/dialog_frame.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/prompt_fit.h"
#include "support/coro.h"
#include "support/waits.h"
#include "platform/ui/style_role.h"

namespace {
// A dialog with a button that finishes it with its own text.
QDialog *pickerDialog(QWidget *parent, QPushButton **button) {
  // Owned by the parent until it is closed; ask then deletes it, which the test follows through a
  // QPointer.
  auto *dialog = new QDialog(parent);
  auto *layout = new QVBoxLayout(dialog);
  *button = new QPushButton(QStringLiteral(u"الصف الرابع"), dialog);
  layout->addWidget(*button);
  // The button is captured by value, since the parameter is gone by the time of the click. Its
  // text is read at that moment and becomes the result.
  QObject::connect(*button, &QPushButton::clicked, *button, [b = *button] { DialogHelper::finish(b, b->text()); });
  return dialog;
}

// Looks only in the first visible dialog, as a closed one may still hang under the parent until it
// is deleted. Null when no dialog is visible or the visible one has no button of that name.
QPushButton *buttonNamed(QWidget *parent, const char *name) {
  for (QDialog *dialog : parent->findChildren<QDialog *>()) {
    if (dialog->isVisible()) return dialog->findChild<QPushButton *>(QString::fromLatin1(name));
  }
  return nullptr;
}

}  // namespace

TEST(DialogHelper, AskResolvesWithTheValueOrEmptyWhenRejected) {
  QWidget window;
  QPushButton *button = nullptr;
  QPointer<QDialog> dialog = pickerDialog(&window, &button);
  auto chosen = DialogHelper::ask<QString>(dialog);
  // Visible before the task is awaited: ask opens the dialog at once.
  EXPECT_TRUE(dialog->isVisible());
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_TRUE(settles(chosen));
  EXPECT_EQ(runTask(std::move(chosen)), std::optional<QString>(QStringLiteral(u"الصف الرابع")));
  // The dialog is deleted through the event queue, so the pending deletes are run before the
  // pointer is checked.
  flushDeletes();
  EXPECT_TRUE(dialog.isNull()) << "the dialog is deleted after closing";

  // The second round uses a new dialog, as the first is gone, and the same QPointer now tracks it.
  dialog = pickerDialog(&window, &button);
  auto rejected = DialogHelper::ask<QString>(dialog);
  QTest::keyClick(dialog, Qt::Key_Escape);
  ASSERT_TRUE(settles(rejected));
  EXPECT_EQ(runTask(std::move(rejected)), std::nullopt);
}

TEST(DialogHelper, RunGivesTheResultCodeAndRejectedForADestroyedDialog) {
  QWidget window;
  auto *accepted = new QDialog(&window);
  auto task = DialogHelper::run(accepted);
  accepted->accept();
  ASSERT_TRUE(settles(task));
  EXPECT_EQ(runTask(std::move(task)), QDialog::Accepted);

  auto *destroyed = new QDialog(&window);
  auto pending = DialogHelper::run(destroyed);
  // Deleted while the task waits, with neither accept nor reject called: the task must still end,
  // and the answer counts as Rejected.
  delete destroyed;
  ASSERT_TRUE(settles(pending));
  EXPECT_EQ(runTask(std::move(pending)), QDialog::Rejected);
}

TEST(DialogHelper, ConfirmIsTrueOnlyForTheConfirmButton) {
  struct Case {
    const char *button;  // null: the dialog is closed by Esc
    bool expected;
  };
  // Cancel and Escape both mean no, so a caller need not tell a refusal from a closed dialog.
  for (const Case &c : {Case{"confirmButton", true}, Case{"cancelButton", false}, Case{nullptr, false}}) {
    QWidget window;
    auto answer = DialogHelper::confirm(&window, QStringLiteral(u"تسجيل الخروج"),
                                        QStringLiteral(u"هل تريد تسجيل الخروج؟"), QStringLiteral(u"خروج"), true);
    QPushButton *yes = buttonNamed(&window, "confirmButton");
    ASSERT_NE(yes, nullptr);
    EXPECT_TRUE(hasStyleRole(yes, StyleRole::danger));
    EXPECT_EQ(buttonNamed(&window, "cancelButton")->text(), QStringLiteral(u"إلغاء"));
    // The title heads the dialog itself, not only the desktop's bar, which cuts a long one.
    auto *title = yes->window()->findChild<QLabel *>(QStringLiteral("dialogTitle"));
    // Stops here if the label is missing, as its text is read next.
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral(u"تسجيل الخروج"));
    if (c.button) {
      QTest::mouseClick(buttonNamed(&window, c.button), Qt::LeftButton);
    } else {
      // Sent to the dialog itself, which the button gives through window(), so no button has to
      // take the key.
      QTest::keyClick(yes->window(), Qt::Key_Escape);
    }
    ASSERT_TRUE(settles(answer));
    EXPECT_EQ(runTask(std::move(answer)), c.expected) << (c.button ? c.button : "Esc");
  }
}

TEST(DialogHelper, ADialogOpensWideEnoughForItsPrompts) {
  QWidget window;
  window.setLayoutDirection(Qt::RightToLeft);
  auto *dialog = new QDialog(&window);
  auto *layout = new QVBoxLayout(dialog);
  auto *reference = new QLineEdit(dialog);
  reference->setPlaceholderText(QStringLiteral(u"رقم عملية التحويل المرجعي (اختياري)"));
  layout->addWidget(reference);
  layout->addWidget(new QPushButton(QStringLiteral(u"تأكيد"), dialog));
  // Makes sure the case is a real one: if the box's own size hint already held the prompt, the
  // widening below would prove nothing.
  ASSERT_LT(reference->sizeHint().width(), prompt_fit::placeholderWidth(reference)) << "Qt alone would cut it";
  auto asked = DialogHelper::ask<QString>(dialog);
  ASSERT_TRUE(dialog->isVisible());
  EXPECT_GE(reference->width(), prompt_fit::placeholderWidth(reference));
  EXPECT_TRUE(reference->toolTip().isEmpty()) << "a prompt shown whole needs no tooltip";
  // The task is still open after the checks, so the dialog is closed to let it end.
  dialog->reject();
  ASSERT_TRUE(settles(asked));
}

TEST(DialogHelper, ABoxTooNarrowForItsPromptShowsItAsItsTooltip) {
  // Installed before the boxes are made, so their prompts, sizes and showing are all seen by it.
  prompt_fit::install(*qApp);
  QWidget window;
  auto *box = new QLineEdit(&window);
  box->setPlaceholderText(QStringLiteral(u"ابحث باسم الطالب أو رقم ولي الأمر أو كود القيد"));
  // 80 pixels are far too few for this long prompt, so the tooltip has to take over.
  box->setGeometry(0, 0, 80, 30);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(box->toolTip(), box->placeholderText());
  // Wider than the prompt by 10 pixels: the tooltip must go again, which shows that it follows
  // each resize and is not set once.
  box->resize(prompt_fit::placeholderWidth(box) + 10, 30);
  EXPECT_TRUE(box->toolTip().isEmpty()) << "the prompt fits again";
  auto *told = new QLineEdit(&window);
  // Set before the prompt and the narrow size, so the box already has a tooltip when its prompt
  // turns out to be cut.
  told->setToolTip(QStringLiteral(u"رقم الهاتف"));
  told->setPlaceholderText(box->placeholderText());
  told->setGeometry(0, 40, 80, 30);
  // A child added to a window already on screen stays hidden until it is shown.
  told->show();
  EXPECT_EQ(told->toolTip(), QStringLiteral(u"رقم الهاتف")) << "a tooltip the screen set stays";
}

// Every dialog in the kit's frame: the surface for its ground, an edge around it, the whole area
// of the screens dimmed behind it while it is open (a screen's bottom bar too, the window's title
// bar not), and never taller than the window.
TEST(DialogFrame, ADialogHasItsGroundAndEdgeDimsTheScreensAndStaysWithinTheWindow) {
  // The mode is fixed here because colours are compared below and another test may have left a
  // different one.
  AppTheme::apply(*qApp, false);
  QWidget window;
  window.resize(640, 420);
  auto *column = new QVBoxLayout(&window);
  auto *titleBar = new QWidget(&window);
  titleBar->setFixedHeight(40);
  column->addWidget(titleBar);
  auto *area = new QWidget(&window);
  // Marks the part of the window that is dimmed. The title bar is its sibling and stays outside,
  // the page and the bottom bar are inside.
  OverlayHost::mark(area);
  auto *screen = new QVBoxLayout(area);
  auto *page = new QWidget(area);
  screen->addWidget(page, 1);
  auto *bottomBar = new QWidget(area);
  bottomBar->setFixedHeight(48);
  screen->addWidget(bottomBar);
  column->addWidget(area, 1);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  // The parent is the page, deep inside the area, yet the dim layer is expected on the marked area
  // and not on the page itself.
  auto *dialog = new QDialog(page);
  auto *rows = new QVBoxLayout(dialog);
  QVBoxLayout *body = dialog_frame::addScrollingBody(rows);
  // Forty boxes need far more than the window's 420 pixels, so the body has to scroll for the
  // dialog to fit. The save button goes in the outer layout, outside the scrolling part.
  for (int i = 0; i < 40; ++i) body->addWidget(new QLineEdit(dialog));
  rows->addWidget(new QPushButton(QStringLiteral(u"حفظ"), dialog));
  auto asked = DialogHelper::run(dialog);
  ASSERT_TRUE(eventually([&] { return dialog->isVisible(); }));
  EXPECT_LE(dialog->height(), window.height());
  // Sampled in the middle and 2 pixels above the bottom, in the margin below the button and clear
  // of the edge line.
  EXPECT_EQ(dialog->grab().toImage().pixelColor(dialog->width() / 2, dialog->height() - 2), AppTheme::current().surface)
      << "an opaque ground of its own";
  auto *edge = dialog->findChild<QWidget *>(QStringLiteral("dialogEdge"));
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(edge->geometry(), dialog->rect());
  auto *shade = window.findChild<QWidget *>(QStringLiteral("dimLayer"));
  ASSERT_NE(shade, nullptr);
  EXPECT_TRUE(shade->isVisible());
  EXPECT_EQ(shade->parentWidget(), area);
  EXPECT_EQ(shade->geometry(), area->rect()) << "the page and its bottom bar";
  const QImage shown = window.grab().toImage();
  EXPECT_NE(shown.pixelColor(bottomBar->geometry().center()), window.palette().window().color());
  EXPECT_EQ(shown.pixelColor(titleBar->geometry().center()), window.palette().window().color());

  QTest::keyClick(dialog, Qt::Key_Escape);
  ASSERT_TRUE(settles(asked));
  // Besides checking that the dimming ends, this wait ensures that the layer found in the next
  // part belongs to the popup and is not left over.
  EXPECT_TRUE(eventually([&] { return window.findChild<QWidget *>(QStringLiteral("dimLayer")) == nullptr; }));

  // A popup dialog (closed by a click beside it) holds the screens as a modal one does.
  auto *popup = new QDialog(page, Qt::Popup);
  popup->setAttribute(Qt::WA_DeleteOnClose);
  popup->resize(200, 120);
  // Shown directly and not through DialogHelper, so the dimming must come from the dialog being
  // shown, whoever opens it.
  popup->show();
  ASSERT_TRUE(eventually([&] { return window.findChild<QWidget *>(QStringLiteral("dimLayer")) != nullptr; }));
  EXPECT_EQ(window.findChild<QWidget *>(QStringLiteral("dimLayer"))->parentWidget(), area);
  popup->close();
  // The popup was never run through a task, so its closing is seen only by the layer going away.
  EXPECT_TRUE(eventually([&] { return window.findChild<QWidget *>(QStringLiteral("dimLayer")) == nullptr; }));
}
