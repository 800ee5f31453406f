// The builder's sheets that edit the header and the blocks, and its picture picker.
#include <QFileInfo>
#include <QPointer>

#include "free_exam/free_exam_block_sheets.h"
#include "free_exam/free_exam_builder_page.h"
#include "free_exam/free_exam_header_sheet.h"
#include "free_exam/free_exam_image_picker.h"
#include "platform/cloud/cloud_error_text.h"
#include "services/image_compression_service.h"
#include "platform/core/file_selector.h"
#include "platform/core/platform_services.h"
#include "free_exam/free_exam_log.h"

namespace {
// A picker bound to a page that may close while a sheet waits on the dialog.
std::function<QCoro::Task<std::optional<QString>>()> pickerOf(FreeExamBuilderPage *page) {
  QPointer<FreeExamBuilderPage> target(page);
  return [target]() -> QCoro::Task<std::optional<QString>> {
    if (!target) co_return std::nullopt;
    co_return co_await target->pickCompressedImageBase64();
  };
}

// For the failure being handled: its technical text goes to the log.
QString imageFailure() {
  return QStringLiteral(u"تعذر تحميل الصورة: ") +
         cloud_error_text::forCurrentFailure(lcFreeExam(), QStringLiteral("FreeExamBuilderPage image"));
}

QString imageDialogTitle() { return QStringLiteral(u"اختيار صورة"); }

QList<FileFilter> imageFilters() {
  return {{QStringLiteral(u"الصور"),
           {QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.gif"),
            QStringLiteral("*.bmp"), QStringLiteral("*.webp")}}};
}
}  // namespace

QCoro::Task<> FreeExamBuilderPage::openHeaderAndStyleSheet() {
  QPointer<FreeExamBuilderPage> self(this);
  const std::optional<FreeExamProject> values = co_await free_exam_header_sheet::show(this, project_, pickerOf(this));
  if (!self || !values) co_return;
  commitMutation([&](FreeExamProject &p) { free_exam_header_sheet::apply(p, *values); });
}

QCoro::Task<> FreeExamBuilderPage::showAddBlockTypeSheet() {
  QPointer<FreeExamBuilderPage> self(this);
  const std::optional<FreeQuestionType> type = co_await free_exam_block_sheets::chooseType(this);
  if (!self || !type) co_return;
  if (commitMutation([&](FreeExamProject &p) { p.blocks.append(FreeExamBlock::createDefault(*type)); }))
    co_await openEditBlockSheet(static_cast<int>(project_.blocks.size()) - 1);
}

QCoro::Task<> FreeExamBuilderPage::openEditBlockSheet(int index) {
  if (index < 0 || index >= project_.blocks.size()) co_return;
  QPointer<FreeExamBuilderPage> self(this);
  const QString id = project_.blocks[index].id;
  const std::optional<FreeExamBlock> edited =
      co_await free_exam_block_sheets::edit(this, project_.blocks[index], pickerOf(this));
  if (!self || !edited) co_return;
  // The sheet is modal, but the position is checked again: the block must still be there.
  if (index >= project_.blocks.size() || project_.blocks[index].id != id) co_return;
  commitMutation([&](FreeExamProject &p) { p.blocks[index] = *edited; });
}

QCoro::Task<std::optional<QString>> FreeExamBuilderPage::pickCompressedImageBase64() {
  const std::shared_ptr<FileSelector> selector = Platform::services().fileSelector;
  if (!selector) co_return std::nullopt;
  QPointer<FreeExamBuilderPage> self(this);
  const std::optional<QString> path = co_await selector->openFile(imageDialogTitle(), imageFilters());
  if (!self || !path) co_return std::nullopt;
  QByteArray picked;
  try {
    picked = free_exam_images::readPickedFile(*path);
  } catch (const std::exception &) {
    showSnack(imageFailure(), true);
    co_return std::nullopt;
  }
  // Compression hands back the input when it cannot shrink it; the check below still refuses
  // what is no picture or stays too large.
  const QByteArray compressed = co_await ImageCompressionService::compressImage(
      std::move(picked), free_exam_images::pickedMaxDimension, free_exam_images::pickedJpegQuality);
  if (!self) co_return std::nullopt;
  try {
    co_return free_exam_images::encodePicked(compressed);
  } catch (const std::exception &) {
    showSnack(imageFailure(), true);
  }
  co_return std::nullopt;
}
