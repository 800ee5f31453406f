// The file dialogs of a test: each open answers the next prepared list of paths (an empty list,
// or none left, is a cancelled dialog); nothing is ever saved through it. Also what the tests of
// picked files share: installing the selector, and writing the file a user would pick.
#pragma once
#include <QDir>
#include <QFile>
#include <QStringList>
#include <deque>
#include <memory>

#include "platform/core/file_selector.h"
#include "platform/core/platform_services.h"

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

// Puts a selector in the platform's services from now on and gives it for the test to fill.
inline std::shared_ptr<PickingFileSelector> installPickingFileSelector() {
  auto selector = std::make_shared<PickingFileSelector>();
  PlatformServices services = Platform::services();
  services.fileSelector = selector;
  Platform::install(services);
  return selector;
}

// Writes a file the user will pick, in folder, and gives its path (empty when it cannot be written).
inline QString writePickedFile(const QString &folder, const QString &name, const QByteArray &bytes) {
  const QString path = QDir(folder).filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
  return path;
}
