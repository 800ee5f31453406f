#include "booking_screens/booking_lookup_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "booking/booking_request.h"
#include "booking/student_booking_service.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/core/detached_task.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/style_role.h"
#include "booking_screens/booking_screens_log.h"

BookingLookupDialog::BookingLookupDialog(QStringList directoryUids, QWidget *parent)
    : QDialog(parent), directoryUids_(std::move(directoryUids)) {
  setObjectName(QStringLiteral("bookingLookupDialog"));
  setLayoutDirection(Qt::RightToLeft);
  setWindowTitle(QStringLiteral(u"تتبّع حجز برقم الطلب"));
  auto *column = new QVBoxLayout(this);
  column->addWidget(readingSideLabel(
      QStringLiteral(
          u"إذا قمت بالحجز من موقع الويب أو جهاز آخر، أدخل رقم الطلب (مثال: BK-AB12CD) لإضافته إلى «حجوزاتي» ومتابعته لحظياً:"),
      this));
  column->addWidget(captionLabel(QStringLiteral(u"رقم الطلب (BK-xxxxxx)"), this));
  field_ = new QLineEdit(this);
  field_->setObjectName(QStringLiteral("lookupReference"));
  field_->setPlaceholderText(QStringLiteral("BK-XXXXXX"));
  field_->setLayoutDirection(Qt::LeftToRight);
  field_->setInputMethodHints(Qt::ImhUppercaseOnly);
  column->addWidget(field_);
  error_ = new QLabel(this);
  error_->setObjectName(QStringLiteral("lookupError"));
  setStyleRole(error_, StyleRole::errorText);
  error_->setWordWrap(true);
  error_->hide();
  column->addWidget(error_);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  close_ = new QPushButton(QStringLiteral(u"إغلاق"), this);
  close_->setObjectName(QStringLiteral("lookupClose"));
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  search_ = new QPushButton(QStringLiteral(u"بحث وإضافة"), this);
  search_->setObjectName(QStringLiteral("lookupSearch"));
  applyAccentLook(search_, QColor(ThemeAccents::emerald), AccentLook::filled);
  connect(search_, &QPushButton::clicked, this, [this] { search(); });
  buttons->addWidget(close_);
  buttons->addWidget(search_);
  column->addLayout(buttons);
  resize(460, sizeHint().height());
}

QCoro::Task<std::optional<MyBooking>> BookingLookupDialog::ask(QWidget *parent, QStringList directoryUids) {
  co_return co_await DialogHelper::ask<MyBooking>(new BookingLookupDialog(std::move(directoryUids), parent));
}

void BookingLookupDialog::search() {
  if (searching_) return;
  const QString problem = StudentBookingService::typedReferenceProblem(field_->text());
  if (!problem.isEmpty()) {
    error_->setText(problem);
    error_->show();
    return;
  }
  searching_ = true;
  error_->hide();
  search_->setEnabled(false);
  close_->setEnabled(false);
  search_->setText(QStringLiteral(u"جارٍ البحث..."));
  runDetached([](QPointer<BookingLookupDialog> self, QString typed, QStringList uids) -> QCoro::Task<> {
    std::optional<MyBooking> found;
    QString failure;
    try {
      found = co_await StudentBookingService::lookup(typed, uids);
    } catch (...) {
      // Any failure is told alike: logged, and the user reads its sentence.
      failure = cloud_error_text::forCurrentFailure(lcBookingScreens(), QStringLiteral("BookingLookupDialog search"));
    }
    if (!self) co_return;
    self->searching_ = false;
    self->search_->setEnabled(true);
    self->close_->setEnabled(true);
    self->search_->setText(QStringLiteral(u"بحث وإضافة"));
    const QString ref = booking_request::normalizeTypedReference(typed);
    if (!failure.isEmpty()) {
      self->error_->setText(QStringLiteral(u"تعذر البحث عن الطلب حالياً: ") + failure);
      self->error_->show();
      co_return;
    }
    if (!found) {
      self->error_->setText(QStringLiteral(u"لم يتم العثور على طلب بهذا الرقم (") + ref +
                            QStringLiteral(u"). تأكد من الرقم وحاول مرة أخرى."));
      self->error_->show();
      co_return;
    }
    SnackBar::show(QStringLiteral(u"تمت إضافة الطلب ") + ref + QStringLiteral(u" إلى حجوزاتك بنجاح!"),
                   SnackBarKind::success);
    DialogHelper::finish<MyBooking>(self, *found);
  }(this, field_->text(), directoryUids_));
}

#include "moc_booking_lookup_dialog.cpp"
