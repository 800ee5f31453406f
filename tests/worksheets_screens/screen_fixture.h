// What the worksheet screen tests share: a fresh root with the shipped content, a print and
// share service that records, and the steps of filling in a worksheet form.
#pragma once
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "platform/core/platform_services.h"
#include "platform/core/workspace_files.h"
#include "platform/ui/snack_bar.h"
#include "support/fake_printing.h"
#include "support/test_root.h"
#include "support/waits.h"
#include "teacher_accounts/teacher_auth_service.h"

// Readable failure messages for texts.
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

class WorksheetScreenTest : public PlatformTest {
 protected:
  void SetUp() override {
    SnackBar::resetForTesting();
    TeacherAuthService::currentProfileNotifier().set(std::nullopt);
    Platform::install({.printing = printing_});
    WorkspaceFiles::setDesktopForTesting([](const QUrl &, bool) { return true; });
  }
  void TearDown() override {
    WorkspaceFiles::setDesktopForTesting(nullptr);
    TeacherAuthService::currentProfileNotifier().set(std::nullopt);
  }

  template <typename T>
  static T *child(QWidget *in, const char *name) {
    return in->findChild<T *>(QString::fromLatin1(name));
  }

  // The form a screen opened, once it shows.
  static QDialog *openForm(QWidget *screen) {
    QDialog *form = nullptr;
    EXPECT_TRUE(eventually([&] { return (form = child<QDialog>(screen, "worksheetForm")) && form->isVisible(); }));
    return form;
  }
  static void fill(QDialog *form, const char *field, const QString &text) {
    if (auto *line = child<QLineEdit>(form, field))
      line->setText(text);
    else if (auto *box = child<QPlainTextEdit>(form, field))
      box->setPlainText(text);
    else
      ADD_FAILURE() << "no field " << field;
  }
  static void confirm(QDialog *form) { QTest::mouseClick(child<QPushButton>(form, "formConfirm"), Qt::LeftButton); }

  static QString lastSnack() {
    const auto shown = SnackBar::lastShown();
    return shown ? shown->text : QString();
  }

  std::shared_ptr<FakePrinting> printing_ = std::make_shared<FakePrinting>();
};
