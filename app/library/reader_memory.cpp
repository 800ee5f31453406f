#include "library/reader_memory.h"

#include <stdexcept>

#include "library/text_hashes.h"
#include "platform/core/clock.h"
#include "platform/core/preferences.h"

PdfHighlightStroke PdfHighlightStroke::fromJson(const Json &o) {
  PdfHighlightStroke s;
  if (auto c = o.find("c"); c != o.end() && !c->is_null()) {
    if (!c->is_number()) throw std::runtime_error("\"c\" is not a number");
    s.color = static_cast<quint32>(static_cast<qint64>(c->get<double>()));
  }
  if (auto w = o.find("w"); w != o.end() && !w->is_null()) {
    if (!w->is_number()) throw std::runtime_error("\"w\" is not a number");
    s.width = w->get<double>();
  }
  if (auto p = o.find("p"); p != o.end() && !p->is_null()) {
    if (!p->is_array()) throw std::runtime_error("\"p\" is not a list");
    for (const Json &point : *p) {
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

int ReaderMemory::savedPage(const QString &path) {
  return static_cast<int>(Preferences::getInt(QStringLiteral("pdf_page_") + pathHash(path), 1));
}

void ReaderMemory::savePage(const QString &path, const QString &title, int page, int pageCount) {
  Preferences::setInt(QStringLiteral("pdf_page_") + pathHash(path), page);
  Preferences::setString(QStringLiteral("last_read_title"), title);
  Preferences::setString(QStringLiteral("last_read_path"), path);
  Preferences::setInt(QStringLiteral("last_read_page"), page);
  if (pageCount > 0) Preferences::setInt(QStringLiteral("last_read_total"), pageCount);
  Preferences::setInt(QStringLiteral("last_read_time"), Clock::nowMs());
}

void ReaderMemory::saveTotal(int pageCount) {
  if (pageCount > 0) Preferences::setInt(QStringLiteral("last_read_total"), pageCount);
}

PageStrokes ReaderMemory::savedHighlights(const QString &path) {
  PageStrokes strokes;
  const QString text = Preferences::getString(QStringLiteral("pdf_highlights_") + pathHash(path), QString());
  if (text.isEmpty()) return strokes;
  auto parsed = json::parse(text);
  if (!parsed || !parsed->is_object()) return strokes;
  try {
    for (auto it = parsed->begin(); it != parsed->end(); ++it) {
      bool ok = false;
      const int page = QString::fromStdString(it.key()).toInt(&ok);
      if (!ok || !it->is_array()) continue;
      QList<PdfHighlightStroke> list;
      for (const Json &stroke : *it) {
        if (!stroke.is_object()) throw std::runtime_error("a stroke is not an object");
        list << PdfHighlightStroke::fromJson(stroke);
      }
      strokes.insert(page, list);
    }
  } catch (const std::exception &) {
    // The pages read before the damaged entry stay; the rest are dropped.
  }
  return strokes;
}

void ReaderMemory::saveHighlights(const QString &path, const PageStrokes &strokes) {
  Json all = Json::object();
  for (auto it = strokes.begin(); it != strokes.end(); ++it) {
    if (it->isEmpty()) continue;
    Json list = Json::array();
    for (const PdfHighlightStroke &s : *it) list.push_back(s.toJson());
    all[std::to_string(it.key())] = list;
  }
  Preferences::setString(QStringLiteral("pdf_highlights_") + pathHash(path), json::dumpText(all));
}

bool ReaderMemory::nightMode() { return Preferences::getBool(QStringLiteral("pdf_night_mode"), false); }
void ReaderMemory::setNightMode(bool on) { Preferences::setBool(QStringLiteral("pdf_night_mode"), on); }
