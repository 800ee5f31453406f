// A query over one collection (or every collection of one id): where-filters, order by
// several fields, limit or limit-to-last, and a start cursor. Each call returns a new query.
//
//   auto open = Cloud::documents().collection("online_exams")
//                   .where("teacherUid", WhereOp::equal, uid)
//                   .orderBy("createdAt", true).limit(20);
//   QuerySnapshot snap = co_await open.get();
#pragma once
#include <QCoroTask>
#include <memory>

#include "platform/cloud/listener_registration.h"
#include "platform/cloud/query_definition.h"
#include "platform/cloud/snapshot.h"

class Documents;

class Query {
 public:
  Query() = default;
  Query(std::shared_ptr<Documents> backend, QueryDefinition definition)
      : backend_(std::move(backend)), definition_(std::move(definition)) {}

  Query where(const FieldPath &field, WhereOp op, const Json &value) const;
  Query orderBy(const FieldPath &field, bool descending = false) const;
  Query limit(int count) const;
  // The last `count` documents in query order; needs an order.
  Query limitToLast(int count) const;
  // Values for the order-by fields, in order.
  Query startAt(std::vector<Json> values) const;
  Query startAfter(std::vector<Json> values) const;

  QCoro::Task<QuerySnapshot> get() const;
  // The present results first, then a snapshot whenever a commit changes them.
  ListenerRegistration snapshots(QObject *context, QueryCallback onNext, ErrorCallback onError = {}) const;

  const QueryDefinition &definition() const { return definition_; }

 protected:
  std::shared_ptr<Documents> backend_;
  QueryDefinition definition_;
};
