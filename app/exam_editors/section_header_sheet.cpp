#include "exam_editors/section_header_sheet.h"

#include <QLineEdit>

#include "exam_document/exam_item_edits.h"
#include "exam_editors/edit_sheet.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/number_field.h"

namespace exam_editors {

void openSectionHeaderSheet(QWidget *host, const QString &title, int marks,
                            const std::function<void(const QString &, int)> &save) {
  auto *sheet = new EditSheet(QStringLiteral(u"تعديل رأس السؤال والدرجة المخصصة"));
  sheet->setObjectName(QStringLiteral("sectionHeaderSheet"));
  QLineEdit *titleField = sheet->addLine(QStringLiteral("Question Section Title"), title);
  NumberField *marksField = sheet->addNumber(QStringLiteral(u"درجة السؤال (Marks)"), QStringLiteral(u"درجة السؤال"),
                                             exam_edits::kQuestionMarksRule, QString::number(marks));
  sheet->addCheckedSaveButton(QStringLiteral(u"حفظ التعديل"), AppTheme::current().primary,
                              [titleField, marksField, save] {
                                const std::optional<double> typed = marksField->take().value;
                                if (!typed) return false;
                                save(titleField->text().trimmed(), static_cast<int>(*typed));
                                return true;
                              });
  EditSheet::open(host, sheet);
}

}  // namespace exam_editors
