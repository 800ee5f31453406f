#include "platform/cloud/field_path.h"

FieldPath::FieldPath(const QString &dotted) {
  if (dotted.isEmpty()) return;
  for (const QString &part : dotted.split(QLatin1Char('.'))) segments_.push_back(part.toStdString());
}

FieldPath FieldPath::of(const QStringList &segments) {
  FieldPath path;
  for (const QString &segment : segments) path.segments_.push_back(segment.toStdString());
  return path;
}

FieldPath FieldPath::child(const std::string &name) const {
  FieldPath path = *this;
  path.segments_.push_back(name);
  return path;
}

QString FieldPath::toString() const {
  QStringList parts;
  for (const std::string &s : segments_) parts << QString::fromStdString(s);
  return parts.join(QLatin1Char('.'));
}

const Json *FieldPath::find(const Json &data) const {
  if (segments_.empty()) return nullptr;
  const Json *node = &data;
  for (const std::string &segment : segments_) {
    if (!node->is_object()) return nullptr;
    auto it = node->find(segment);
    if (it == node->end()) return nullptr;
    node = &*it;
  }
  return node;
}

void FieldPath::assign(Json &data, Json value) const {
  if (segments_.empty()) return;
  Json *node = &data;
  for (size_t i = 0; i + 1 < segments_.size(); ++i) {
    if (!node->is_object()) *node = Json::object();
    node = &(*node)[segments_[i]];
  }
  if (!node->is_object()) *node = Json::object();
  (*node)[segments_.back()] = std::move(value);
}

void FieldPath::erase(Json &data) const {
  if (segments_.empty()) return;
  Json *node = &data;
  for (size_t i = 0; i + 1 < segments_.size(); ++i) {
    if (!node->is_object()) return;
    auto it = node->find(segments_[i]);
    if (it == node->end()) return;
    node = &*it;
  }
  if (node->is_object()) node->erase(segments_.back());
}
