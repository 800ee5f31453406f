#include "booking_screens/booking_settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/cloud/cloud_error_text.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/style_role.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "booking_screens/booking_screens_log.h"
#include "teacher_accounts/teacher_app_config_record.h"

namespace booking_settings_dialog {
// What the dialog confirms.
struct BookingSettings {
  TeacherAppConfig config;
  QString slug;
};
}  // namespace booking_settings_dialog

namespace {
using booking_settings_dialog::BookingSettings;
namespace setting = teacher_app_settings;

constexpr int kAnswerHeight = 40;

const QStringList kModes = {QStringLiteral("both"), QStringLiteral("online"), QStringLiteral("in_person")};

QDialog *settingsDialog(QWidget *parent, const TeacherAppConfig &current, const QString &slug) {
  auto *dialog = new QDialog(parent);
  dialog->setObjectName(QStringLiteral("bookingSettingsDialog"));
  dialog->setLayoutDirection(Qt::RightToLeft);
  dialog->setWindowTitle(QStringLiteral(u"إعدادات الحجز"));
  auto *column = new QVBoxLayout(dialog);
  column->addWidget(textLabel(dialog->windowTitle(), TextRole::title, dialog));
  auto *show = new QCheckBox(QStringLiteral(u"إتاحة حجز الحصص الحية معي في صفحة الحجز"), dialog);
  show->setObjectName(QStringLiteral("bookingSettingsShow"));
  show->setChecked(current.storedFlag(setting::showBooking).value_or(false));
  column->addWidget(show);
  column->addWidget(captionLabel(QStringLiteral(u"رابط صفحتك (حروف إنجليزية وأرقام، مثال: mr-ahmed)"), dialog));
  auto *slugField = new QLineEdit(slug, dialog);
  slugField->setObjectName(QStringLiteral("bookingSettingsSlug"));
  slugField->setLayoutDirection(Qt::LeftToRight);
  column->addWidget(slugField);
  column->addWidget(captionLabel(QStringLiteral(u"طريقة التدريس"), dialog));
  auto *mode = new QComboBox(dialog);
  mode->setObjectName(QStringLiteral("bookingSettingsMode"));
  mode->addItems({QStringLiteral(u"أونلاين وحضوري"), QStringLiteral(u"أونلاين"), QStringLiteral(u"حضوري / سنتر")});
  mode->setCurrentIndex(std::max<int>(0, kModes.indexOf(current.storedText(setting::teachingMode))));
  column->addWidget(mode);
  column->addWidget(captionLabel(QStringLiteral(u"سعر الحصة الأونلاين (مثال: 150 ج.م)"), dialog));
  auto *online = new QLineEdit(current.storedText(setting::sessionPriceOnline), dialog);
  online->setObjectName(QStringLiteral("bookingSettingsOnline"));
  column->addWidget(online);
  column->addWidget(captionLabel(QStringLiteral(u"اشتراك المجموعة الشهري (مثال: 300 ج.م)"), dialog));
  auto *monthly = new QLineEdit(current.storedText(setting::monthlyPriceCenter), dialog);
  monthly->setObjectName(QStringLiteral("bookingSettingsMonthly"));
  column->addWidget(monthly);
  column->addWidget(captionLabel(QStringLiteral(u"مواعيدك المعروضة هي مواعيد السنتر في ملفك الشخصي."), dialog, true));
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  // The two answers side by side at one height: the quiet one without a fill, saving in the
  // primary fill every dialog's main answer takes.
  auto *cancel = new QPushButton(QStringLiteral(u"إلغاء"), dialog);
  setStyleRole(cancel, StyleRole::text);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  auto *save = new QPushButton(QStringLiteral(u"حفظ"), dialog);
  save->setObjectName(QStringLiteral("bookingSettingsSave"));
  save->setDefault(true);
  for (QPushButton *answer : {cancel, save}) answer->setFixedHeight(kAnswerHeight);
  QObject::connect(save, &QPushButton::clicked, dialog, [=] {
    TeacherAppConfig config = current;
    config.setFlag(setting::enabled, true);
    config.setFlag(setting::showBooking, show->isChecked());
    config.setText(setting::teachingMode, kModes.value(mode->currentIndex()));
    config.setText(setting::sessionPriceOnline, online->text().trimmed());
    config.setText(setting::monthlyPriceCenter, monthly->text().trimmed());
    DialogHelper::finish<BookingSettings>(dialog, BookingSettings{config, slugField->text()});
  });
  buttons->addWidget(cancel);
  buttons->addWidget(save);
  column->addLayout(buttons);
  dialog->resize(440, dialog->sizeHint().height());
  return dialog;
}
}  // namespace

namespace booking_settings_dialog {

QCoro::Task<bool> edit(QWidget *parent) {
  const auto profile = TeacherAuthService::currentProfileNotifier().value();
  if (!profile) co_return false;
  const TeacherAppConfig current = TeacherAppConfig::ofProfile(profile);
  const QString slug =
      profile->appSlug.isEmpty() ? TeacherAuthService::sanitizeAppSlug(profile->displayName) : profile->appSlug;
  const QPointer<QWidget> host(parent);
  const std::optional<BookingSettings> chosen =
      co_await DialogHelper::ask<BookingSettings>(settingsDialog(parent, current, slug));
  if (!chosen) co_return false;
  std::optional<QString> problem;
  try {
    problem = co_await TeacherAuthService::saveTeacherAppConfig(chosen->config, chosen->slug);
  } catch (...) {
    // Any failure is told alike: logged, and the user reads its sentence.
    problem = cloud_error_text::forCurrentFailure(lcBookingScreens(), QStringLiteral("booking_settings_dialog edit"));
  }
  if (problem) {
    SnackBar::show(QStringLiteral(u"تعذر حفظ إعدادات الحجز: ") + *problem, SnackBarKind::error);
    co_return false;
  }
  SnackBar::show(QStringLiteral(u"تم حفظ إعدادات الحجز"), SnackBarKind::success);
  co_return true;
}

}  // namespace booking_settings_dialog
