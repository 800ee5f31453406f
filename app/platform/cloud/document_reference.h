// References to documents and collections. A reference built from an invalid id or path is
// still a value, but every operation on it fails with "invalid-argument" (and its listeners
// get that error), so bad input never lands on another document.
//
//   DocumentReference teacher = Cloud::documents().collection("teachers").doc(uid);
//   co_await teacher.set({{"name", name}, {"updatedAt", FieldValue::serverTimestamp()}},
//                        SetOptions::withMerge());
//   co_await teacher.update({{"stats.likes", FieldValue::increment(1)}});
#pragma once
#include <QCoroTask>
#include <memory>

#include "platform/cloud/query.h"

class CollectionReference;

struct SetOptions {
  // Writes only the fields given (nested maps field by field) and keeps the others.
  bool merge = false;
  static SetOptions withMerge() { return SetOptions{true}; }
};

class DocumentReference {
 public:
  DocumentReference() = default;
  DocumentReference(std::shared_ptr<Documents> backend, const QString &path);

  const QString &id() const { return id_; }
  const QString &path() const { return path_; }
  bool isValid() const { return problem_.isEmpty() && backend_; }
  const QString &problem() const { return problem_; }

  CollectionReference collection(const QString &collectionId) const;
  CollectionReference parent() const;

  QCoro::Task<DocumentSnapshot> get() const;
  QCoro::Task<> set(const Json &data, SetOptions options = {}) const;
  // Keys are dotted field paths; the document must exist ("not-found" otherwise).
  QCoro::Task<> update(const Json &fields) const;
  // For field names that hold a dot: FieldPath::of({"v1.2"}).
  QCoro::Task<> updateFields(const FieldUpdates &fields) const;
  QCoro::Task<> remove() const;
  // The present document first, then one snapshot per committed write to it.
  ListenerRegistration snapshots(QObject *context, DocumentCallback onNext, ErrorCallback onError = {}) const;

  bool operator==(const DocumentReference &other) const { return path_ == other.path_; }

 private:
  friend class CollectionReference;
  std::shared_ptr<Documents> backend_;
  QString path_;
  QString id_;
  QString problem_;
};

class CollectionReference : public Query {
 public:
  CollectionReference() = default;
  CollectionReference(std::shared_ptr<Documents> backend, const QString &path);

  const QString &id() const { return spec_.collectionId; }
  const QString &path() const { return spec_.collectionPath; }
  bool isValid() const { return spec_.problem.isEmpty() && backend_; }

  DocumentReference doc(const QString &documentId) const;
  // A new document with an automatic id.
  DocumentReference doc() const;
  // Writes the data under an automatic id.
  QCoro::Task<DocumentReference> add(const Json &data) const;

 private:
  friend class DocumentReference;
};

// Splits update keys written as dotted paths.
FieldUpdates fieldUpdatesFromDotted(const Json &fields);
