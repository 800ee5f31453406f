#include "platform/pdf/pdf_text.h"

#include <QCache>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QTextLine>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/bidi_text.h"
#include "platform/pdf/arabic_script.h"

namespace pdf {

namespace {

// The text engine rounds every font to whole pixels, which would print 8.8 pt as 9 pt. Text
// is therefore laid out kUnitsPerPoint times larger and painted scaled back down.
constexpr qreal kUnitsPerPoint = 20;

// Text is laid out without a paint device, at the resolution the text engine assumes for
// fonts (that of the screen); this factor turns a size in its pixels into a point size.
// (Laying out for a 72 dpi device instead would drop every font's letter spacing.)
// The resolution is the one the text engine takes for a font without a device; asking a font
// for its pixel size instead loaded the default family's font just for that.
qreal pointScale() {
  static const qreal scale = [] {
    int dpi = 100;  // the engine's own guess before there is a screen
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
      dpi = 96;
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
      dpi = qRound(screen->logicalDotsPerInchY());
    return dpi > 0 ? 72.0 / dpi : 1.0;
  }();
  return scale;
}

QFont fontFor(const TextStyle &style, const QString &spanText) {
  QFont font;
  QStringList families = style.families;
  if (!style.arabicFamilies.isEmpty() && containsArabicScript(spanText)) families = style.arabicFamilies + families;
  if (!families.isEmpty()) font.setFamilies(families);
  font.setPointSizeF(std::max<qreal>(0.5, style.size) * kUnitsPerPoint * pointScale());
  font.setWeight(style.bold ? QFont::Bold : QFont::Normal);
  font.setItalic(style.italic);
  font.setUnderline(style.underline);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(true);
  if (style.letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing * kUnitsPerPoint);
  return font;
}

bool isIsolateMark(QChar c) { return c.unicode() >= 0x2066 && c.unicode() <= 0x2069; }

}  // namespace

// The text as it is laid out: every stretch written against the paragraph's direction is set
// as a run of its own (the platform's mixed-direction rule), so an Arabic name keeps its place in
// an English line and an English tail keeps its brackets in an Arabic one.
struct RichText::Shown {
  QString text;
  QList<int> positionOf;  // for each position of the given text, its position in `text`
  QList<int> givenAt;     // for each position of `text`, the given text's position there

  Shown(const QString &given, bool rtl) {
    // Direction controls a user typed that would disguise the text are left out (the rule
    // leaves them out of every line it makes); `keptFrom` says where each kept character was.
    QList<int> keptFrom;
    const QString kept = bidi::withoutStrayControls(given, &keptFrom);
    text = bidi::isolateRuns(kept, rtl ? bidi::Direction::rightToLeft : bidi::Direction::leftToRight);
    positionOf.reserve(given.size() + 1);
    givenAt.reserve(text.size() + 1);
    // The rule then only adds marks, and only to a text that has none of its own.
    const bool marked = text.size() != kept.size();
    QList<int> keptAt;  // for each kept character, its position in `text`
    keptAt.reserve(kept.size() + 1);
    int p = 0;
    for (int s = 0; s < text.size(); ++s) {
      givenAt.append(p < keptFrom.size() ? keptFrom[p] : int(given.size()));
      if (marked && isIsolateMark(text.at(s))) continue;
      keptAt.append(s);
      ++p;
    }
    keptAt.append(int(text.size()));
    givenAt.append(int(given.size()));
    // A character left out stands where the next kept one does.
    for (int g = 0, k = 0; g <= given.size(); ++g) {
      while (k < keptFrom.size() && keptFrom[k] < g) ++k;
      positionOf.append(keptAt[k]);
    }
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  }
};

struct RichText::Laid {
  qreal width = -1;
  std::shared_ptr<const Shown> shown;
  std::unique_ptr<QTextLayout> layout;
  QSizeF size;
};

// A laid-out text is found by its spans and options (made into one text once per box, with its
// hash) and its width; the text is shared, not copied, so a look-up costs no more than a
// comparison of the two texts when it finds one.
struct LaidTextKey {
  QString spansAndOptions;
  size_t spansAndOptionsHash = 0;
  quint64 widthBits = 0;

  bool operator==(const LaidTextKey &o) const {
    return widthBits == o.widthBits && spansAndOptionsHash == o.spansAndOptionsHash &&
           spansAndOptions == o.spansAndOptions;
  }
};

size_t qHash(const LaidTextKey &key, size_t seed) { return qHashMulti(seed, key.spansAndOptionsHash, key.widthBits); }

// Page fitting builds the same texts again for every trial and measures each at a few widths,
// so shaping dominated the export. Laid-out texts are kept here by their spans, options and
// width, most recently used first and bounded in number; a box holds on to the ones it uses.
// Fonts and layouts belong to the thread that made them: the application's thread keeps one
// cache for good, and another thread one for the life of a LaidTextScope.
class PdfLaidTextCache {
 public:
  static PdfLaidTextCache *&scopedOnThisThread() {
    thread_local PdfLaidTextCache *scoped = nullptr;
    return scoped;
  }
  static bool onApplicationThread() {
    QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
  }
  static PdfLaidTextCache *makeScoped() { return new PdfLaidTextCache; }

  static PdfLaidTextCache *forThisThread() {
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) return nullptr;
    if (QThread::currentThread() != app->thread()) return scopedOnThisThread();
    static PdfLaidTextCache *cache = [app] {
      auto *made = new PdfLaidTextCache;
      // Fonts added later would lay the same text out differently.
      if (auto *gui = qobject_cast<QGuiApplication *>(app))
        QObject::connect(gui, &QGuiApplication::fontDatabaseChanged, gui, [made] { made->entries_.clear(); });
      // Layouts hold fonts, which must go before the application does.
      qAddPostRoutine([] {
        if (cache) {
          cache->entries_.clear();
          cache->alive_ = false;
        }
      });
      return made;
    }();
    return cache->alive_ ? cache : nullptr;
  }

  std::shared_ptr<RichText::Laid> find(const LaidTextKey &key) const {
    const auto *entry = entries_.object(key);
    return entry ? *entry : nullptr;
  }
  void keep(const LaidTextKey &key, std::shared_ptr<RichText::Laid> laid) {
    entries_.insert(key, new std::shared_ptr<RichText::Laid>(std::move(laid)));
  }

 private:
  static constexpr int kMaxEntries = 1024;
  PdfLaidTextCache() : entries_(kMaxEntries) {}
  QCache<LaidTextKey, std::shared_ptr<RichText::Laid>> entries_;
  bool alive_ = true;
};

LaidTextScope::LaidTextScope() {
  if (PdfLaidTextCache::onApplicationThread() || PdfLaidTextCache::scopedOnThisThread()) return;
  owned_ = PdfLaidTextCache::makeScoped();
  PdfLaidTextCache::scopedOnThisThread() = owned_;
}

LaidTextScope::~LaidTextScope() {
  if (!owned_) return;
  PdfLaidTextCache::scopedOnThisThread() = nullptr;
  delete owned_;
}

namespace {

// Numbers go into a key as their bits: exact, and far cheaper than writing them out. The four
// units go in with one append (one at a time, appending was most of the cost of a key).
void appendLaidTextBits(QString &key, quint64 bits) {
  const char16_t units[4] = {char16_t(bits & 0xffff), char16_t((bits >> 16) & 0xffff), char16_t((bits >> 32) & 0xffff),
                             char16_t((bits >> 48) & 0xffff)};
  key.append(reinterpret_cast<const QChar *>(units), 4);
}

void appendLaidTextNumber(QString &key, qreal value) {
  quint64 bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  appendLaidTextBits(key, bits);
}

// Each text goes in after its length, so no text can pass for two.
void appendLaidTextWord(QString &key, const QString &word) {
  appendLaidTextBits(key, quint64(word.size()));
  key += word;
}

void appendLaidTextWords(QString &key, const QStringList &words) {
  appendLaidTextBits(key, quint64(words.size()));
  for (const QString &word : words) appendLaidTextWord(key, word);
}

void appendLaidTextStyleKey(QString &key, const TextStyle &style) {
  appendLaidTextWords(key, style.families);
  appendLaidTextWords(key, style.arabicFamilies);
  appendLaidTextNumber(key, style.size);
  appendLaidTextNumber(key, style.letterSpacing);
  appendLaidTextBits(key, style.color.rgba64());
  key += QChar(u'0' + (style.bold ? 1 : 0) + (style.italic ? 2 : 0) + (style.underline ? 4 : 0));
}

}  // namespace

LaidTextKey RichText::cacheKeyFor(qreal width) {
  if (keyPrefix_.isEmpty()) {
    QString key;
    qsizetype expected = 16;
    for (const TextSpan &span : spans_) {
      expected += span.text.size() + 40;
      for (const QString &family : span.style.families) expected += family.size() + 4;
      for (const QString &family : span.style.arabicFamilies) expected += family.size() + 4;
    }
    key.reserve(expected);
    for (const TextSpan &span : spans_) {
      appendLaidTextWord(key, span.text);
      appendLaidTextStyleKey(key, span.style);
    }
    key += QChar(u'a' + int(options_.align));
    key += QChar(rtl_ ? u'r' : u'l');
    appendLaidTextNumber(key, options_.lineSpacing);
    appendLaidTextBits(key, quint64(options_.maxLines));
    keyPrefix_ = key;
    keyPrefixHash_ = qHash(keyPrefix_);
  }
  quint64 bits = 0;
  std::memcpy(&bits, &width, sizeof bits);
  return {keyPrefix_, keyPrefixHash_, bits};
}

RichText::RichText(QList<TextSpan> spans, ParagraphOptions options) : spans_(std::move(spans)), options_(options) {
  for (const TextSpan &span : spans_) text_ += span.text;
  switch (options_.direction) {
    case TextDirection::automatic:
      rtl_ = containsArabicScript(text_);
      break;
    case TextDirection::leftToRight:
      rtl_ = false;
      break;
    case TextDirection::rightToLeft:
      rtl_ = true;
      break;
  }
}

Qt::Alignment RichText::alignment() const {
  switch (options_.align) {
    case TextAlign::left:
      return Qt::AlignLeft | Qt::AlignAbsolute;
    case TextAlign::right:
      return Qt::AlignRight | Qt::AlignAbsolute;
    case TextAlign::center:
      return Qt::AlignHCenter;
    case TextAlign::justify:
      return Qt::AlignJustify;
    case TextAlign::start:
      break;
  }
  return rtl_ ? (Qt::AlignRight | Qt::AlignAbsolute) : (Qt::AlignLeft | Qt::AlignAbsolute);
}

void RichText::remember(std::shared_ptr<Laid> laid) {
  // The one in use goes in front of the earlier ones; the oldest drops out.
  for (std::size_t i = earlier_.size() - 1; i > 0; --i) earlier_[i] = std::move(earlier_[i - 1]);
  earlier_[0] = std::move(laid_);
  laid_ = std::move(laid);
}

const RichText::Laid &RichText::layoutFor(qreal width) {
  if (laid_ && std::abs(laid_->width - width) < 0.01) return *laid_;
  // A box measured at a few widths in turn finds its own layouts again; only the very width
  // counts here, as it would in the cache.
  for (std::size_t i = 0; i < earlier_.size(); ++i) {
    if (!earlier_[i] || earlier_[i]->width != width) continue;
    std::shared_ptr<Laid> found = std::move(earlier_[i]);
    std::move(earlier_.begin() + i + 1, earlier_.end(), earlier_.begin() + i);  // its place closes up
    remember(std::move(found));
    return *laid_;
  }
  PdfLaidTextCache *cache = PdfLaidTextCache::forThisThread();
  const LaidTextKey key = cache ? cacheKeyFor(width) : LaidTextKey{};
  if (cache) {
    if (std::shared_ptr<Laid> kept = cache->find(key)) {
      remember(std::move(kept));
      return *laid_;
    }
  }
  auto laid = std::make_shared<Laid>();
  laid->width = width;
  if (!shown_) shown_ = std::make_shared<Shown>(text_, rtl_);
  laid->shown = shown_;
  const TextStyle base = spans_.isEmpty() ? TextStyle{} : spans_.first().style;
  laid->layout = std::make_unique<QTextLayout>(shown_->text, fontFor(base, text_));
  QTextOption option(alignment());
  option.setTextDirection(rtl_ ? Qt::RightToLeft : Qt::LeftToRight);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setUseDesignMetrics(true);
  laid->layout->setTextOption(option);
  QList<QTextLayout::FormatRange> formats;
  int start = 0;
  for (const TextSpan &span : spans_) {
    QTextCharFormat format;
    format.setFont(fontFor(span.style, span.text), QTextCharFormat::FontPropertiesAll);
    format.setForeground(span.style.color);
    const int end = start + int(span.text.size());
    formats.append({shown_->positionOf[start], shown_->positionOf[end] - shown_->positionOf[start], format});
    start = end;
  }
  laid->layout->setFormats(formats);
  // A layout throws its shaped glyphs away at the end of the layout unless asked to keep them,
  // and drawing it then itemised and shaped every line again, as much work as laying it out.
  laid->layout->setCacheEnabled(true);
  laid->layout->beginLayout();
  qreal y = 0, natural = 0;
  int lines = 0;
  for (;;) {
    if (options_.maxLines > 0 && lines == options_.maxLines) break;
    QTextLine line = laid->layout->createLine();
    if (!line.isValid()) break;
    line.setLineWidth(std::max<qreal>(1, width) * kUnitsPerPoint);
    if (lines > 0) y += options_.lineSpacing * kUnitsPerPoint;
    line.setPosition(QPointF(0, y));
    y += line.height();
    natural = std::max(natural, line.naturalTextWidth());
    ++lines;
  }
  laid->layout->endLayout();
  laid->size = QSizeF(std::min(width, std::ceil(natural / kUnitsPerPoint * 100) / 100), y / kUnitsPerPoint);
  if (cache) cache->keep(key, laid);
  remember(std::move(laid));
  return *laid_;
}

QSizeF RichText::measure(qreal maxWidth) { return layoutFor(maxWidth).size; }

void RichText::paint(QPainter &painter, const QRectF &rect) {
  const Laid &laid = layoutFor(rect.width());
  // A restored painter has a PDF write its whole state into the page at once, for the next
  // text to replace straight away; the transform and pen put back by hand are written only when
  // something is drawn with them.
  const QTransform transform = painter.worldTransform();
  const QPen pen = painter.pen();
  painter.translate(rect.topLeft());
  painter.scale(1 / kUnitsPerPoint, 1 / kUnitsPerPoint);
  laid.layout->draw(&painter, QPointF(0, 0));
  painter.setWorldTransform(transform);
  painter.setPen(pen);
}

QList<TextSpan> RichText::spansBetween(int from, int to) const {
  QList<TextSpan> part;
  int start = 0;
  for (const TextSpan &span : spans_) {
    const int end = start + int(span.text.size());
    const int a = std::max(from, start), z = std::min(to, end);
    if (a < z) part.append({span.text.mid(a - start, z - a), span.style});
    start = end;
  }
  return part;
}

std::optional<Box::Split> RichText::forceSplit(qreal width, qreal maxHeight) {
  const Laid &laid = layoutFor(width);
  const int lineCount = laid.layout->lineCount();
  int fitting = 0;
  while (fitting < lineCount) {
    const QTextLine line = laid.layout->lineAt(fitting);
    if ((line.y() + line.height()) / kUnitsPerPoint > maxHeight) break;
    ++fitting;
  }
  if (fitting == 0 || fitting == lineCount) return std::nullopt;
  const Shown &shown = *laid.shown;
  const int cut = shown.givenAt[laid.layout->lineAt(fitting).textStart()];
  // The line feed that ended the last kept line belongs to neither part.
  const int headEnd = cut > 0 && text_.at(cut - 1) == QLatin1Char('\n') ? cut - 1 : cut;
  const int end = options_.maxLines > 0 ? shown.givenAt[laid.layout->lineAt(lineCount - 1).textStart() +
                                                        laid.layout->lineAt(lineCount - 1).textLength()]
                                        : int(text_.size());
  ParagraphOptions tailOptions = options_;
  if (options_.maxLines > 0) tailOptions.maxLines = options_.maxLines - fitting;
  // Both parts keep the direction found for the whole text.
  ParagraphOptions headOptions = options_;
  headOptions.direction = tailOptions.direction = rtl_ ? TextDirection::rightToLeft : TextDirection::leftToRight;
  return Split{std::make_shared<RichText>(spansBetween(0, headEnd), headOptions),
               std::make_shared<RichText>(spansBetween(cut, end), tailOptions)};
}

std::shared_ptr<RichText> text(const QString &t, const TextStyle &style, ParagraphOptions options) {
  return std::make_shared<RichText>(QList<TextSpan>{{t, style}}, options);
}

std::shared_ptr<RichText> richText(QList<TextSpan> spans, ParagraphOptions options) {
  return std::make_shared<RichText>(std::move(spans), options);
}

}  // namespace pdf
