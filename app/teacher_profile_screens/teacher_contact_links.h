// How a visitor reaches a teacher: the contact values the teacher published, the prepared
// WhatsApp messages. Their links are built and checked by contact_links (a tel: link or an
// https link to the service's own host, or the reason there is none).
#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "platform/core/json_fwd.h"

struct TeacherProfile;

struct TeacherContactValues {
  bool allowContact = true;
  QString whatsapp;  // the WhatsApp field, else the phone when that field is absent
  QString phone;
  QString telegram;
  QString facebook;
  QString teachingLocations;
  QList<Json> schedules;

  // Present means not empty after trimming.
  bool hasContacts() const;
  // The values of the shown profile; none gives the defaults (contact allowed, nothing set).
  static TeacherContactValues from(const std::optional<TeacherProfile> &profile);
};

namespace teacher_contact {
QString whatsAppMessage(const QString &teacherName);
// Ends after "الطالب: ", so the sender types the student's name.
QString bookingMessage(const QString &centerName, const QString &days, const QString &grade, const QString &teacherName,
                       const QString &time);
}  // namespace teacher_contact
