// A parent's linked children and what their teachers publish about them: the teacher's slug
// and the child's student code, and the snapshot read for one child from the cloud.
#pragma once
#include <QColor>
#include <QString>
#include <optional>

#include "platform/core/json.h"

struct LinkedChildRef {
  QString teacherSlug;
  QString studentCode;  // normalised: upper case, "ST-" prefix

  Json toJson() const;
  bool operator==(const LinkedChildRef &) const = default;
};

struct ChildPortalSnapshot {
  LinkedChildRef child;
  QString teacherName;
  QString teacherPhotoUrl;
  QString teacherWhatsapp;
  QColor brandColor;
  Json appConfig = Json::object();
  std::optional<Json> portal;  // the child's summary; none when it could not be read
  QString errorText;           // why there is no portal
  QString alertLabel;          // a new absence or grade seen by this load, else empty
  // The reads were refused for too many wrong codes; the link sheet says to wait.
  bool throttled = false;
};
