// The requests and answers of the online document database's REST interface: a write of a
// commit (document, mask, transforms, precondition), a structured query with its parent, a
// document read back, and a failed answer as the cloud layer's CloudError.
#pragma once
#include <QString>
#include <optional>

#include "platform/cloud/cloud_error.h"
#include "platform/cloud/document_write.h"
#include "platform/cloud/query_definition.h"
#include "platform/cloud/snapshot.h"
#include "platform/core/json.h"

struct HttpResponse;
struct OnlineAnswer;
struct ServiceError;

namespace firestore_requests {

// "projects/<project>/databases/(default)/documents".
QString documentsRoot(const QString &projectId);

// One entry of a commit's "writes". Throws CloudError "invalid-argument" for a misplaced or
// unknown field value, as the embedded backend does at commit.
Json encodeWrite(const DocumentWrite &write, const QString &documentsRoot,
                 const std::optional<WritePrecondition> &guard);

struct EncodedQuery {
  QString parentPath;           // the document the collection hangs under; empty at the root
  Json body;                    // {"structuredQuery": ...}
  bool reverseResults = false;  // limit-to-last was sent as the reversed order
  std::optional<int> keepLast;  // limit-to-last with a cursor: keep this many from the end
};
// Whether the query goes out in the reverse of its order: limit-to-last without a cursor is sent
// as the first ones of the reversed order.
bool sentReversed(const QueryDefinition &query);
// Validates first (CloudError "invalid-argument").
EncodedQuery encodeQuery(const QueryDefinition &query, const QString &documentsRoot);

// A document of an answer ({"name", "fields", "updateTime", ...}).
DocumentSnapshot decodeDocument(const Json &document, const QString &documentsRoot);
// The same, only when it is a document of the service's: it has its name under the root (the path
// asked for, unless that is empty) and its fields, when any, are a map.
std::optional<DocumentSnapshot> namedDocument(const Json &document, const QString &documentsRoot, const QString &path);

// The failure an answer stands for, in whichever form the service sent it (service_error.h):
// its status ("PERMISSION_DENIED" -> "permission-denied"), "unavailable" when no answer came,
// "deadline-exceeded" when the deadline ran out, "resource-exhausted" past the size cap.
// A page that is not the service's answer fails as "foreign-answer" (online_answer.h); a query
// refused for want of its index as "missing-index".
CloudError failure(const QString &service, const HttpResponse &response, const QString &what);
// The same, carrying the wait the service asked for past the call's deadline.
CloudError failure(const QString &service, const OnlineAnswer &answer, const QString &what);
CloudError failure(const QString &service, const ServiceError &error, const QString &what);

// The documents of a completed runQuery answer, a list of results. An error element among them
// fails the whole query with its code, and an answer that is no list (a stream cut short) fails
// with "unknown": partial results are never taken for the answer.
// lastDocument, when given, receives the last document as the service sent it.
std::vector<DocumentSnapshot> decodeQueryAnswer(const HttpResponse &response, const QString &documentsRoot,
                                                const QString &what, Json *lastDocument = nullptr);

// Paging a structured query: the order made whole by the document name (the service's own order
// when none is asked), and the query continued just after a document of its last page.
Json inNameOrder(Json structuredQuery);
Json after(Json structuredQuery, const Json &lastDocument);

}  // namespace firestore_requests
