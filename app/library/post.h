// One file of the library catalogue, read from and written to the catalogue JSON form.
#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "platform/core/json.h"
#include "services/grade_option.h"

struct CatalogueFields;

struct Post {
  QString id;
  QString title;
  QString articleUrl;
  QString image;
  QString summary;
  QStringList labels;
  std::optional<GradeDef> grade;
  QString term;
  QString kind;
  QString author;
  QString pageCount;
  QString fileSize;
  std::optional<QString> fileUrl;
  std::optional<QString> previewUrl;
  std::optional<QDateTime> published;

  // Reads the catalogue JSON form; where the source does not say, the classifier gives grade,
  // term and kind. Throws std::runtime_error when a text key holds another kind of value or
  // "labels" is not a list of texts (the callers skip such an entry).
  static Post fromJson(const Json &object);
  // The same with the file host's setting already read (a whole catalogue reads it once).
  static Post fromJson(const Json &object, const QString &driveFileHost);
  // The same from the fields a catalogue reader took out of one object.
  static Post fromFields(const CatalogueFields &fields, const QString &driveFileHost);
  // Reads one entry of a Blogger JSON feed, taking the file's facts out of its HTML body. Missing
  // parts take defaults; throws std::runtime_error when "link" or "category" is not a list or a
  // text field is not a map.
  static Post fromEntry(const Json &entry);
  // The 15 keys of the catalogue JSON form, in their order.
  Json toJson() const;

  // The normalised title, summary, author and labels; computed once per record.
  const QString &searchIndex() const;
  // Published less than 22 whole days ago (or in the future).
  bool isNew() const;
  // The publication time the catalogue sorts by: 1 January 2000 local time when there is none.
  QDateTime sortTime() const;
  // sortTime() as milliseconds since the epoch; computed once per record (placing a local time
  // in its zone costs more than the whole rest of a search's test of one file).
  qint64 sortMillis() const;

 private:
  mutable std::shared_ptr<QString> searchMemo_;
  mutable std::optional<qint64> sortMillisMemo_;
};

using PostList = QList<Post>;

// Newest first; files without a date after every file published since 2000.
void sortNewestFirst(PostList &posts);
// The places of the files in that order (files of the same time keep their order).
QList<qsizetype> newestFirstRows(const PostList &posts);

// The Google Drive file id in a link ("/file/d/<id>", else the "id" query key).
std::optional<QString> driveFileId(const QString &link);
