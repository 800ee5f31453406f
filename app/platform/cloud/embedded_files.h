// Stored files on one machine: objects under the "cloud_files" folder of the app data folder,
// their content type and size in the embedded store, and "file:" download URLs. Object
// paths are checked (cloud_ids.h) so that no path from input leaves that folder, and bytes
// that are not of their declared type (file_content.h) are refused as "invalid-argument".
#pragma once
#include <functional>
#include <memory>

#include "platform/cloud/cloud_rules.h"
#include "platform/cloud/embedded_database.h"
#include "platform/cloud/files.h"

class EmbeddedFiles : public Files {
 public:
  EmbeddedFiles(std::shared_ptr<EmbeddedDatabase> database, QString rootFolder);

  UploadTask putBytes(QString objectPath, QByteArray bytes, QString contentType) override;
  UploadTask putFile(QString objectPath, QString localFile, QString contentType) override;
  QCoro::Task<QString> downloadUrl(QString objectPath) override;
  QCoro::Task<> remove(QString objectPath) override;
  std::optional<QString> objectPathOf(const QString &downloadUrl) const override;

  // How the rules read documents their conditions name; without it such conditions fail.
  void setDocumentReader(std::function<std::optional<Json>(const QString &)> reader) {
    readDocument_ = std::move(reader);
  }

  // The bytes moved per turn of the event loop, so progress and cancel take effect.
  static constexpr qint64 kChunkBytes = 256 * 1024;

 private:
  QString localPath(const QString &objectPath) const;
  // Throws for an invalid path or a refusing rule.
  void check(const QString &objectPath, RuleRequest::Operation operation,
             const std::optional<Json> &newData = std::nullopt);
  std::optional<Json> metadata(const QString &objectPath);
  UploadTask start(const QString &objectPath, std::unique_ptr<QIODevice> source, qint64 total,
                   const QString &contentType);

  std::shared_ptr<EmbeddedDatabase> db_;
  QString root_;
  std::function<std::optional<Json>(const QString &)> readDocument_;
};
