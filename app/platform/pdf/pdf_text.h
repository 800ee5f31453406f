// Rich text: spans with their own font families, size, weight, colour and letter spacing,
// laid out by QTextLayout so Arabic is shaped and every line is ordered by the bidi rules, each
// stretch against the paragraph's direction as a run of its own.
#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <array>
#include <memory>

#include "platform/pdf/pdf_box.h"

namespace pdf {

struct LaidTextKey;

struct TextStyle {
  QStringList families;        // first choice, then fallbacks glyph by glyph
  QStringList arabicFamilies;  // put first for a span holding Arabic script, when given
  qreal size = 12;
  bool bold = false;
  bool italic = false;
  QColor color = Qt::black;
  qreal letterSpacing = 0;  // extra points between characters
  bool underline = false;
};

struct TextSpan {
  QString text;
  TextStyle style;
};

enum class TextAlign { start, left, right, center, justify };
enum class TextDirection { automatic, leftToRight, rightToLeft };

struct ParagraphOptions {
  TextAlign align = TextAlign::start;  // start follows the direction
  // automatic: right to left when the text holds Arabic script, else left to right.
  TextDirection direction = TextDirection::automatic;
  qreal lineSpacing = 0;  // extra points between lines
  int maxLines = 0;       // 0: no limit; the rest of the text is dropped
};

class RichText : public Box {
 public:
  RichText(QList<TextSpan> spans, ParagraphOptions options = {});
  QSizeF measure(qreal maxWidth) override;
  void paint(QPainter &painter, const QRectF &rect) override;
  // Only as a last resort: breaks between two lines, each part keeping the spans' styles.
  std::optional<Split> forceSplit(qreal width, qreal maxHeight) override;

  bool rightToLeft() const { return rtl_; }
  Qt::Alignment alignment() const;
  QString plainText() const { return text_; }

 private:
  struct Shown;
  struct Laid;
  friend class PdfLaidTextCache;
  const Laid &layoutFor(qreal width);
  void remember(std::shared_ptr<Laid> laid);
  LaidTextKey cacheKeyFor(qreal width);
  QList<TextSpan> spansBetween(int from, int to) const;
  QList<TextSpan> spans_;
  ParagraphOptions options_;
  QString text_;
  bool rtl_ = false;
  std::shared_ptr<Shown> shown_;
  std::shared_ptr<Laid> laid_;                    // the layout last used
  std::array<std::shared_ptr<Laid>, 3> earlier_;  // the ones used before it, latest first
  QString keyPrefix_;                             // spans and options, made once for the layout cache
  size_t keyPrefixHash_ = 0;
};

class PdfLaidTextCache;

// Texts laid out on a thread other than the application's are kept while one of these lives
// there (the application's thread keeps them anyway): a document made on a worker lays each
// text out once per width instead of once for every trial of its page fitting. Make one for
// the whole of a rendering job on a worker; nested ones add nothing.
class LaidTextScope {
 public:
  LaidTextScope();
  ~LaidTextScope();
  LaidTextScope(const LaidTextScope &) = delete;
  LaidTextScope &operator=(const LaidTextScope &) = delete;

 private:
  PdfLaidTextCache *owned_ = nullptr;
};

// One span in one style.
std::shared_ptr<RichText> text(const QString &text, const TextStyle &style, ParagraphOptions options = {});
std::shared_ptr<RichText> richText(QList<TextSpan> spans, ParagraphOptions options = {});

}  // namespace pdf
