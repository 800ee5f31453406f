#include "exam_pdf_ui/exam_template_selector_dialog.h"

#include <QPointer>
#include <memory>

#include "exam_pdf_ui/exam_template_selector_frame.h"
#include "exam_pdf_ui/exam_template_selector_view.h"
#include "platform/ui/dialog_helper.h"

QCoro::Task<std::optional<ExamTemplateType>> ExamTemplateSelectorDialog::show(QWidget *parent) {
  // The selection action closes the dialog with the template it receives; it needs the view to
  // find its dialog, and the view needs the action first, so the pointer is filled in after.
  auto viewRef = std::make_shared<QPointer<QWidget>>();
  auto *view = new ExamTemplateSelectorView(initialTemplate, [viewRef](ExamTemplateType chosen) {
    if (*viewRef) DialogHelper::finish(viewRef->data(), chosen);
  });
  *viewRef = view;
  view->setObjectName(QStringLiteral("examTemplateSelector"));
  co_return co_await DialogHelper::ask<ExamTemplateType>(new ExamTemplateSelectorFrame(parent, view));
}
