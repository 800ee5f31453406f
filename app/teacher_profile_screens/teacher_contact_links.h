// How a visitor reaches a teacher: the contact values the teacher published, the prepared
// WhatsApp messages and the links. Every link is built from a checked value and is either a
// tel: link or an https link to the service's own host, so a profile field can never make
// the app open another scheme, host or a local file.
#pragma once
#include <QList>
#include <QString>
#include <QUrl>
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

// None when the value cannot make a safe link of its kind.
std::optional<QUrl> whatsAppLink(const QString &number, const QString &message);
std::optional<QUrl> callLink(const QString &phone);
std::optional<QUrl> facebookLink(const QString &value);
std::optional<QUrl> telegramLink(const QString &value);

// Hands the link to the launcher (a refused one once more when retry is set); a missing link
// or a launcher that fails shows failureText in a snack bar.
void open(const std::optional<QUrl> &link, const QString &failureText, bool retry = true);
}  // namespace teacher_contact
