#include "support/visual_order.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>

namespace visual_order {
namespace {

struct Placed {
  qreal x = 0;
  QString shown;
};

bool isArabicLetter(QChar c) { return c.script() == QChar::Script_Arabic && c.isLetter(); }

QString joined(QList<Placed> placed) {
  std::stable_sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) { return a.x < b.x; });
  QString out;
  for (const Placed &p : placed) out += p.shown;
  return out;
}

// A bracket drawn with its partner's glyph, as the bidi rules mirror it in a right-to-left run.
QString bracketAsDrawn(QChar bracket, const QGlyphRun &run) {
  const QChar mirror = bracket.mirroredChar();
  if (mirror == bracket || run.glyphIndexes().isEmpty()) return QString(bracket);
  const QList<quint32> glyphs = run.rawFont().glyphIndexesForString(QString(mirror));
  return !glyphs.isEmpty() && glyphs.first() == run.glyphIndexes().first() ? QString(mirror) : QString(bracket);
}

// How far the dark pixels of a glyph's middle stand right of those of its ends: a ")" bulges
// to the right, a "(" to the left.
qreal bulge(const QImage &image, const QRect &box) {
  qreal middle = 0, ends = 0;
  int middleCount = 0, endCount = 0;
  for (int y = std::max(box.top(), 0); y <= box.bottom() && y < image.height(); ++y) {
    const qreal at = (y - box.top()) / qreal(std::max(box.height(), 1));
    for (int x = std::max(box.left(), 0); x <= box.right() && x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) > 128) continue;
      if (at > 0.4 && at < 0.6) {
        middle += x;
        ++middleCount;
      } else if (at < 0.25 || at > 0.75) {
        ends += x;
        ++endCount;
      }
    }
  }
  return middleCount && endCount ? middle / middleCount - ends / endCount : 0;
}

}  // namespace

QFont mixedFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans Arabic"), QStringLiteral("DejaVu Sans")});
  font.setPointSize(14);
  return font;
}

QString ofLine(const QString &text, Qt::LayoutDirection direction, const QFont &font) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setTextDirection(direction);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(1e6);
  layout.endLayout();

  QList<Placed> placed;
  for (int i = 0; i < text.size();) {
    int end = i + 1;
    if (isArabicLetter(text.at(i)))
      while (end < text.size() && isArabicLetter(text.at(end))) ++end;
    const bool drawsNothing = text.at(i).category() == QChar::Other_Format;
    Placed token{1e9, text.mid(i, end - i)};
    bool drawn = false;
    for (const QGlyphRun &run : layout.glyphRuns(i, end - i)) {
      for (const QPointF &at : run.positions()) token.x = std::min(token.x, at.x());
      drawn = drawn || !run.positions().isEmpty();
      if (end - i == 1 && !drawsNothing) token.shown = bracketAsDrawn(text.at(i), run);
    }
    if (drawn && !drawsNothing) placed.append(token);
    i = end;
  }
  return joined(placed);
}

QString ofPdfLine(QPdfDocument &doc, int page, const QString &anchor) {
  const QString text = doc.getAllText(page).text();
  const int at = int(text.indexOf(anchor));
  if (at < 0) return {};
  const QRectF anchorBox = doc.getSelectionAtIndex(page, at, int(anchor.size())).boundingRectangle();
  const qreal middle = anchorBox.center().y(), half = anchorBox.height() / 2;

  // The text layer names a mirrored bracket by the character it was typed as, so a bracket's
  // shape is read from the page's pixels, drawn once a bracket is met.
  constexpr qreal scale = 4;
  QImage pixels;
  const auto drawnPage = [&]() -> const QImage & {
    if (pixels.isNull()) {
      const QImage rendered = doc.render(page, (doc.pagePointSize(page) * scale).toSize());
      pixels = QImage(rendered.size(), QImage::Format_RGB32);
      pixels.fill(Qt::white);
      QPainter(&pixels).drawImage(0, 0, rendered);
    }
    return pixels;
  };

  // Each box asked of the reader costs a pass over the page's text, so the text is taken in
  // stretches between line ends, and only a stretch whose box meets the line is read letter by
  // letter.
  const auto meetsLine = [&](const QRectF &box) { return box.bottom() >= middle - half && box.top() <= middle + half; };
  QList<Placed> placed;
  for (int from = 0; from < text.size();) {
    int to = from;
    while (to < text.size() && text.at(to) != QLatin1Char('\n') && text.at(to) != QLatin1Char('\r')) ++to;
    const bool near = to > from && meetsLine(doc.getSelectionAtIndex(page, from, to - from).boundingRectangle());
    for (int i = from; near && i < to; ++i) {
      if (text.at(i).isSpace()) continue;
      const QRectF box = doc.getSelectionAtIndex(page, i, 1).boundingRectangle();
      if (box.isEmpty() || std::abs(box.center().y() - middle) > half) continue;
      QString shown = text.mid(i, 1).normalized(QString::NormalizationForm_KC);
      if (shown == u"(" || shown == u")") {
        const QRect onPixels = QRectF(box.topLeft() * scale, box.size() * scale).toAlignedRect().adjusted(0, -1, 0, 1);
        shown = bulge(drawnPage(), onPixels) > 0 ? QStringLiteral(")") : QStringLiteral("(");
      }
      placed.append({box.center().x(), shown});
    }
    from = to + 1;
  }
  QString line = joined(placed);
  // Arabic letters stand from right to left: spell each word again from its first letter.
  for (int i = 0; i < line.size();) {
    if (!isArabicLetter(line.at(i))) {
      ++i;
      continue;
    }
    int end = i + 1;
    while (end < line.size() && isArabicLetter(line.at(end))) ++end;
    QString word = line.mid(i, end - i);
    std::reverse(word.begin(), word.end());
    line.replace(i, end - i, word);
    i = end;
  }
  return line;
}

}  // namespace visual_order
