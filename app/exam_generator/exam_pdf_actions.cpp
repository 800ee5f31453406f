#include "exam_generator/exam_pdf_actions.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/exam_output_file_names.h"
#include "exam_generator/exam_pdf_output.h"
#include "exam_pdf/exam_pdf_template_engine.h"
#include "platform/detached_task.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/pdf/pdf_printer_pages.h"
#include "platform/pdf/printing.h"
#include "platform/pdf/workspace_share.h"
#include "platform/platform_services.h"
#include "platform/ui/snack_bar.h"
#include "shell/services/app_files_channel.h"

namespace exam_generator {
namespace {

FileFacility &testFacility() {
  static FileFacility facility;
  return facility;
}

QCoro::Task<QVariant> invokeFileFacility(QString method, QVariant arguments) {
  if (testFacility()) co_return co_await testFacility()(std::move(method), std::move(arguments));
  co_return co_await AppFilesChannel::invokeMethod(std::move(method), std::move(arguments));
}

bool shown(const QPointer<AiExamGeneratorPageState> &page) { return page && page->isShown(); }

QString currentFileName(const AiExamGeneratorPageState &page) {
  return _examPdfFileName(page._state->unit, page._modelLetter, page._exportMode);
}

// The reason a teacher reads after the failure's Arabic prefix.
[[noreturn]] void fail(const QString &reason) { throw std::runtime_error(reason.toStdString()); }

QByteArray requirePdf(QByteArray bytes) {
  if (bytes.isEmpty()) fail(QStringLiteral(u"لم يُنشأ ملف الـ PDF"));
  return bytes;
}

void writeWhole(const QString &path, const QByteArray &bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw std::runtime_error(file.errorString().toStdString());
}

// Where a saved file really is: inside the documents folder its path from there, otherwise its
// full folder.
QString savedMessage(const QString &savedPath) {
  const QFileInfo info(savedPath);
  const QString relative = QDir(Folders::documents()).relativeFilePath(info.absolutePath());
  const QString folder = relative.startsWith(QLatin1String("..")) ? QDir::toNativeSeparators(info.absolutePath())
                                                                   : QStringLiteral(u"المستندات/") + relative;
  return QStringLiteral(u"تم حفظ ملف الـ PDF بنجاح في مجلد ") + folder + QStringLiteral(": ") + info.fileName();
}

void showFailure(const QString &prefix, const std::exception_ptr &failure) {
  SnackBar::show(prefix + logging::describe(failure), SnackBarKind::error, SnackBar::defaultDurationMs);
}

// On a desktop, sharing leaves the file in the workspace "PDFs" folder and shows it there.
QString sharePdf(const QByteArray &bytes, const QString &fileName) {
  std::optional<QString> path;
  if (const auto &printing = Platform::services().printing) {
    path = printing->sharePdf(bytes, fileName);
  } else {
    path = WorkspaceShare::save(WorkspaceShare::pdfsFolder(), fileName, bytes);
    if (path) WorkspaceShare::reveal(*path);
  }
  if (!path) fail(QStringLiteral(u"لم يُحفظ الملف للمشاركة"));
  return *path;
}

// Built outside the coroutines: the compiler mishandles string literals of that form inside them.
QVariantMap openFileArguments(const QString &path) { return {{QStringLiteral("uri"), path}}; }
QVariantMap savePdfArguments(const QString &source, const QString &name) {
  return {{QStringLiteral("source"), source}, {QStringLiteral("title"), name}};
}
const QString kSavePdf = QStringLiteral("savePdf");
const QString kOpenFile = QStringLiteral("openFile");

QCoro::Task<> openSavedFile(QString path) { co_await invokeFileFacility(kOpenFile, openFileArguments(path)); }

void showSaved(const QString &saved) {
  SnackBar::show(savedMessage(saved), SnackBarKind::success, SnackBar::defaultDurationMs, QStringLiteral(u"فتح الملف"),
                 [saved] { runDetached(openSavedFile(saved)); });
}

const QString kSaveFailed = QStringLiteral(u"تعذر حفظ الملف: ");
const QString kPrintFailed = QStringLiteral(u"تعذر الطباعة: ");
const QString kShareFailed = QStringLiteral(u"تعذر مشاركة الملف: ");
const QString kNoTemporaryFolder = QStringLiteral(u"لا يوجد مجلد مؤقت");
const QString kNothingSaved = QStringLiteral(u"لم يُحفظ أي ملف");
const QString kNoPrinter = QStringLiteral(u"لا توجد طابعة متاحة");
const QString kPrintNotSent = QStringLiteral(u"تعذر إرسال الصفحات إلى الطابعة");

}  // namespace

QCoro::Task<> _savePdfToDownloads(QPointer<AiExamGeneratorPageState> page) {
  if (!shown(page) || page->_isBusy) co_return;
  page->setState([&] { page->_isBusy = true; });
  page->_saveTeacherBranding();
  try {
    const QByteArray bytes = requirePdf(co_await _generateCurrentPdfBytes(*page));
    if (!shown(page)) co_return;
    const QString name = currentFileName(*page);
    const QString folder = page->_privateTempFolder();
    if (folder.isEmpty()) fail(kNoTemporaryFolder);
    const QString temporary = QDir(folder).filePath(name);
    writeWhole(temporary, bytes);
    const QVariant answer = co_await invokeFileFacility(kSavePdf, savePdfArguments(temporary, name));
    if (!shown(page)) co_return;
    const QString saved = answer.toString();
    if (saved.isEmpty()) fail(kNothingSaved);
    showSaved(saved);
  } catch (...) {
    if (shown(page)) showFailure(kSaveFailed, std::current_exception());
  }
  if (shown(page)) page->setState([&] { page->_isBusy = false; });
}

QCoro::Task<> _directPrint(QPointer<AiExamGeneratorPageState> page) {
  if (!shown(page)) co_return;
  page->_saveTeacherBranding();
  try {
    const QString name = currentFileName(*page);
    const QByteArray bytes = requirePdf(co_await _generateCurrentPdfBytes(*page));
    if (!shown(page)) co_return;
    const auto printing = Platform::services().printing;
    if (!printing) fail(kNoPrinter);
    // The dialog answers false both when the teacher cancels and when printing fails; only a
    // failed print is a failure.
    bool painted = false, paintFailed = false;
    co_await printing->print(name, [&](QPrinter &printer) {
      painted = true;
      paintFailed = !pdf::printPdfPages(bytes, printer);
      return !paintFailed;
    });
    if (painted && paintFailed) fail(kPrintNotSent);
  } catch (...) {
    if (shown(page)) showFailure(kPrintFailed, std::current_exception());
  }
}

QCoro::Task<> _sharePdfFile(QPointer<AiExamGeneratorPageState> page) {
  if (!shown(page)) co_return;
  page->_saveTeacherBranding();
  try {
    const QByteArray bytes = requirePdf(co_await _generateCurrentPdfBytes(*page));
    if (!shown(page)) co_return;
    SnackBar::show(savedMessage(sharePdf(bytes, currentFileName(*page))), SnackBarKind::success);
  } catch (...) {
    if (shown(page)) showFailure(kShareFailed, std::current_exception());
  }
}

QCoro::Task<> _exportAllFourModelsPdf(QPointer<AiExamGeneratorPageState> page) {
  if (!shown(page)) co_return;
  page->_saveTeacherBranding();
  page->setState([&] { page->_isBusy = true; });
  try {
    const QString name = _fourModelsPdfFileName(page->_state->unit, page->_exportMode);
    const ExamPdfExportMode mode = page->_exportMode;
    const ExamTemplateType templateType = page->_currentTemplate;
    const QByteArray bytes = requirePdf(
        co_await ExamPdfTemplateEngine::generateMultiModelPdfBytes(_fourModelContents(*page), mode, templateType));
    if (shown(page)) SnackBar::show(savedMessage(sharePdf(bytes, name)), SnackBarKind::success);
  } catch (...) {
    if (shown(page)) showFailure(kShareFailed, std::current_exception());
  }
  if (shown(page)) page->setState([&] { page->_isBusy = false; });
}

void setFileFacilityForTesting(FileFacility facility) { testFacility() = std::move(facility); }

}  // namespace exam_generator
