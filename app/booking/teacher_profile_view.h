// What the branded booking profile shows of a bookable teacher's entry, as plain values: the
// mode, the starting price, the schedule cards with the slot each books, the introduction
// video's id and thumbnail, and the share link. Missing keys fall back, never fail.
#pragma once
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

#include "booking/booking_teacher_entry.h"

namespace teacher_profile_view {
enum class Mode { online, inPerson, both };
Mode modeOf(const BookingTeacherEntry &entry);
// "أونلاين", "حضوري / سنتر" or "أونلاين وحضوري".
QString modeLabel(Mode mode);
// sessionPriceOnline, else monthlyPriceCenter, else "حسب الباقة".
QString startingPrice(const BookingTeacherEntry &entry);
// The trust figure of the rating: "موثّق" below one review, else "4.3 (3)".
QString ratingFigure(double average, int count);

struct ScheduleCard {
  QString title;
  QString details;  // grade, days, time and place joined with " • "
  QString slot;     // title, days and time joined with " — "
};
QList<ScheduleCard> scheduleCards(const BookingTeacherEntry &entry);

// The video's id of a YouTube link (short link, "v=" query, embed or shorts link), at least
// six characters of letters, digits, "_" and "-"; none otherwise.
std::optional<QString> extractYoutubeId(const QString &link);
// "https://<thumbnail host>/vi/<id>/hqdefault.jpg" from the setting "endpoints.videoThumbnailHost";
// empty when the setting is unset.
QUrl thumbnailUrl(const QString &videoId);
// The link the system may open: an https address with a host; empty otherwise.
QUrl openableVideoLink(const QString &link);
// "https://<web host>/t/<slug>" (the uid when the slug is empty), no query; empty without a host.
QString shareLink(const BookingTeacherEntry &entry);
}  // namespace teacher_profile_view
