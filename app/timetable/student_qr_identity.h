// What identifies a group's student outside the app: the code printed on the card, the entry
// link into the teacher's academy (the deployment's web host "endpoints.webHost", "/t/", the
// teacher's slug, "?sc=" and the code, both URL-encoded), the text of the card's QR code and
// the message to the parent that goes with the card. Pure functions of their arguments.
#pragma once
#include <QString>
#include <optional>

#include "teacher_accounts/teacher_profile.h"
#include "teacher_groups/teacher_group.h"

class StudentQrIdentity {
 public:
  // The student's full code ("ST-4821-K7QFM-2XD9P"), the one that opens the student's portal;
  // the short code alone while the student has no secret yet. Depends on the student only.
  static QString codeFor(const TeacherGroup &group, int index, const GroupStudent &student);

  // The web host with its scheme and without a trailing "/"; empty when none is configured.
  static QString webHost();
  // The host without its scheme ("academy.example.org"), as the card prints it.
  static QString webHostName();
  // The profile's appSlug, trimmed; empty without a profile.
  static QString slugOf(const std::optional<TeacherProfile> &profile);

  // The slug link when there is a slug and a host, else the bare host (empty without one).
  static QString portalUrlFor(const QString &code, const std::optional<TeacherProfile> &profile);
  // The slug link, or without one "VESPRA_STUDENT|<code>|<student>|<group>" with both names
  // cleaned.
  static QString qrPayloadFor(const QString &code, const TeacherGroup &group,
                              const std::optional<TeacherProfile> &profile, const GroupStudent &student);
  // Why the cards' QR codes carry no link (the web host unset, or the teacher's app not saved
  // with a link name yet) and what makes one; nullopt when they carry the link.
  static std::optional<QString> missingLinkNotice(const std::optional<TeacherProfile> &profile);
  // The card's data as lines for the parent; the link line only with a slug link.
  static QString buildWhatsAppCardMessage(const QString &code, const TeacherGroup &group,
                                          const std::optional<TeacherProfile> &profile, const GroupStudent &student,
                                          const QString &teacherName);
};
