#include "services_ui/app_rating_service.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "platform/core/detached_task.h"
#include "platform/core/log.h"
#include "services_ui/services_ui_log.h"
#include "platform/core/platform_services.h"
#include "platform/core/preferences.h"
#include "platform/core/saturating_count.h"
#include "services_ui/services_ui_preference_keys.h"
#include "platform/core/url_launcher.h"
#include "platform/ui/text_role.h"
#include "services_ui/app_files_channel.h"
#include "services/app_identity.h"
#include "platform/ui/style_role.h"

namespace {}  // namespace

QCoro::Task<> AppRatingService::recordPositiveAction(QWidget *context) {
  QPointer<QWidget> screen(context);
  try {
    if (services_ui_preferences::alreadyRated.get()) co_return;
    const qint64 count = saturating::add<qint64>(services_ui_preferences::actionCount.get(), 1);
    services_ui_preferences::actionCount.set(count);
    if ((count == 2 || count == 6) && screen) showRatingDialog(screen);
  } catch (...) {
    // The prompt is a courtesy: failing to count or show it must not disturb the action that earned it.
    qCWarning(lcServicesUi).noquote() << "AppRatingService.recordPositiveAction error:"
                                      << logging::describe(std::current_exception()) << "(no prompt shown)";
  }
}

void AppRatingService::showRatingDialog(QWidget *context) {
  auto *dialog = new QDialog(context ? context->window() : nullptr);
  dialog->setObjectName(QStringLiteral("ratingDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setLayoutDirection(Qt::RightToLeft);
  dialog->setWindowTitle(QStringLiteral(u"رأيك يهمنا جداً!"));
  auto *layout = new QVBoxLayout(dialog);
  layout->setContentsMargins(22, 20, 22, 16);
  auto *title = new QLabel(QStringLiteral(u"⭐ رأيك يهمنا جداً!"), dialog);
  setTextRole(title, TextRole::title);
  layout->addWidget(title);
  auto *text = new QLabel(
      QStringLiteral(u"هل تعجبك منصة Tarnavelo؟\n\n") +
          QStringLiteral(
              u"تقييمك الإيجابي بـ 5 نجوم على متجر Google Play يساعد الطلاب والمعلمين في الوصول للمحتوى التعليمي مجاناً."),
      dialog);
  text->setWordWrap(true);
  layout->addWidget(text);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  auto *later = new QPushButton(QStringLiteral(u"لاحقاً"), dialog);
  later->setObjectName(QStringLiteral("rateLaterButton"));
  setStyleRole(later, StyleRole::text);
  auto *rate = new QPushButton(QStringLiteral(u"★ تقييم 5 نجوم"), dialog);
  rate->setObjectName(QStringLiteral("rateNowButton"));
  rate->setDefault(true);
  buttons->addWidget(later);
  buttons->addWidget(rate);
  layout->addLayout(buttons);
  QObject::connect(later, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(rate, &QPushButton::clicked, dialog, [dialog] {
    dialog->accept();
    services_ui_preferences::alreadyRated.set(true);
    runDetached(openPlayStore());
  });
  dialog->setWindowModality(Qt::WindowModal);
  dialog->show();
}

QCoro::Task<> AppRatingService::openPlayStore() {
  try {
    const QVariant answer = co_await AppFilesChannel::invokeMethod(QStringLiteral("openPlayStore"));
    if (answer.toBool()) co_return;
  } catch (...) {
    // No store channel on this platform: the store's web page below stands in.
    qCDebug(lcServicesUi).noquote() << "AppRatingService.openStore:" << logging::describe(std::current_exception());
  }
  const auto &launcher = Platform::services().urlLauncher;
  if (!launcher) co_return;
  // The launcher opens web addresses only, so the store's own "market:" link has no route on
  // the desktop; the store's web page stands in for it.
  try {
    launcher->open(app_identity::storePageUrl());
  } catch (...) {
    // Without a browser the prompt simply closes; there is nothing else to open.
    qCWarning(lcServicesUi).noquote() << QStringLiteral("AppRatingService openPlayStore error: ") +
                                             logging::describe(std::current_exception());
  }
}
