#include "exam_generator/exam_pdf_actions.h"

#include <stdexcept>

#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/exam_output_file_names.h"
#include "exam_generator/exam_pdf_output.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/core/detached_task.h"
#include "platform/core/log.h"
#include "exam_generator/exam_generator_log.h"
#include "platform/core/user_facing_error.h"
#include "platform/pdf/printing.h"
#include "platform/pdf_print/pdf_printer_pages.h"
#include "platform/core/platform_services.h"
#include "platform/ui/file_saved_message.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/work_progress_dialog.h"
#include "platform/core/workspace_files.h"

namespace exam_generator {
namespace {

const QString kSaveFailed = QStringLiteral(u"تعذر حفظ الملف: ");
const QString kPrintFailed = QStringLiteral(u"تعذر الطباعة: ");
const QString kShareFailed = QStringLiteral(u"تعذر مشاركة الملف: ");
const QString kNoPrinter = QStringLiteral(u"لا توجد طابعة متاحة");
const QString kPrintNotSent = QStringLiteral(u"تعذر إرسال الصفحات إلى الطابعة");
const QString kOpenFile = QStringLiteral(u"فتح الملف");

bool shown(const QPointer<AiExamGeneratorPageState> &page) { return page && page->isShown(); }

QString currentFileName(const AiExamGeneratorPageState &page) {
  return examPdfFileName(page.exam()->unit, page.modelLetter(), page.exportMode());
}

// The reason a teacher reads after the failure's Arabic prefix.
[[noreturn]] void fail(const QString &reason) { throw UserFacingError(reason); }

QByteArray requirePdf(const PdfRendering &rendering) {
  if (rendering.bytes.isEmpty()) fail(rendering.error);
  return rendering.bytes;
}

// Logged whether or not the page is still there to tell the teacher.
void showFailure(const QString &prefix, const std::exception_ptr &failure, bool pageShown) {
  qCWarning(lcExamGenerator).noquote() << QStringLiteral("ExamPdfActions error: ") + logging::describe(failure);
  if (!pageShown) return;
  SnackBar::show(prefix + cloud_error_text::forFailure(failure), SnackBarKind::error, SnackBar::defaultDurationMs);
}

// On a desktop, sharing leaves the file in the workspace "PDFs" folder and shows it there.
void share(const QByteArray &bytes, const QString &fileName) {
  const std::optional<QString> path = sharePdfFile(bytes, fileName);
  if (!path) return;  // the file facility has told the teacher why
  SnackBar::show(fileSavedMessage(*path), SnackBarKind::success);
}

}  // namespace

// Holds the page's busy flag for one output, from its first step to its end, failures included.
// The page counts the holders, so an output that ends first never lowers the flag of a save
// still running.
class BusyWhileRunning {
 public:
  explicit BusyWhileRunning(QPointer<AiExamGeneratorPageState> page) : page_(std::move(page)) {
    if (shown(page_)) page_->holdBusy();
  }
  ~BusyWhileRunning() {
    if (shown(page_)) page_->releaseBusy();
  }
  BusyWhileRunning(const BusyWhileRunning &) = delete;
  BusyWhileRunning &operator=(const BusyWhileRunning &) = delete;

 private:
  QPointer<AiExamGeneratorPageState> page_;
};

QCoro::Task<> savePdfToDownloads(QPointer<AiExamGeneratorPageState> page) {
  // The save button is disabled while the flag is up; a second save started anyway does nothing.
  if (!shown(page) || page->isBusy()) co_return;
  const BusyWhileRunning busy(page);
  page->saveTeacherBranding();
  try {
    const QByteArray bytes = requirePdf(co_await renderCurrentPdf(*page));
    if (!shown(page)) co_return;
    const QString saved = WorkspaceFiles::save(WorkspaceFiles::pdfsFolder(), currentFileName(*page), bytes);
    // The copy sits in the workspace's PDFs folder, not in a phone's Downloads: the sentence
    // names the folder it is really in, and opens it.
    SnackBar::show(fileSavedMessage(saved), SnackBarKind::success, SnackBar::defaultDurationMs, kOpenFile,
                   [saved] { WorkspaceFiles::open(saved); });
  } catch (...) {
    // Any failure of the output is told the same way: its sentence after the action\'s name.
    showFailure(kSaveFailed, std::current_exception(), shown(page));
  }
}

QCoro::Task<> directPrint(QPointer<AiExamGeneratorPageState> page) {
  if (!shown(page)) co_return;
  page->saveTeacherBranding();
  try {
    const QString name = currentFileName(*page);
    const QByteArray bytes = requirePdf(co_await renderCurrentPdf(*page));
    if (!shown(page)) co_return;
    const auto printing = Platform::services().printing;
    if (!printing) fail(kNoPrinter);
    // The dialog answers false both when the teacher cancels and when printing fails; only a
    // failed print is a failure.
    bool painted = false, paintFailed = false;
    const Printing::Layout layout = [&](QPrinter &printer) {
      painted = true;
      paintFailed = !pdf::printPdfPages(bytes, printer);
      return !paintFailed;
    };
    co_await printing->print(name, layout);
    if (painted && paintFailed) fail(kPrintNotSent);
  } catch (...) {
    // Any failure of the output is told the same way: its sentence after the action\'s name.
    showFailure(kPrintFailed, std::current_exception(), shown(page));
  }
}

QCoro::Task<> shareExamPdfFile(QPointer<AiExamGeneratorPageState> page) {
  if (!shown(page)) co_return;
  page->saveTeacherBranding();
  try {
    const QString name = currentFileName(*page);
    const QByteArray bytes = requirePdf(co_await renderCurrentPdf(*page));
    if (shown(page)) share(bytes, name);
  } catch (...) {
    // Any failure of the output is told the same way: its sentence after the action\'s name.
    showFailure(kShareFailed, std::current_exception(), shown(page));
  }
}

QCoro::Task<> exportAllFourModelsPdf(QPointer<AiExamGeneratorPageState> page, QWidget *from) {
  if (!shown(page)) co_return;
  page->saveTeacherBranding();
  const BusyWhileRunning busy(page);
  try {
    const QString name = fourModelsPdfFileName(page->exam()->unit, page->exportMode());
    // Four models with their keys are many pages: their progress and a cancel over the screen.
    const auto progress = std::make_shared<WorkProgress>();
    const PdfRendering rendering =
        co_await WorkProgressDialog::runWhile(from, QStringLiteral(u"جارٍ تجهيز النماذج الأربعة في ملف واحد..."),
                                              progress, renderFourModelsPdf(*page, progress));
    if (rendering.cancelled) {
      if (shown(page))
        SnackBar::show(WorkProgressDialog::cancelledMessage(), SnackBarKind::info, SnackBar::shortDurationMs);
      co_return;
    }
    const QByteArray bytes = requirePdf(rendering);
    if (shown(page)) share(bytes, name);
  } catch (...) {
    // Any failure of the output is told the same way: its sentence after the action\'s name.
    showFailure(kShareFailed, std::current_exception(), shown(page));
  }
}

}  // namespace exam_generator
