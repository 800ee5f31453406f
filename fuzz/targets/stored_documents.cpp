// The embedded store's document rows as its database file holds them (one row per line of the
// input): each row is a JSON object or is left out, and a query filters and orders what was read.
#include "platform/cloud/embedded_rows.h"
#include "platform/cloud/query_engine.h"
#include "support/fuzz_setup.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  fuzz_setup::start(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::vector<RawDocumentRow> rows;
  int n = 0;
  for (const QByteArray &line : fuzz_setup::bytesOf(data, size).split('\n')) {
    const QString id = QStringLiteral("d%1").arg(n++);
    rows.push_back({id, QStringLiteral("items/") + id, QString::fromUtf8(line), n, n});
  }
  const ParsedDocuments parsed = parseRows(rows);
  if (parsed.documents.size() + size_t(parsed.unreadable.size()) != rows.size()) __builtin_trap();
  std::vector<query_engine::Candidate> candidates;
  for (const auto &[key, document] : parsed.documents) candidates.push_back({&key, &document.data});
  // The first document's fields as the query's values, so filters meet values of every kind.
  const Json first = parsed.documents.empty() ? Json::object() : parsed.documents.front().second.data;
  QueryDefinition query;
  query.collectionPath = QStringLiteral("items");
  query.orderBy.push_back({FieldPath("a"), true});
  query.orderBy.push_back({FieldPath("b.c"), false});
  query.filters.push_back({FieldPath("a"), WhereOp::greaterThanOrEqual, first.value("a", Json())});
  query.limit = 5;
  try {
    (void)query_engine::run(query, candidates);
  } catch (const std::exception &) {
    // A query the engine refuses (a null bound) is the caller's fault, not the documents'.
  }
  query.filters = {{FieldPath("tags"), WhereOp::arrayContainsAny,
                    first.contains("tags") && first["tags"].is_array() && !first["tags"].empty() ? first["tags"]
                                                                                                 : Json::array({1})}};
  query.orderBy = {{FieldPath("b.c"), true}};
  try {
    (void)query_engine::run(query, candidates);
  } catch (const std::exception &) {}
  return 0;
}
