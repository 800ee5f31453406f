#include "library_screens/library_app_bar.h"

#include "platform/ui/page_app_bar.h"

LibraryAppBar libraryAppBar(const QString &title, QWidget *parent) {
  // The bar's text buttons are white on it by the kit's rules.
  auto *bar = new PageAppBar(title, parent);
  return {bar, bar->row()};
}
