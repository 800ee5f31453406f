// File dialogs as awaitable tasks: the dialog is opened window-modal without a nested event
// loop, and the task resumes when it closes.
#include <QApplication>
#include <QCoroSignal>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>

#include "platform/file_selector.h"

QString fileDialogFilter(const FileFilter &filter) {
  return QStringLiteral("%1 (%2)").arg(filter.name, filter.patterns.join(u' '));
}

namespace {

QCoro::Task<std::optional<QString>> runDialog(QFileDialog::AcceptMode mode, QString title, QString start,
                                              QList<FileFilter> filters) {
  QPointer<QFileDialog> dialog = new QFileDialog(QApplication::activeWindow(), title, start);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAcceptMode(mode);
  dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  QStringList names;
  for (const FileFilter &filter : filters) names << fileDialogFilter(filter);
  if (!names.isEmpty()) dialog->setNameFilters(names);
  // The dialog deletes itself when it closes, and the wake-up the task awaits would go with it;
  // so its answer is taken as it finishes and the task wakes from a timer of its own.
  int result = QDialog::Rejected;
  QStringList chosen;
  QTimer finished;
  finished.setSingleShot(true);
  QObject::connect(dialog.data(), &QDialog::finished, &finished, [&](int code) {
    result = code;
    chosen = dialog ? dialog->selectedFiles() : QStringList{};
    finished.start(0);
  });
  dialog->open();
  co_await qCoro(&finished, &QTimer::timeout);
  if (result != QDialog::Accepted || chosen.isEmpty()) co_return std::nullopt;
  co_return chosen.first();
}

class QtFileSelector final : public FileSelector {
 public:
  QCoro::Task<std::optional<QString>> openFile(QString title, QList<FileFilter> filters, QString startFolder) override {
    return runDialog(QFileDialog::AcceptOpen, std::move(title), std::move(startFolder), std::move(filters));
  }
  QCoro::Task<std::optional<QString>> saveFile(QString title, QString suggestedPath, QList<FileFilter> filters) override {
    return runDialog(QFileDialog::AcceptSave, std::move(title), std::move(suggestedPath), std::move(filters));
  }
};

}  // namespace

std::shared_ptr<FileSelector> createQtFileSelector() { return std::make_shared<QtFileSelector>(); }
