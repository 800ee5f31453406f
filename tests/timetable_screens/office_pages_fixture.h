// What the fee ledger and message centre tests share: a fresh platform with a fixed day, the
// ledger seeded as stored text, a page shown in a window of its own, and the look-ups of its
// parts, dialogs and snack bars.
#pragma once
#include <gtest/gtest.h>

#include <QDialog>
#include <QList>
#include <QUrl>
#include <memory>

#include "platform/core/url_launcher.h"
#include "support/fake_devices.h"
#include "support/fake_printing.h"
#include "support/test_root.h"
#include "support/waits.h"
#include "teacher_groups/teacher_group.h"

inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

// A launcher that opens nothing (no WhatsApp on the machine) and keeps what it was asked.
class RefusingUrlLauncher : public UrlLauncher {
 public:
  bool open(const QUrl &url) override {
    asked.append(url);
    return false;
  }
  QList<QUrl> asked;
};

GroupStudent officeStudent(const QString &id, const QString &name, const QString &feeStatus = {},
                           const QString &phone = {});
TeacherGroup officeGroup(const QString &id, const QString &name, double fee, const QList<GroupStudent> &students);

class OfficePageTest : public PlatformTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the groups as the ledger's stored text, with extra raw entries (unreadable ones) after them.
  static void seed(const QList<TeacherGroup> &groups, const QStringList &rawEntries = {});
  static QList<TeacherGroup> stored();
  static QStringList keptAside();

  // Shows the page in the window and waits until its first load is done.
  template <typename Page>
  Page *show(Page *page) {
    page->setParent(window_.get());
    window_->layout()->addWidget(page);
    window_->show();
    settleUi();
    return page;
  }

  template <typename T = QWidget>
  QList<T *> visible(const QString &objectName) const {
    settleUi();
    QList<T *> found;
    for (T *widget : window_->findChildren<T *>(objectName))
      if (widget->isVisibleTo(window_.get())) found.append(widget);
    return found;
  }
  template <typename T = QWidget>
  T *one(const QString &objectName) const {
    const QList<T *> found = visible<T>(objectName);
    return found.isEmpty() ? nullptr : found.first();
  }
  QString text(const QString &objectName) const;
  void click(const QString &objectName, int index = 0);
  // The dialog with this object name once it is shown.
  QDialog *openDialog(const QString &objectName) const;
  static QString lastSnack();

  std::shared_ptr<FakePrinting> printing_ = std::make_shared<FakePrinting>();
  std::shared_ptr<RecordingUrlLauncher> launcher_ = std::make_shared<RecordingUrlLauncher>();
  std::unique_ptr<QWidget> window_;
};
