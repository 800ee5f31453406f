/*
 * Keeps the reader's state in the preferences: the page and highlights of a file under the hash of
 * its path, and a single last-read record and night mode for the whole app. Highlights are stored
 * as a JSON object from page number to strokes. Reading them repairs the stored text when part of
 * it is damaged, so savedHighlights may write as well as read.
 */
#include "library/reader_memory.h"

#include <stdexcept>

#include "library/text_hashes.h"
#include "platform/core/clock.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "library/library_preference_keys.h"
#include "services/device_state_scope.h"

// A missing or null key leaves the field's default. A value of the wrong kind throws, which makes
// savedHighlights drop the page.
PdfHighlightStroke PdfHighlightStroke::fromJson(const Json &o) {
  PdfHighlightStroke s;
  if (auto c = o.find("c"); c != o.end() && !c->is_null()) {
    if (!c->is_number()) throw std::runtime_error("\"c\" is not a number");
    // Going through a signed 64-bit number lets a negative colour wrap as intended by the
    // language: -65536 becomes 4294901760. A negative double cast straight to unsigned would be
    // undefined.
    s.color = static_cast<quint32>(static_cast<qint64>(c->get<double>()));
  }
  if (auto w = o.find("w"); w != o.end() && !w->is_null()) {
    if (!w->is_number()) throw std::runtime_error("\"w\" is not a number");
    s.width = w->get<double>();
  }
  if (auto p = o.find("p"); p != o.end() && !p->is_null()) {
    if (!p->is_array()) throw std::runtime_error("\"p\" is not a list");
    for (const Json &point : *p) {
      // Numbers after the first two are ignored.
      if (!point.is_array() || point.size() < 2 || !point[0].is_number() || !point[1].is_number())
        throw std::runtime_error("a point is not two numbers");
      s.points << QPointF(point[0].get<double>(), point[1].get<double>());
    }
  }
  return s;
}

Json PdfHighlightStroke::toJson() const {
  Json points = Json::array();
  for (const QPointF &p : this->points) points.push_back(Json::array({p.x(), p.y()}));
  return Json{{"c", color}, {"w", width}, {"p", points}};
}

namespace {
Json highlightsOf(const PageStrokes &strokes) {
  Json all = Json::object();
  for (auto it = strokes.begin(); it != strokes.end(); ++it) {
    // A page whose strokes were all erased leaves no key behind.
    if (it->isEmpty()) continue;
    Json list = Json::array();
    for (const PdfHighlightStroke &s : *it) list.push_back(s.toJson());
    all[std::to_string(it.key())] = list;
  }
  return all;
}
}  // namespace

int ReaderMemory::savedPage(const QString &path) {
  return static_cast<int>(library_preferences::savedPage.get(pathHash(path)));
}

void ReaderMemory::savePage(const QString &path, const QString &title, int page, int pageCount) {
  // The page is kept per file, while the last-read values below are overwritten by whichever file
  // is saved next.
  library_preferences::savedPage.set(pathHash(path), page);
  library_preferences::lastReadTitle.set(title);
  library_preferences::lastReadPath.set(path);
  library_preferences::lastReadPage.set(page);
  // A count of zero or less means it is not known, and the stored total stays.
  if (pageCount > 0) library_preferences::lastReadTotal.set(pageCount);
  library_preferences::lastReadTime.set(Clock::nowMs());
}

void ReaderMemory::saveTotal(int pageCount) {
  if (pageCount > 0) library_preferences::lastReadTotal.set(pageCount);
}

PageStrokes ReaderMemory::savedHighlights(const QString &path) {
  PageStrokes strokes;
  const preference_aside::Reader reader{library_preferences::highlights.storedKey(pathHash(path)),
                                        QStringLiteral("ReaderMemory"),
                                        preference_aside::noticeAbout(QStringLiteral(u"التظليل في هذا الملف"))};
  const preference_aside::JsonText stored = preference_aside::readJsonText(reader);
  if (!stored.value) return strokes;
  // A page whose strokes cannot all be read keeps the others; what was stored goes aside whole.
  bool damaged = !stored.value->is_object();
  if (stored.value->is_object()) {
    for (auto it = stored.value->begin(); it != stored.value->end(); ++it) {
      bool ok = false;
      const int page = QString::fromStdString(it.key()).toInt(&ok);
      // Filled apart from the result, so a fault midway leaves no half-read page in it.
      QList<PdfHighlightStroke> list;
      try {
        if (!ok || !it->is_array()) throw std::runtime_error("not a page of strokes");
        for (const Json &stroke : *it) {
          if (!stroke.is_object()) throw std::runtime_error("a stroke is not an object");
          list << PdfHighlightStroke::fromJson(stroke);
        }
      } catch (const std::exception &) {
        damaged = true;
        continue;
      }
      strokes.insert(page, list);
    }
  }
  // Must come before the rewrite below, which replaces the stored text. It is skipped when
  // readJsonText has already put the text aside.
  if (damaged && !stored.keptAside) preference_aside::keepAside(reader, QStringLiteral("unreadable strokes"));
  // Storing just the readable pages keeps the next opening from meeting the same damage again.
  if (damaged || stored.keptAside) Preferences::setString(reader.key, json::dumpText(highlightsOf(strokes)));
  return strokes;
}

void ReaderMemory::saveHighlights(const QString &path, const PageStrokes &strokes) {
  // Replaces the file's whole stored set, so the caller must pass the strokes of all its pages,
  // not only the changed one.
  library_preferences::highlights.set(pathHash(path), json::dumpText(highlightsOf(strokes)));
}

bool ReaderMemory::nightMode() { return library_preferences::nightMode.get(); }
void ReaderMemory::setNightMode(bool on) { library_preferences::nightMode.set(on); }
