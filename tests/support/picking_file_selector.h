// The file dialogs of a test: each open answers the next prepared list of paths (an empty list,
// or none left, is a cancelled dialog); nothing is ever saved through it.
#pragma once
#include <QStringList>
#include <deque>

#include "platform/core/file_selector.h"

class PickingFileSelector : public FileSelector {
 public:
  std::deque<QStringList> answers;
  QCoro::Task<std::optional<QString>> openFile(QString, QList<FileFilter>, QString) override {
    const QStringList next = take();
    if (next.isEmpty()) co_return std::nullopt;
    co_return next.first();
  }
  QCoro::Task<QStringList> openFiles(QString, QList<FileFilter>, QString) override { co_return take(); }
  QCoro::Task<std::optional<QString>> saveFile(QString, QString, QList<FileFilter>) override { co_return std::nullopt; }

 private:
  QStringList take() {
    if (answers.empty()) return {};
    QStringList next = answers.front();
    answers.pop_front();
    return next;
  }
};
