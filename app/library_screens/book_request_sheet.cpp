#include "library_screens/book_request_sheet.h"

#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "library/feedback_service.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/icons.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"

QCoro::Task<> BookRequestSheet::show(QWidget *context, std::optional<GradeDef> grade) {
  QPointer<QWidget> guard(context);
  auto *content = new QWidget;
  content->setObjectName(QStringLiteral("bookRequestSheet"));
  content->setLayoutDirection(Qt::RightToLeft);
  auto *column = new QVBoxLayout(content);
  auto *title = new QLabel(grade ? QStringLiteral(u"طلب مذكرة لـ (") + grade->shortLabel + QLatin1Char(')')
                                 : QStringLiteral(u"طلب كتاب أو مذكرة"),
                           content);
  setTextRole(title, TextRole::title);
  column->addWidget(title);
  auto *explain = new QLabel(
      grade ? QStringLiteral(u"اكتب اسم الكتاب أو المذكرة أو الملخص وسنوفره لك داخل المكتبة بأقرب وقت.")
            : QStringLiteral(u"اكتب اسم الكتاب أو المذكرة والصف الدراسي، وسنعمل على توفيره وإضافته للمكتبة بأقرب وقت."),
      content);
  explain->setWordWrap(true);
  setStyleRole(explain, StyleRole::secondaryText);
  column->addWidget(explain);
  auto *field = new QPlainTextEdit(content);
  field->setObjectName(QStringLiteral("bookRequestText"));
  field->setPlaceholderText(
      grade ? QStringLiteral(u"اكتب اسم المذكرة أو الكتاب المطلوب...")
            : QStringLiteral(u"مثال: كتاب المعاصر الصف الثاني الإعدادي الترم الثاني مراجعة نهائية..."));
  field->setFixedHeight(field->fontMetrics().lineSpacing() * 3 + 18);
  column->addWidget(field);
  auto *send = new QPushButton(QStringLiteral(u"تسجيل الطلب"), content);
  send->setObjectName(QStringLiteral("bookRequestSend"));
  send->setIcon(Icons::icon(QStringLiteral("check_circle"), AppTheme::current().onPrimary));
  QObject::connect(send, &QPushButton::clicked, content, [content, field] {
    const QString text = field->toPlainText().trimmed();
    if (!text.isEmpty()) BottomSheet::finish<QString>(content, text);
  });
  column->addWidget(send);
  field->setFocus();

  const std::optional<QString> text = co_await BottomSheet::show<QString>(context, content);
  if (!text) co_return;
  const bool sent = co_await FeedbackService::submitBookRequest(
      grade ? std::optional<QString>(grade->title) : QStringLiteral(u"عام"), *text);
  if (!guard) co_return;
  if (!sent) {
    SnackBar::show(QStringLiteral(u"تعذر إرسال الطلب الآن؛ حُفظ على جهازك. حاول مرة أخرى لاحقاً."), SnackBarKind::error);
    co_return;
  }
  // The title shows beside its check inside the dialog too: a window's own title bar may not.
  const QString thanksTitle = QStringLiteral(u"تم تسجيل طلبك بنجاح!");
  auto *box = new QMessageBox(QMessageBox::NoIcon, thanksTitle, thanksTitle, QMessageBox::NoButton, guard);
  box->setInformativeText(
      grade ? QStringLiteral(u"شكراً لك! تم استلام طلب المذكرة وسيتم إضافتها وتوفيرها داخل المكتبة بأقرب وقت.")
            : QStringLiteral(u"شكراً لك! تم استلام طلب المذكرة، وسيتم مراجعته وتوفيرها داخل المكتبة في أقرب وقت ممكن."));
  box->setObjectName(QStringLiteral("bookRequestThanks"));
  box->setLayoutDirection(Qt::RightToLeft);
  box->setIconPixmap(
      Icons::pixmap(QStringLiteral("check_circle"), AppTheme::current().success, 40, box->devicePixelRatioF()));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->addButton(QStringLiteral(u"حسناً"), QMessageBox::AcceptRole);
  box->open();
}
