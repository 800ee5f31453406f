// What the tests of the groups page's dialogs and sheets share: a shown window to open them
// over, finding the open dialog or sheet and its parts, and small groups to edit.
#pragma once
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "platform/core/clipboard.h"
#include "platform/core/clock.h"
#include "platform/core/config.h"
#include "platform/core/platform_services.h"
#include "platform/ui/content_direction.h"
#include "platform/ui/snack_bar.h"
#include "support/coro.h"
#include "support/fake_devices.h"
#include "support/test_root.h"
#include "support/waits.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_profile.h"
#include "teacher_groups/teacher_group.h"

// Readable failure messages for texts.
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

class SheetsTest : public PlatformTest {
 protected:
  void SetUp() override {
    content_direction::install(*qApp);  // the inputs watched as the app watches them
    Clock::setTimeScaleForTesting(0.01);
    SnackBar::resetForTesting();
    Clipboard::setText(QString());
    TeacherAuthService::currentProfileNotifier().set(std::nullopt);
    window_ = std::make_unique<QWidget>();
    window_->resize(1000, 760);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
  void TearDown() override {
    TeacherAuthService::currentProfileNotifier().set(std::nullopt);
    window_.reset();
    settleUi();
  }

  QWidget *context() const { return window_.get(); }

  // The dialog with this object name once it shows over the window.
  QDialog *openDialog(const char *name) {
    QDialog *dialog = nullptr;
    EXPECT_TRUE(eventually([&] {
      dialog = window_->findChild<QDialog *>(QString::fromLatin1(name));
      return dialog && dialog->isVisible();
    })) << "no dialog "
        << name;
    return dialog;
  }
  // A sheet's content (or any widget) with this object name once it is on the window.
  QWidget *openSheet(const char *name) {
    QWidget *sheet = nullptr;
    EXPECT_TRUE(eventually([&] {
      sheet = window_->findChild<QWidget *>(QString::fromLatin1(name));
      return sheet && sheet->isVisible();
    })) << "no sheet "
        << name;
    settleUi();
    return sheet;
  }

  template <typename T>
  static T *part(QWidget *in, const char *name) {
    T *found = in ? in->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(found, nullptr) << "no part " << name;
    return found;
  }
  static void click(QWidget *in, const char *button) {
    if (auto *target = part<QPushButton>(in, button)) QTest::mouseClick(target, Qt::LeftButton);
  }
  static void type(QWidget *in, const char *field, const QString &text) {
    if (auto *line = in->findChild<QLineEdit *>(QString::fromLatin1(field)))
      line->setText(text);
    else if (auto *box = in->findChild<QPlainTextEdit *>(QString::fromLatin1(field)))
      box->setPlainText(text);
    else
      ADD_FAILURE() << "no field " << field;
  }

  static QString lastSnack() {
    const auto shown = SnackBar::lastShown();
    return shown ? shown->text : QString();
  }

  // A teacher signed in on this device, with the academy's web host set.
  static void signInTeacher(const QString &uid, const QString &appSlug) {
    Config::setForTesting(Json{{"endpoints", {{"webHost", "https://app.tarnavelo.example"}}}});
    TeacherProfile profile;
    profile.uid = uid;
    profile.displayName = QStringLiteral(u"أ. أمل");
    profile.appSlug = appSlug;
    TeacherAuthService::currentProfileNotifier().set(profile);
  }

  static GroupStudent student(const QString &id, const QString &name) {
    GroupStudent s;
    s.id = id;
    s.name = name;
    return s;
  }
  static TeacherGroup group(QList<GroupStudent> students) {
    TeacherGroup g;
    g.id = QStringLiteral("grp_1");
    g.name = QStringLiteral(u"مجموعة السبت");
    g.students = std::move(students);
    return g;
  }
  static QStringList names(const TeacherGroup &g) {
    QStringList list;
    for (const GroupStudent &s : g.students) list << s.name;
    return list;
  }

  std::unique_ptr<QWidget> window_;
};
