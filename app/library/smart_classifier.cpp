#include "library/smart_classifier.h"

#include <QHash>

namespace {

constexpr int kNormalizeCacheLimit = 4000;

// The words by which a title or a label shows a file's kind, in normal form.
const QHash<QString, QStringList> &kindWords() {
  static const QHash<QString, QStringList> words = [] {
    QHash<QString, QStringList> table;
    auto add = [&table](const QString &kind, std::initializer_list<QStringView> list) {
      QStringList normalized;
      for (const QStringView word : list) normalized << SmartClassifier::normalize(word.toString());
      table.insert(SmartClassifier::normalize(kind), normalized);
    };
    add(QStringLiteral(u"مراجعات"), {u"مراجع", u"revision", u"review"});
    add(QStringLiteral(u"امتحانات"), {u"امتحان", u"اختبار", u"تقييم", u"exam", u"test"});
    add(QStringLiteral(u"قواعد"), {u"قواعد", u"جرامر", u"grammar"});
    add(QStringLiteral(u"كلمات"), {u"كلمات", u"مفردات", u"vocab"});
    add(QStringLiteral(u"براجراف"), {u"براجراف", u"برجراف", u"paragraph", u"تعبير"});
    add(QStringLiteral(u"شرح"), {u"شرح", u"explain"});
    add(QStringLiteral(u"كتب خارجية"), {u"كتاب", u"معاصر", u"جيم", u"step ahead", u"bit by bit", u"عمالقه"});
    add(QStringLiteral(u"مذكرات"), {u"مذكر", u"ملزم", u"بوكليت", u"booklet"});
    return table;
  }();
  return words;
}

}  // namespace

QString SmartClassifier::normalize(const QString &text) {
  static QHash<QString, QString> cache;
  if (const auto hit = cache.constFind(text); hit != cache.constEnd()) return *hit;
  QString out;
  out.reserve(text.size());
  bool pendingSpace = false;
  for (const QChar c : text.toLower()) {
    const char16_t u = c.unicode();
    if ((u >= 0x064B && u <= 0x065F) || u == 0x0640) continue;
    if (c.isSpace()) {
      pendingSpace = !out.isEmpty();
      continue;
    }
    if (pendingSpace) {
      out += QLatin1Char(' ');
      pendingSpace = false;
    }
    if (u == u'أ' || u == u'إ' || u == u'آ') out += u'ا';
    else if (u == u'ى' || u == u'ی') out += u'ي';
    else if (u == u'ک') out += u'ك';
    else if (u == u'ة') out += u'ه';
    else if (u >= 0x0660 && u <= 0x0669) out += QChar(u'0' + (u - 0x0660));
    else if (u >= 0x06F0 && u <= 0x06F9) out += QChar(u'0' + (u - 0x06F0));
    else out += c;
  }
  if (cache.size() >= kNormalizeCacheLimit) cache.clear();
  cache.insert(text, out);
  return out;
}

std::optional<GradeDef> SmartClassifier::grade(const QString &) { return std::nullopt; }

bool SmartClassifier::matchesKind(const Post &post, const QString &kind) {
  if (kind == QStringLiteral(u"الكل")) return true;
  const QString wanted = normalize(kind);
  if (normalize(post.kind) == wanted) return true;
  const QStringList words = kindWords().value(wanted);
  QString carried = normalize(post.title);
  for (const QString &label : post.labels) carried += QLatin1Char(' ') + normalize(label);
  for (const QString &word : words)
    if (carried.contains(word)) return true;
  return false;
}
