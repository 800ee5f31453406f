#include "shell/unclaimed_values_question.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "platform/core/arabic_count.h"
#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/snack_bar.h"
#include "services/device_state_scope.h"
#include "services/unclaimed_account_values.h"

namespace {
// How often a question that waits looks whether the dialogs before it have closed.
constexpr int kDialogCheckMs = 250;

// A sign-in comes with questions of its own (the e-mail's verification after a sign-up), which
// open as it ends: this one is asked once they are answered, not over them.
QCoro::Task<> afterOpenDialogs(QPointer<QWidget> window) {
  do {
    co_await Clock::sleep(kDialogCheckMs);
  } while (window && QApplication::activeModalWidget());
}

// One question at a time, however many sign-ins come while it is open.
bool &asking() {
  static bool value = false;
  return value;
}

QString takenUpMessage(const DeviceStateScope::Moved &moved) {
  QString message = QStringLiteral(u"نُقلت البيانات المحفوظة على هذا الجهاز إلى حسابك.");
  if (moved.stayed > 0) {
    message += QStringLiteral(u" وبقيت ") + arabicCount(moved.stayed, arabic_nouns::value) +
               QStringLiteral(u" كان لحسابك مثلها محفوظةً كما كانت على الجهاز، ولم يتغير ما في حسابك منها.");
  }
  return message;
}
}  // namespace

QCoro::Task<> askAboutUnclaimedValues(QWidget *window) {
  if (asking()) co_return;
  asking() = true;
  const QPointer<QWidget> guard(window);
  while (guard && UnclaimedAccountValues::toOfferTo(DeviceStateScope::currentAccount())) {
    co_await afterOpenDialogs(guard);
    const QString account = DeviceStateScope::currentAccount();
    const std::optional<QString> unclaimed = UnclaimedAccountValues::toOfferTo(account);
    if (!guard || !unclaimed) break;
    const bool yes = co_await DialogHelper::confirm(
        guard, QStringLiteral(u"بيانات محفوظة على هذا الجهاز"),
        QStringLiteral(u"على هذا الجهاز بيانات حفظها حساب لم يعد مخزن بيانات التطبيق يعرفه، بعد أن بدأ التطبيق "
                       u"بمخزن جديد في مكان ملف تالف أو فارغ. هل هي بياناتك؟ إن كانت كذلك تُنقل إلى حسابك "
                       u"الحالي.\nوإن لم تكن، تبقى محفوظة كما هي ولا تُعرض على حسابك مرة أخرى، ويُسأل عنها "
                       u"الحساب التالي الذي يسجّل الدخول على هذا الجهاز."),
        QStringLiteral(u"نقلها إلى حسابي"), false, QStringLiteral(u"ليست بياناتي"));
    // An answer belongs to the account it was asked of; another one signed in meanwhile is
    // asked on its own.
    if (DeviceStateScope::currentAccount() != account) continue;
    if (yes) {
      SnackBar::show(takenUpMessage(UnclaimedAccountValues::takeUp(*unclaimed)), SnackBarKind::success);
    } else {
      UnclaimedAccountValues::decline(*unclaimed);
    }
  }
  asking() = false;
}

void askAboutUnclaimedValuesAtEachSignIn(QWidget *window) {
  DeviceStateScope::start();
  DeviceStateScope::accountNotifier().listen(window, [window] { runDetached(askAboutUnclaimedValues(window)); });
}
