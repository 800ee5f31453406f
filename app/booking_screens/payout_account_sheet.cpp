#include "booking_screens/payout_account_sheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "booking/payout_service.h"
#include "platform/core/detached_task.h"
#include "booking_screens/booking_screens_log.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"

namespace payout_account_sheet {
namespace {
const QString kInstapay = QStringLiteral("instapay");
const QString kVodafone = QStringLiteral("vodafone_cash");

void showMethod(QLabel *label, QLineEdit *field, const QString &method) {
  const bool instapay = method == kInstapay;
  label->setText(instapay ? QStringLiteral(u"عنوان إنستاباي (IPA) أو رقم الهاتف")
                          : QStringLiteral(u"رقم محفظة فودافون كاش"));
  field->setPlaceholderText(instapay ? QStringLiteral("name@instapay") : QStringLiteral("01xxxxxxxxx"));
}
}  // namespace

QCoro::Task<std::optional<PayoutAccount>> edit(QWidget *parent, QString teacherUid, PayoutAccount current) {
  if (teacherUid.isEmpty()) co_return std::nullopt;
  auto *content = new QWidget;
  content->setObjectName(QStringLiteral("payoutAccountSheet"));
  content->setLayoutDirection(Qt::RightToLeft);
  auto *column = new QVBoxLayout(content);
  column->addWidget(textLabel(QStringLiteral(u"بيانات استلام أرباحك من المنصة"), TextRole::title, content));
  column->addWidget(captionLabel(
      QStringLiteral(u"تحوّل إليك المنصة صافي أرباح الحجوزات المؤكدة على هذا الحساب عند طلب السحب."), content, true));
  auto *chips = new ChoiceChips({QStringLiteral(u"فودافون كاش"), QStringLiteral(u"إنستاباي")},
                                ChoiceChips::Mode::single, content);
  chips->setObjectName(QStringLiteral("payoutMethodChips"));
  auto method = std::make_shared<QString>(current.method == kInstapay ? kInstapay : kVodafone);
  chips->setSelected({*method == kInstapay ? 1 : 0});
  column->addWidget(chips);
  auto *label = textLabel(QString(), TextRole::label, content);
  column->addWidget(label);
  auto *field = new QLineEdit(current.account, content);
  field->setObjectName(QStringLiteral("payoutAccountField"));
  field->setLayoutDirection(Qt::LeftToRight);
  column->addWidget(field);
  showMethod(label, field, *method);
  QObject::connect(chips, &ChoiceChips::selectionChanged, content,
                   [chips, label, field, method](const QList<int> &picked) {
                     if (picked.isEmpty()) {
                       chips->setSelected({*method == kInstapay ? 1 : 0});
                       return;
                     }
                     *method = picked.front() == 1 ? kInstapay : kVodafone;
                     showMethod(label, field, *method);
                   });
  auto *save = new QPushButton(QStringLiteral(u"حفظ حساب الاستلام"), content);
  save->setObjectName(QStringLiteral("payoutAccountSave"));
  save->setMinimumHeight(40);
  applyAccentLook(save, QColor(ThemeAccents::emerald), AccentLook::filled, QStringLiteral("save"));
  column->addWidget(save);
  QObject::connect(save, &QPushButton::clicked, content, [content, save, field, method, teacherUid] {
    const QString account = field->text().trimmed();
    if (account.size() < 4) return;
    save->setEnabled(false);
    save->setText(QStringLiteral(u"جارٍ الحفظ..."));
    runDetached([](QPointer<QWidget> content, QPointer<QPushButton> save, QString uid, QString method,
                   QString account) -> QCoro::Task<> {
      try {
        co_await PayoutService::savePayoutAccount(uid, method, account);
      } catch (const std::exception &e) {
        qCWarning(lcBookingScreens).noquote() << "payout_account_sheet.save error:" << QString::fromUtf8(e.what());
        if (save) {
          save->setEnabled(true);
          save->setText(QStringLiteral(u"حفظ حساب الاستلام"));
        }
        co_return;
      }
      if (content) BottomSheet::finish<PayoutAccount>(content, PayoutAccount{method, account});
    }(content, save, teacherUid, *method, account));
  });
  co_return co_await BottomSheet::show<PayoutAccount>(parent, content);
}

}  // namespace payout_account_sheet
