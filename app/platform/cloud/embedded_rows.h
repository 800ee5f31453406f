// Document rows of the embedded store: the text SQLite gives (read on the store's thread) and
// the parsed documents. Parsing touches nothing shared, so a whole collection is parsed on a
// worker thread instead of holding up the window.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/core/json.h"

struct StoredDocument {
  Json data;
  qint64 created = 0;
  qint64 updated = 0;
};

struct RawDocumentRow {
  QString key;  // the id within one collection, the full path across a group
  QString path;
  QString text;
  qint64 created = 0;
  qint64 updated = 0;
};

struct ParsedDocuments {
  std::vector<std::pair<QString, StoredDocument>> documents;  // by key, in row order
  QStringList unreadable;                                     // paths of rows that are not a JSON object, left out
};

// The document of one row; none when its text is not a JSON object.
std::optional<StoredDocument> parseRow(const RawDocumentRow &row);
ParsedDocuments parseRows(const std::vector<RawDocumentRow> &rows);
