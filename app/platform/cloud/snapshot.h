// What a read gives: one document, or the documents of a query in query order.
#pragma once
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/cloud/cloud_error.h"
#include "platform/cloud/timestamp.h"
#include "platform/core/json.h"

struct DocumentSnapshot {
  QString id;
  QString path;  // "teachers/u1"
  bool exists = false;
  Json data = Json::object();  // empty object when the document does not exist
  // The commit time of the last write; empty when the document does not exist.
  std::optional<Timestamp> updateTime;
};

struct QuerySnapshot {
  std::vector<DocumentSnapshot> docs;
  bool empty() const { return docs.empty(); }
  int size() const { return static_cast<int>(docs.size()); }
};

using DocumentCallback = std::function<void(const DocumentSnapshot &)>;
using QueryCallback = std::function<void(const QuerySnapshot &)>;
using ErrorCallback = std::function<void(const CloudError &)>;
