// Lets the user pick a file to open or a place to save one. Returns the chosen path, or
// nothing when the dialog was cancelled. Tests install a double in PlatformServices.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

struct FileFilter {
  QString name;          // "PDF"
  QStringList patterns;  // {"*.pdf"}
};

class FileSelector {
 public:
  virtual ~FileSelector() = default;
  virtual QCoro::Task<std::optional<QString>> openFile(QString title, QList<FileFilter> filters,
                                                       QString startFolder = {}) = 0;
  // Several files at once, in the order chosen; empty when cancelled. A selector that picks one
  // file at a time answers with that one.
  virtual QCoro::Task<QStringList> openFiles(QString title, QList<FileFilter> filters, QString startFolder = {});
  // suggestedPath: a file name or a full path the dialog starts from.
  virtual QCoro::Task<std::optional<QString>> saveFile(QString title, QString suggestedPath,
                                                       QList<FileFilter> filters) = 0;
};

// "PDF (*.pdf)", as file dialogs write a filter.
QString fileDialogFilter(const FileFilter &filter);

std::shared_ptr<FileSelector> createQtFileSelector();
