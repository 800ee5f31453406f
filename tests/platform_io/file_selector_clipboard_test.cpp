#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include "platform/core/clipboard.h"
#include "platform/core/file_selector.h"
#include "support/coro.h"
#include "support/waits.h"

namespace {

QFileDialog *openDialog() {
  QFileDialog *found = nullptr;
  (void)eventually([&] {
    for (QWidget *widget : QApplication::topLevelWidgets()) {
      if (auto *dialog = qobject_cast<QFileDialog *>(widget); dialog && dialog->isVisible()) found = dialog;
    }
    return found != nullptr;
  });
  return found;
}

TEST(FileSelector, ReturnsTheChosenFileOrNothingWhenCancelled) {
  QTemporaryDir folder;
  const QString chosen = folder.path() + "/exam.pdf";
  QFile(chosen).open(QIODevice::WriteOnly);
  const auto selector = createQtFileSelector();
  const QList<FileFilter> filters = {{"PDF", {"*.pdf"}}, {"Images", {"*.png", "*.jpg"}}};

  auto picked = selector->openFile("Open", filters, folder.path());
  QFileDialog *dialog = openDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->nameFilters(), QStringList({"PDF (*.pdf)", "Images (*.png *.jpg)"}));
  EXPECT_EQ(fileDialogFilter({QStringLiteral(u"الصور"), {"*.png", "*.jpg"}}),
            QStringLiteral(u"الصور\u200E (*.png *.jpg)"))
      << "an Arabic name is kept apart from the patterns after it";
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
  dialog->selectFile(chosen);
  // From inside the event loop, as a click on Open is: the dialog's own tidying-up then runs
  // before the waiting task resumes, and must not leave it waiting.
  QTimer::singleShot(0, dialog, [dialog] { static_cast<QDialog *>(dialog)->accept(); });
  EXPECT_EQ(runTask(std::move(picked)), std::optional(chosen));

  // In the Arabic app the name field, where a path may be typed, still reads left to right.
  QApplication::setLayoutDirection(Qt::RightToLeft);
  auto cancelled = selector->saveFile("Save", folder.path() + "/out.pdf", filters);
  dialog = openDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
  auto *nameField = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
  ASSERT_TRUE(nameField);
  EXPECT_EQ(nameField->layoutDirection(), Qt::LeftToRight);
  QApplication::setLayoutDirection(Qt::LeftToRight);
  dialog->reject();
  EXPECT_EQ(runTask(std::move(cancelled)), std::nullopt);

  // A dialog that goes with the window it belongs to answers nothing, and never hangs.
  auto gone = selector->openFile("Open", filters, folder.path());
  dialog = openDialog();
  ASSERT_TRUE(dialog);
  delete dialog;
  EXPECT_EQ(runTask(std::move(gone)), std::nullopt);
}

TEST(Clipboard, KeepsTextAsGiven) {
  const QString text = QStringLiteral(u"رمز الدخول: AB12\nسطر ثانٍ");
  Clipboard::setText(text);
  EXPECT_EQ(Clipboard::text(), text);
}

}  // namespace
