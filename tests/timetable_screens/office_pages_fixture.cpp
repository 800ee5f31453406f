#include "office_pages_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "platform/core/clipboard.h"
#include "platform/core/clock.h"
#include "platform/core/json.h"
#include "platform/core/platform_services.h"
#include "platform/core/preferences.h"
#include "platform/ui/snack_bar.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_groups/teacher_groups_service.h"

GroupStudent officeStudent(const QString &id, const QString &name, const QString &feeStatus, const QString &phone) {
  GroupStudent s;
  s.id = id;
  s.name = name;
  s.feeStatus = feeStatus;
  s.parentPhone = phone;
  return s;
}

TeacherGroup officeGroup(const QString &id, const QString &name, double fee, const QList<GroupStudent> &students) {
  TeacherGroup g;
  g.id = id;
  g.name = name;
  g.monthlyFee = fee;
  g.students = students;
  return g;
}

void OfficePageTest::SetUp() {
  TeacherGroupsService::resetForTesting();
  SnackBar::resetForTesting();
  Clipboard::setText(QString());
  TeacherAuthService::currentProfileNotifier().set(std::nullopt);
  Clock::setFixedNowForTesting(QDateTime(QDate(2026, 3, 7), QTime(10, 0)));
  Platform::install({.printing = printing_, .urlLauncher = launcher_});
  window_ = std::make_unique<QWidget>();
  window_->resize(1000, 800);
  new QVBoxLayout(window_.get());
  SnackBar::setHost(window_.get());
}

void OfficePageTest::TearDown() {
  TeacherAuthService::currentProfileNotifier().set(std::nullopt);
  window_.reset();
  settleUi();
}

void OfficePageTest::seed(const QList<TeacherGroup> &groups, const QStringList &rawEntries) {
  QStringList entries;
  for (const TeacherGroup &g : groups) entries << json::dumpText(g.toJson());
  entries << rawEntries;
  Preferences::setString(TeacherGroupsService::ledgerKey,
                         QStringLiteral("[") + entries.join(QLatin1Char(',')) + QStringLiteral("]"));
}

QList<TeacherGroup> OfficePageTest::stored() { return TeacherGroupsService::readLedger().groups; }

QStringList OfficePageTest::keptAside() {
  return Preferences::getStringList(TeacherGroupsService::keptAsideKey).value_or(QStringList());
}

QString OfficePageTest::text(const QString &objectName) const {
  auto *label = one<QLabel>(objectName);
  return label ? label->text() : QString();
}

void OfficePageTest::click(const QString &objectName, int index) {
  const QList<QAbstractButton *> buttons = visible<QAbstractButton>(objectName);
  ASSERT_GT(buttons.size(), index) << "no button " << objectName.toStdString();
  buttons[index]->click();
  settleUi();
}

QDialog *OfficePageTest::openDialog(const QString &objectName) const {
  QDialog *dialog = nullptr;
  EXPECT_TRUE(eventually([&] {
    dialog = window_->findChild<QDialog *>(objectName);
    return dialog && dialog->isVisible();
  })) << "no dialog "
      << objectName.toStdString();
  return dialog;
}

QString OfficePageTest::lastSnack() {
  const auto shown = SnackBar::lastShown();
  return shown ? shown->text : QString();
}
