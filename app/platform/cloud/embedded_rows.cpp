#include "platform/cloud/embedded_rows.h"

std::optional<StoredDocument> parseRow(const RawDocumentRow &row) {
  auto parsed = json::parse(row.text.toUtf8());
  if (!parsed || !parsed->is_object()) return std::nullopt;
  return StoredDocument{std::move(*parsed), row.created, row.updated};
}

ParsedDocuments parseRows(const std::vector<RawDocumentRow> &rows) {
  ParsedDocuments parsed;
  parsed.documents.reserve(rows.size());
  for (const RawDocumentRow &row : rows) {
    if (auto stored = parseRow(row)) {
      parsed.documents.emplace_back(row.key, std::move(*stored));
    } else {
      parsed.unreadable << row.path;
    }
  }
  return parsed;
}
