/*
 * Turns a teacher's directory entry into the texts, cards and links that the booking profile
 * shows, without reading the cloud or changing the entry. The functions are independent of each
 * other and can be called in any order. Only the thumbnail host and the base of the share link
 * come from outside the arguments.
 */
#include "booking/teacher_profile_view.h"

#include <QRegularExpression>
#include <QStringList>

#include "platform/core/config.h"
#include "platform/core/typed_link.h"
#include "teacher_groups/student_portal_link.h"

namespace teacher_profile_view {
namespace {
// The object and key checks come before at(), which throws on a missing key. A missing key and a
// blank value both give an empty string.
QString entryText(const Json &e, const char *key) {
  return e.is_object() && e.contains(key) ? json::asText(e.at(key)).trimmed() : QString();
}
}  // namespace

// Any other stored mode, an empty one included, is read as both.
Mode modeOf(const BookingTeacherEntry &entry) {
  const QString &mode = entry.teachingMode;
  if (mode == QLatin1String("online")) return Mode::online;
  if (mode == QLatin1String("in_person")) return Mode::inPerson;
  return Mode::both;
}

QString modeLabel(Mode mode) {
  switch (mode) {
    case Mode::online:
      return QStringLiteral(u"أونلاين");
    case Mode::inPerson:
      return QStringLiteral(u"حضوري / سنتر");
    case Mode::both:
      break;
  }
  return QStringLiteral(u"أونلاين وحضوري");
}

QString startingPrice(const BookingTeacherEntry &entry) {
  if (!entry.sessionPriceOnline.isEmpty()) return entry.sessionPriceOnline;
  const QString &monthly = entry.monthlyPriceCenter;
  return monthly.isEmpty() ? QStringLiteral(u"حسب الباقة") : monthly;
}

QString ratingFigure(double average, int count) {
  if (count < 1) return QStringLiteral(u"موثّق");
  return QString::number(average, 'f', 1) + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
}

QList<ScheduleCard> scheduleCards(const BookingTeacherEntry &entry) {
  QList<ScheduleCard> cards;
  for (const Json &item : entry.schedules) {
    ScheduleCard card;
    // The first of these keys that holds text gives the title; later ones are read only while it
    // is still empty.
    for (const char *key : {"centerName", "center", "title"}) {
      if (card.title.isEmpty()) card.title = entryText(item, key);
    }
    if (card.title.isEmpty())
      card.title = item.contains("name") ? entryText(item, "name") : QStringLiteral(u"مجموعة دراسية");
    const QString days = entryText(item, "days").isEmpty() ? entryText(item, "day") : entryText(item, "days");
    const QString time = entryText(item, "time");
    QStringList details;
    // Empty parts are left out, so no separator is doubled. With only days "Sat" and time "5 PM"
    // the details read "Sat • 5 PM", and the slot puts the title before the same two with its own
    // dash.
    for (const QString &part : {entryText(item, "grade"), days, time, entryText(item, "location")}) {
      if (!part.isEmpty()) details << part;
    }
    card.details = details.join(QStringLiteral(" • "));
    QStringList slot{card.title};
    if (!days.isEmpty()) slot << days;
    if (!time.isEmpty()) slot << time;
    card.slot = slot.join(QStringLiteral(" — "));
    cards.append(card);
  }
  return cards;
}

std::optional<QString> extractYoutubeId(const QString &link) {
  // Compiled once and tried in this order; the first match wins. The id ends at the first
  // character outside the set, so "youtu.be/abc123XYZ?t=5" gives "abc123XYZ".
  static const QList<QRegularExpression> patterns = {
      QRegularExpression(QStringLiteral("youtu\\.be/([A-Za-z0-9_-]{6,})")),
      QRegularExpression(QStringLiteral("[?&]v=([A-Za-z0-9_-]{6,})")),
      QRegularExpression(QStringLiteral("youtube\\.com/embed/([A-Za-z0-9_-]{6,})")),
      QRegularExpression(QStringLiteral("youtube\\.com/shorts/([A-Za-z0-9_-]{6,})")),
  };
  const QString text = link.trimmed();
  for (const QRegularExpression &pattern : patterns) {
    const QRegularExpressionMatch match = pattern.match(text);
    if (match.hasMatch()) return match.captured(1);
  }
  return std::nullopt;
}

QUrl thumbnailUrl(const QString &videoId) {
  QString host = Config::value(QStringLiteral("endpoints.videoThumbnailHost")).trimmed();
  if (host.isEmpty() || videoId.isEmpty()) return {};
  // The setting may be written with a scheme or closing slashes. Both are removed, because the
  // address below adds its own scheme and path.
  host.remove(QRegularExpression(QStringLiteral("^https?://")));
  while (host.endsWith(QLatin1Char('/'))) host.chop(1);
  const QUrl url(QStringLiteral("https://") + host + QStringLiteral("/vi/") + videoId +
                 QStringLiteral("/hqdefault.jpg"));
  // A host setting that does not make a usable address gives an empty URL, as an unset one does.
  return url.isValid() && !url.host().isEmpty() ? url : QUrl();
}

QUrl openableVideoLink(const QString &link) { return typed_link::web(QString(), link).url; }

QString shareLink(const BookingTeacherEntry &entry) {
  const QString base = student_portal_link::webBase();
  if (base.isEmpty()) return {};
  return base + QStringLiteral("/t/") + (entry.slug.isEmpty() ? entry.uid : entry.slug);
}
}  // namespace teacher_profile_view
