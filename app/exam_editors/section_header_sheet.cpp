#include "exam_editors/section_header_sheet.h"

#include <QLineEdit>

#include "exam_document/exam_item_edits.h"
#include "exam_editors/edit_sheet.h"
#include "platform/ui/app_theme.h"

namespace exam_editors {

void openSectionHeaderSheet(QWidget *host, const QString &title, int marks,
                            const std::function<void(const QString &, int)> &save) {
  auto *sheet = new EditSheet(QStringLiteral(u"تعديل رأس السؤال والدرجة المخصصة"));
  sheet->setObjectName(QStringLiteral("sectionHeaderSheet"));
  QLineEdit *titleField = sheet->addLine(QStringLiteral("Question Section Title"), title);
  QLineEdit *marksField = sheet->addLine(QStringLiteral(u"درجة السؤال (Marks)"), QString::number(marks));
  marksField->setObjectName(QStringLiteral("sectionMarksField"));
  marksField->setInputMethodHints(Qt::ImhDigitsOnly);
  // The title is saved whatever the marks field holds; marks that are not a whole number keep
  // the question's marks.
  sheet->addSaveButton(QStringLiteral(u"حفظ التعديل"), AppTheme::current().primary,
                       [titleField, marksField, marks, save] {
                         save(titleField->text().trimmed(), exam_edits::marksFromText(marksField->text(), marks));
                       });
  EditSheet::open(host, sheet);
}

}  // namespace exam_editors
