#include "library_screens/file_support_sheet.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/bottom_sheet.h"
#include "platform/ui/card_button.h"
#include "platform/ui/sheet_frame.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"

namespace {

// One entry of the sheet: a bold line and its quiet explanation, the whole row one button.
QPushButton *supportEntry(const QString &title, const QString &subtitle, const QString &objectName, QWidget *parent) {
  auto *entry = new CardButton(CardButton::Rows::stacked, parent);
  entry->setObjectName(objectName);
  entry->setAccessibleName(title);
  entry->content()->addWidget(textLabel(title, TextRole::label, entry, true));
  entry->content()->addWidget(captionLabel(subtitle, entry, true));
  entry->passPressesToCard();
  return entry;
}

}  // namespace

namespace file_support_sheet {

QCoro::Task<std::optional<FileSupportChoice>> show(QWidget *context) {
  auto *sheet = new SheetFrame(QStringLiteral(u"الدعم والمساعدة"));
  sheet->setObjectName(QStringLiteral("fileSupportSheet"));
  sheet->setSubtitle(QStringLiteral(u"واجهت مشكلة في تحميل هذا الملف أو الرابط لا يعمل؟"));
  const struct {
    QString title, subtitle, objectName;
    FileSupportChoice choice;
  } entries[] = {
      {QStringLiteral(u"الإبلاغ عن رابط لا يعمل في هذا الملف"),
       QStringLiteral(u"إرسال تنبيه لإصلاح وتحديث رابط الـ PDF فوراً"), QStringLiteral("reportBrokenLinkEntry"),
       FileSupportChoice::reportBrokenLink},
      {QStringLiteral(u"طلب مذكرة أو كتاب آخر لهذا الصف"),
       QStringLiteral(u"أرسل اسم المذكرة أو الطبعة المطلوبة وسنضيفها"), QStringLiteral("requestBookEntry"),
       FileSupportChoice::requestBook},
  };
  for (const auto &e : entries) {
    QPushButton *entry = supportEntry(e.title, e.subtitle, e.objectName, sheet);
    const FileSupportChoice choice = e.choice;
    QObject::connect(entry, &QPushButton::clicked, sheet, [sheet, choice] { BottomSheet::finish(sheet, choice); });
    sheet->column()->addWidget(entry);
  }
  co_return co_await BottomSheet::show<FileSupportChoice>(context, sheet);
}

}  // namespace file_support_sheet
