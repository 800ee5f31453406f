// File dialogs as awaitable tasks: the dialog is opened window-modal without a nested event
// loop, and the task resumes when it closes.
#include <QApplication>
#include <QCoroSignal>
#include <QFileDialog>
#include <QDir>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include "platform/core/bidi_text.h"
#include "platform/core/detached_task.h"
#include "platform/core/file_selector.h"

QString fileDialogFilter(const FileFilter &filter) {
  // An Arabic name ends in a left-to-right mark, so the patterns after it read as written
  // ("(*.png *.jpg)"); left to the plain rules, the first "*." goes to the far end. The mark
  // stays outside the brackets, where the dialog reads its patterns.
  const bool arabic = bidi::firstStrongDirection(filter.name) == bidi::Direction::rightToLeft;
  return QStringLiteral("%1%2 (%3)")
      .arg(filter.name, arabic ? QStringLiteral(u"\u200E") : QString(), filter.patterns.join(u' '));
}

namespace {

bool picksPictures(const QList<FileFilter> &filters) {
  static const QStringList pictures = {"*.png", "*.jpg", "*.jpeg", "*.webp", "*.gif", "*.bmp"};
  bool any = false;
  for (const FileFilter &filter : filters)
    for (const QString &pattern : filter.patterns) {
      if (!pictures.contains(pattern.toLower())) return false;
      any = true;
    }
  return any;
}

// A dialog the caller gave no folder starts in the user's Pictures (for pictures) or Documents,
// not in the program's working folder; a bare file name to save goes there too.
QString startingPlace(const QString &start, const QList<FileFilter> &filters) {
  if (!start.isEmpty() && (QDir::isAbsolutePath(start) || start.contains(u'/'))) return start;
  const QString folder = QStandardPaths::writableLocation(picksPictures(filters) ? QStandardPaths::PicturesLocation
                                                                                 : QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QDir(folder).exists()) return start;
  return start.isEmpty() ? folder : QDir(folder).filePath(start);
}

QCoro::Task<QStringList> runDialog(QFileDialog::AcceptMode mode, QString title, QString start,
                                   QList<FileFilter> filters, bool several = false) {
  QPointer<QFileDialog> dialog = new QFileDialog(QApplication::activeWindow(), title, startingPlace(start, filters));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAcceptMode(mode);
  dialog->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                      : several                       ? QFileDialog::ExistingFiles
                                                      : QFileDialog::ExistingFile);
  QStringList names;
  for (const FileFilter &filter : filters) names << fileDialogFilter(filter);
  if (!names.isEmpty()) dialog->setNameFilters(names);
  // The task waits on an object of its own, not on the dialog: a wake-up queued on a dialog
  // that deletes itself on closing (or goes with its window) would be dropped with it, and
  // the caller would wait forever. The choice is read while the dialog still exists.
  auto closed = std::make_shared<TaskCompletion>();
  auto chosen = std::make_shared<QStringList>();
  const auto finish = [closed] {
    if (closed->done) return;
    closed->done = true;
    emit closed->finished();
  };
  QFileDialog *raw = dialog.data();
  QObject::connect(raw, &QDialog::finished, closed.get(), [raw, chosen, finish](int result) {
    if (result == QDialog::Accepted) *chosen = raw->selectedFiles();
    finish();
  });
  QObject::connect(raw, &QObject::destroyed, closed.get(), finish);
  // Room for the side bar, the file list's columns and the folder's path: at its own small size
  // the dialog cuts the side bar off and shortens the path to a few letters.
  const QWidget *window = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
  QSize size = dialog->sizeHint().expandedTo(QSize(860, 540));
  if (window) size = size.boundedTo(window->size() - QSize(40, 40));
  dialog->resize(size);
  dialog->open();
  // Paths and file names read left to right inside the Arabic dialog; mirrored, "/tmp/a" would
  // show as "tmp/a/". The name field, where a path is typed too, keeps that direction whatever
  // is typed.
  for (const char *name : {"lookInCombo", "sidebar", "treeView", "listView", "fileNameEdit"})
    if (auto *part = dialog->findChild<QWidget *>(QLatin1String(name))) {
      part->setProperty("keepsDirection", true);
      part->setLayoutDirection(Qt::LeftToRight);
    }
  if (!closed->done) co_await qCoro(closed.get(), &TaskCompletion::finished);
  co_return *chosen;
}

QCoro::Task<std::optional<QString>> firstOf(QCoro::Task<QStringList> dialog) {
  const QStringList chosen = co_await std::move(dialog);
  if (chosen.isEmpty()) co_return std::nullopt;
  co_return chosen.first();
}

class QtFileSelector final : public FileSelector {
 public:
  QCoro::Task<std::optional<QString>> openFile(QString title, QList<FileFilter> filters, QString startFolder) override {
    return firstOf(runDialog(QFileDialog::AcceptOpen, std::move(title), std::move(startFolder), std::move(filters)));
  }
  QCoro::Task<QStringList> openFiles(QString title, QList<FileFilter> filters, QString startFolder) override {
    return runDialog(QFileDialog::AcceptOpen, std::move(title), std::move(startFolder), std::move(filters), true);
  }
  QCoro::Task<std::optional<QString>> saveFile(QString title, QString suggestedPath,
                                               QList<FileFilter> filters) override {
    return firstOf(runDialog(QFileDialog::AcceptSave, std::move(title), std::move(suggestedPath), std::move(filters)));
  }
};

}  // namespace

QCoro::Task<QStringList> FileSelector::openFiles(QString title, QList<FileFilter> filters, QString startFolder) {
  const std::optional<QString> one = co_await openFile(std::move(title), std::move(filters), std::move(startFolder));
  if (!one || one->isEmpty()) co_return QStringList{};
  co_return QStringList{*one};
}

std::shared_ptr<FileSelector> createQtFileSelector() { return std::make_shared<QtFileSelector>(); }
