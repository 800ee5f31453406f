// What the PDF reader keeps per file (its page, its highlighter strokes) and for all files
// (night mode, the file read last), in preferences keyed by the path hash. Pages, strokes and the
// file read last are the signed-in account's own; night mode is the computer's.
#pragma once
#include <QList>
#include <QMap>
#include <QPointF>
#include <QString>

#include "platform/core/json.h"

struct PdfHighlightStroke {
  quint32 color = 0xFFFFEB3B;
  double width = 0.028;   // of the page's width
  QList<QPointF> points;  // fractions of the page, from its top-left corner

  // Missing keys take the defaults; values of another kind throw std::runtime_error.
  static PdfHighlightStroke fromJson(const Json &object);
  Json toJson() const;
};

using PageStrokes = QMap<int, QList<PdfHighlightStroke>>;

class ReaderMemory {
 public:
  static int savedPage(const QString &path);
  // Page and resume record ("last_read_*"), as the reader writes them at a page change.
  static void savePage(const QString &path, const QString &title, int page, int pageCount);
  static void saveTotal(int pageCount);
  // Strokes that cannot be read are kept aside with what was stored; the others stay.
  static PageStrokes savedHighlights(const QString &path);
  static void saveHighlights(const QString &path, const PageStrokes &strokes);
  static bool nightMode();
  static void setNightMode(bool on);
};
