#include "students/activity_log_service.h"

#include <QCryptographicHash>
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/arabic_count.h"
#include "platform/core/clock.h"
#include "students/students_log.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "students/students_preference_keys.h"
#include "services/device_state_scope.h"

namespace {
namespace keys = students_preferences;

// The same path gives the same key in every run (unlike a seeded hash).
QString fileKey(const QString &path) {
  const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1);
  return QString::fromLatin1(digest.toHex().left(16));
}

// The study activity is the signed-in account's own (nobody's under the device's keys). What
// cannot be read of a stored value is kept aside before the first write replaces it.
preference_aside::Reader activityReader(const PreferenceDeclaration &key) {
  return {key.storedKey(), QStringLiteral("ActivityLogService"),
          preference_aside::noticeAbout(QStringLiteral(u"نشاط المذاكرة"))};
}

QStringList storedList(const PreferenceDeclaration &key) { return preference_aside::readTextList(activityReader(key)); }

// A count the study statistics show as an int: a stored one below 0 or past an int's range is kept
// aside and counts from 0 again, never cut to fit.
qint64 storedCount(const PreferenceDeclaration &key) {
  return preference_aside::readWholeNumber(activityReader(key), 0, INT_MAX).value_or(0);
}

QStringList pagesRead() {
  const QStringList stored = storedList(keys::pagesRead);
  QStringList distinct;
  distinct.reserve(stored.size());
  QSet<QString> seen;
  for (const QString &page : stored) {
    if (!seen.contains(page)) {
      seen.insert(page);
      distinct.push_back(page);
    }
  }
  return distinct;
}

int roundHalfAway(double value) { return static_cast<int>(std::lround(value)); }
}  // namespace

void ActivityLogService::log(const QString &title, const QString &type, const QString &subtitle) {
  QStringList entries = storedList(keys::activityLog);
  ActivityEntry entry{type, title, subtitle, Clock::now()};
  entries.prepend(json::dumpText(entry.toJson()));
  if (entries.size() > maxEntries) entries.resize(maxEntries);
  keys::activityLog.set(entries);
}

void ActivityLogService::recordPageRead(const QString &filePath, int pageNumber, const QString &fileTitle) {
  QStringList pages = pagesRead();
  const QString element = fileKey(filePath) + QLatin1Char('_') + QString::number(pageNumber);
  if (pages.contains(element)) return;
  pages.push_back(element);
  keys::pagesRead.set(pages);
  if (pageNumber == 1 || pageNumber % 5 == 0) {
    log(QStringLiteral(u"قراءة صفحة %1 من: %2").arg(pageNumber).arg(fileTitle), QStringLiteral("read"),
        QStringLiteral(u"إجمالي الصفحات المقروءة: ") + arabicCount(pages.size(), arabic_nouns::page));
  }
}

void ActivityLogService::recordQuizResult(int score, const QString &quizTitle, int total) {
  const int percent = total < 1 ? 0 : roundHalfAway(static_cast<double>(score) / total * 100.0);
  // Both stay within what their reader takes: at the end of it they stop there, never wrap.
  const auto counted = [](qint64 sum) { return std::clamp<qint64>(sum, 0, INT_MAX); };
  keys::quizzesCompleted.set(counted(storedCount(keys::quizzesCompleted) + 1));
  keys::quizzesScoreSum.set(counted(storedCount(keys::quizzesScoreSum) + percent));
  log(QStringLiteral(u"اجتياز اختبار إلكتروني (%1)").arg(quizTitle), QStringLiteral("quiz"),
      QStringLiteral(u"النتيجة: %1 من %2 (%3%)").arg(score).arg(total).arg(percent));
}

void ActivityLogService::recordToolUse(const QString &toolName) {
  log(QStringLiteral(u"استخدام أداة: ") + toolName, QStringLiteral("tool"));
}

QList<ActivityEntry> ActivityLogService::getLogs() {
  QList<ActivityEntry> entries;
  int unreadable = 0;
  for (const QString &text : storedList(keys::activityLog)) {
    const auto parsed = json::parse(text);
    const auto entry = parsed ? ActivityEntry::fromJson(*parsed) : std::nullopt;
    if (entry) {
      entries.push_back(*entry);
    } else {
      ++unreadable;
    }
  }
  // One damaged line must not hide the whole history.
  if (unreadable > 0) {
    qCWarning(lcStudents).noquote()
        << QStringLiteral("ActivityLogService getLogs error: %1 unreadable entries skipped").arg(unreadable);
  }
  return entries;
}

std::pair<int, int> ActivityLogService::getQuizStats() {
  const qint64 count = storedCount(keys::quizzesCompleted);
  const qint64 sum = storedCount(keys::quizzesScoreSum);
  const int average = count < 1 ? 0 : roundHalfAway(static_cast<double>(sum) / static_cast<double>(count));
  return {static_cast<int>(count), average};
}

int ActivityLogService::getTotalPagesRead() { return static_cast<int>(pagesRead().size()); }
