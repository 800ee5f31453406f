/*
 * Builds titled placeholder pages and shows them as root screens or bottom sheets. A page is made
 * first and then handed to the navigator, which takes it over.
 */
#include "shell/screen_stand_in.h"

#include "platform/core/detached_task.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/navigator.h"
#include "shell/placeholder_page.h"

namespace screen_stand_in {
void push(QWidget *screen) {
  Navigator *navigator = Navigator::root();
  if (!navigator) {
    delete screen;
    return;
  }
  screen->setLayoutDirection(Qt::RightToLeft);
  navigator->push(screen);
}

QWidget *page(const QString &title, const QVariantMap &inputs) {
  auto *page = new PlaceholderPage(title);
  page->setLayoutDirection(Qt::RightToLeft);
  // Each input can be read back with property() under its key, so keys should not match a built-in
  // widget property.
  for (auto it = inputs.begin(); it != inputs.end(); ++it) page->setProperty(it.key().toUtf8().constData(), it.value());
  return page;
}

void pushPage(const QString &title, const QVariantMap &inputs) { push(page(title, inputs)); }

void openSheet(QWidget *context, const QString &title) {
  auto *content = new PlaceholderPage(title);
  content->setMinimumHeight(220);
  // Both pointers are passed as parameters because the coroutine outlives the temporary lambda.
  runDetached([](QWidget *context, QWidget *content) -> QCoro::Task<> {
    co_await BottomSheet::show<bool>(context, content);
  }(context, content));
}
}  // namespace screen_stand_in
