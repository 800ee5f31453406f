/*
 * Asks for a missing book in a bottom sheet and sends the request. The two public calls differ
 * only in the texts they choose; one coroutine then builds the form, waits for it to close,
 * submits what was typed and reports the outcome. Control returns to the event loop during both
 * waits, so the widget that opened the sheet may be gone afterwards and is watched through a
 * guarded pointer.
 */
#include "library_screens/book_request_sheet.h"

#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "library/feedback_service.h"
#include "library_screens/library_thanks_dialog.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/icons.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"

namespace {

// What one form of the sheet says, and the grade text its request is sent with (none: the
// service files it as "عام").
struct RequestSheetTexts {
  QString title, explanation, hint, button, thanksTitle, thanks;
  std::optional<QString> sentGrade;
};

// With a grade, the title shows its short label and the request carries its full title. Without
// one, the explanation asks the user to write the grade into the text, and the request is sent
// under "عام".
RequestSheetTexts libraryTexts(const std::optional<GradeDef> &grade) {
  if (grade) {
    return {QStringLiteral(u"طلب مذكرة لـ (") + grade->shortLabel + QLatin1Char(')'),
            QStringLiteral(u"اكتب اسم الكتاب أو المذكرة أو الملخص وسنوفره لك داخل المكتبة بأقرب وقت."),
            QStringLiteral(u"اكتب اسم المذكرة أو الكتاب المطلوب..."),
            QStringLiteral(u"تسجيل الطلب"),
            QStringLiteral(u"تم تسجيل طلبك بنجاح!"),
            QStringLiteral(u"شكراً لك! تم استلام طلب المذكرة وسيتم إضافتها وتوفيرها داخل المكتبة بأقرب وقت."),
            grade->title};
  }
  return {QStringLiteral(u"طلب كتاب أو مذكرة"),
          QStringLiteral(u"اكتب اسم الكتاب أو المذكرة والصف الدراسي، وسنعمل على توفيره وإضافته للمكتبة بأقرب وقت."),
          QStringLiteral(u"مثال: كتاب المعاصر الصف الثاني الإعدادي الترم الثاني مراجعة نهائية..."),
          QStringLiteral(u"تسجيل الطلب"),
          QStringLiteral(u"تم تسجيل طلبك بنجاح!"),
          QStringLiteral(u"شكراً لك! تم استلام طلب المذكرة، وسيتم مراجعته وتوفيرها داخل المكتبة في أقرب وقت ممكن."),
          QStringLiteral(u"عام")};
}

// A file without a grade sends no grade at all, where libraryTexts sends "عام" itself.
RequestSheetTexts fileTexts(const std::optional<GradeDef> &grade) {
  return {
      QStringLiteral(u"طلب مذكرة لـ (") + (grade ? grade->shortLabel : QStringLiteral(u"هذا الصف")) + QLatin1Char(')'),
      QStringLiteral(u"اكتب اسم الكتاب أو المذكرة أو الملخص المطلوب وسنعمل على توفيره بأقرب وقت."),
      QStringLiteral(u"اكتب اسم المذكرة هنا..."),
      QStringLiteral(u"تسجيل الطلب"),
      QStringLiteral(u"تم تسجيل طلبك بنجاح!"),
      QStringLiteral(u"شكراً لك! تم استلام طلب المذكرة، وسيتم مراجعته وتوفيرها داخل المكتبة قريباً."),
      grade ? std::optional<QString>(grade->title) : std::nullopt};
}

// The texts are taken by value, because the coroutine still reads them after its waits, when the
// caller's copy may be gone.
QCoro::Task<> runRequestSheet(QWidget *context, RequestSheetTexts texts) {
  QPointer<QWidget> guard(context);
  auto *content = new QWidget;
  content->setObjectName(QStringLiteral("bookRequestSheet"));
  content->setLayoutDirection(Qt::RightToLeft);
  auto *column = new QVBoxLayout(content);
  auto *title = new QLabel(texts.title, content);
  title->setObjectName(QStringLiteral("bookRequestTitle"));
  setTextRole(title, TextRole::title);
  column->addWidget(title);
  auto *explain = new QLabel(texts.explanation, content);
  explain->setWordWrap(true);
  setStyleRole(explain, StyleRole::secondaryText);
  column->addWidget(explain);
  auto *field = new QPlainTextEdit(content);
  field->setObjectName(QStringLiteral("bookRequestText"));
  field->setPlaceholderText(texts.hint);
  // Leaves room for about three lines; the height is fixed, so a longer request scrolls.
  field->setFixedHeight(field->fontMetrics().lineSpacing() * 3 + 18);
  column->addWidget(field);
  auto *send = new QPushButton(texts.button, content);
  send->setObjectName(QStringLiteral("bookRequestSend"));
  send->setIcon(Icons::icon(QStringLiteral("check_circle"), AppTheme::current().onPrimary));
  // Blank text leaves the sheet open. Otherwise the trimmed text becomes the result that the wait
  // on the sheet receives.
  QObject::connect(send, &QPushButton::clicked, content, [content, field] {
    const QString text = field->toPlainText().trimmed();
    if (!text.isEmpty()) BottomSheet::finish<QString>(content, text);
  });
  column->addWidget(send);
  field->setFocus();

  const std::optional<QString> text = co_await BottomSheet::show<QString>(context, content);
  // No value means the sheet was closed without sending.
  if (!text) co_return;
  const bool sent = co_await FeedbackService::submitBookRequest(texts.sentGrade, *text);
  // The request has already been made at this point; if the opening widget is gone, only the
  // message about it is dropped.
  if (!guard) co_return;
  if (!sent) {
    SnackBar::show(QStringLiteral(u"تعذر إرسال الطلب الآن؛ حُفظ على جهازك. حاول مرة أخرى لاحقاً."), SnackBarKind::error);
    co_return;
  }
  showLibraryThanks(guard, QStringLiteral("bookRequestThanks"), texts.thanksTitle, texts.thanks);
}

}  // namespace

QCoro::Task<> BookRequestSheet::show(QWidget *context, std::optional<GradeDef> grade) {
  return runRequestSheet(context, libraryTexts(grade));
}

QCoro::Task<> BookRequestSheet::showForFile(QWidget *context, std::optional<GradeDef> grade) {
  return runRequestSheet(context, fileTexts(grade));
}
