// A teacher's two public counters, followers and likes, each held within 0..999,999,999.
#pragma once
#include <QString>
#include <optional>

#include "platform/core/json.h"

struct TeacherStats {
  static constexpr qint64 maxCount = 999999999;
  qint64 followers = 0;
  qint64 likes = 0;

  static const TeacherStats &zero();
  static qint64 clamp(qint64 value);
  // None gives zero; a missing or null counter reads 0, a real is truncated. A counter that
  // is not a number throws std::invalid_argument.
  static TeacherStats fromMap(const std::optional<Json> &map);
  Json toJson() const;
  TeacherStats copyWith(std::optional<qint64> newFollowers, std::optional<qint64> newLikes) const;
  QString toString() const;
  bool operator==(const TeacherStats &other) const = default;
};
