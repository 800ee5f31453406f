#include "booking_screens/report_teacher_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "booking/student_booking_service.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/core/detached_task.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/icons.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "booking_screens/booking_screens_log.h"

ReportTeacherDialog::ReportTeacherDialog(StudentBookingService::ReportedTeacher teacher, QWidget *parent)
    : QDialog(parent), teacher_(std::move(teacher)) {
  setObjectName(QStringLiteral("reportTeacherDialog"));
  setLayoutDirection(Qt::RightToLeft);
  setWindowTitle(QStringLiteral(u"إبلاغ عن محتوى غير ملائم"));
  auto *column = new QVBoxLayout(this);
  // The title beside a red flag.
  auto *head = new QHBoxLayout;
  auto *flag = new QLabel(this);
  flag->setObjectName(QStringLiteral("reportFlag"));
  AppTheme::follow(flag, [flag] {
    flag->setPixmap(Icons::pixmap(QStringLiteral("flag"),
                                  readableAccent(AppTheme::current(), QColor(ThemeAccents::alertRed)), 22,
                                  flag->devicePixelRatioF()));
  });
  head->addWidget(flag);
  head->addWidget(textLabel(windowTitle(), TextRole::title, this), 1);
  column->addLayout(head);
  column->addWidget(textLabel(QStringLiteral(u"المعلم: ") + teacher_.name, TextRole::label, this));
  column->addWidget(captionLabel(QStringLiteral(u"سبب الإبلاغ"), this));
  reason_ = new QComboBox(this);
  reason_->setObjectName(QStringLiteral("reportReason"));
  reason_->addItems(StudentBookingService::reportReasons());
  column->addWidget(reason_);
  column->addWidget(captionLabel(QStringLiteral(u"تفاصيل إضافية (اختياري)"), this));
  details_ = new QPlainTextEdit(this);
  details_->setObjectName(QStringLiteral("reportDetails"));
  details_->setFixedHeight(details_->fontMetrics().lineSpacing() * 3 + 18);
  column->addWidget(details_);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cancel_ = new QPushButton(QStringLiteral(u"إلغاء"), this);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  send_ = new QPushButton(QStringLiteral(u"إرسال البلاغ"), this);
  send_->setObjectName(QStringLiteral("reportSend"));
  applyAccentLook(send_, QColor(ThemeAccents::alertRed), AccentLook::filled);
  connect(send_, &QPushButton::clicked, this, [this] { send(); });
  buttons->addWidget(cancel_);
  buttons->addWidget(send_);
  column->addLayout(buttons);
  resize(440, sizeHint().height());
}

QCoro::Task<bool> ReportTeacherDialog::ask(QWidget *parent, StudentBookingService::ReportedTeacher teacher) {
  co_return (co_await DialogHelper::ask<bool>(new ReportTeacherDialog(std::move(teacher), parent))).value_or(false);
}

void ReportTeacherDialog::send() {
  send_->setEnabled(false);
  cancel_->setEnabled(false);
  send_->setText(QStringLiteral(u"جارٍ الإرسال..."));
  runDetached([](QPointer<ReportTeacherDialog> self, StudentBookingService::ReportedTeacher teacher, QString reason,
                 QString details) -> QCoro::Task<> {
    bool sent = false;
    QString failure;
    try {
      co_await StudentBookingService::reportTeacher(teacher, reason, details);
      sent = true;
    } catch (...) {
      // Any failure is told alike: logged, and the user reads its sentence.
      failure = cloud_error_text::forCurrentFailure(lcBookingScreens(), QStringLiteral("ReportTeacherDialog send"));
    }
    if (sent)
      SnackBar::show(QStringLiteral(u"تم استلام بلاغك بنجاح — ستراجعه إدارة المنصة خلال 24 ساعة."),
                     SnackBarKind::success);
    if (!self) co_return;
    if (sent) {
      DialogHelper::finish<bool>(self, true);
      co_return;
    }
    // A failed report is said, and the dialog keeps the reason and the details for a retry.
    SnackBar::show(QStringLiteral(u"تعذر إرسال البلاغ: ") + failure, SnackBarKind::error);
    self->send_->setEnabled(true);
    self->cancel_->setEnabled(true);
    self->send_->setText(QStringLiteral(u"إرسال البلاغ"));
  }(this, teacher_, reason_->currentText(), details_->toPlainText()));
}

#include "moc_report_teacher_dialog.cpp"
