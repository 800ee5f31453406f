#include "support/visual_order.h"

#include <QGlyphRun>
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

  QList<Placed> placed;
  for (int i = 0; i < text.size(); ++i) {
    if (text.at(i).isSpace()) continue;
    const QRectF box = doc.getSelectionAtIndex(page, i, 1).boundingRectangle();
    if (box.isEmpty() || std::abs(box.center().y() - middle) > half) continue;
    placed.append({box.center().x(), text.mid(i, 1).normalized(QString::NormalizationForm_KC)});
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
