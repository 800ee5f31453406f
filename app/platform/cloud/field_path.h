// A path to a field inside document data. Text converts as a dotted path ("stats.likes" is
// the field likes inside the map stats); a field name that itself holds a dot is given as
// one segment: FieldPath::of({"settings.v2"}).
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/core/json.h"

class FieldPath {
 public:
  FieldPath() = default;
  FieldPath(const QString &dotted);  // NOLINT(google-explicit-constructor): paths read like text
  FieldPath(const char *dotted) : FieldPath(QString::fromUtf8(dotted)) {}
  static FieldPath of(const QStringList &segments);
  // The path of the field `name` inside the map at this path.
  FieldPath child(const std::string &name) const;

  const std::vector<std::string> &segments() const { return segments_; }
  bool isEmpty() const { return segments_.empty(); }
  // Dotted text for messages.
  QString toString() const;

  // The value at this path, or nullptr when a segment is missing or not inside a map.
  const Json *find(const Json &data) const;
  // Sets the value, creating (or replacing with) maps along the way.
  void assign(Json &data, Json value) const;
  // Removes the field when present.
  void erase(Json &data) const;

  bool operator==(const FieldPath &) const = default;

 private:
  std::vector<std::string> segments_;
};

using FieldUpdates = std::vector<std::pair<FieldPath, Json>>;
