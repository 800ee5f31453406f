/*
 * Measures an AI answer against a screen's bounds and returns the Arabic refusal for the first one
 * passed, or an empty string. A raw text is measured whole, then the JSON that carriedJson finds
 * in it is walked for oversized lists and texts; a decoded answer goes straight to the walk. A
 * bound of zero or less is not checked. The sentences share one frame from refused, which tells
 * the user that nothing was used and their work is unchanged.
 */
#include "services/ai_answer_bounds.h"

#include <algorithm>

#include "platform/core/arabic_count.h"
#include "platform/core/text_limits.h"

namespace {

QString refused(const QString &what) {
  return QStringLiteral(u"رد خدمة الذكاء الاصطناعي ") + what +
         QStringLiteral(u"، فلم يُستخدم منه شيء وبقي عملك كما هو. حاول مرة أخرى.");
}

QString tooManyChars(qsizetype length, qsizetype most) {
  return refused(QStringLiteral(u"أطول مما تتسع له هذه الشاشة (%1 حرف، والحد الأقصى %2)")
                     .arg(QString::number(length), QString::number(most)));
}

QString tooManyItems(std::size_t count, qsizetype most) {
  return refused(QStringLiteral(u"يحوي قائمة من %1، وأكثر ما تتسع له هذه الشاشة %2")
                     .arg(arabicCount(qint64(count), arabic_nouns::listEntry), QString::number(most)));
}

QString textTooLong(qsizetype length, qsizetype most) {
  return refused(QStringLiteral(u"فيه نص من %1 حرف، وأطول نص تتسع له هذه الشاشة %2 حرف")
                     .arg(QString::number(length), QString::number(most)));
}

QString textRefusal(const std::string &text, const AiAnswerBounds &bounds) {
  // A UTF-8 text holds at least a quarter as many code points as bytes: most are decided
  // without decoding.
  if (bounds.mostTextChars <= 0 || static_cast<qsizetype>(text.size()) <= bounds.mostTextChars) return {};
  // Reached only when the byte count passes the limit: 90 bytes against a limit of 100 are
  // accepted above, while 180 bytes must be decoded and measured, since they may be fewer
  // characters.
  const qsizetype length = text_limits::length(json::toQ(text));
  return length > bounds.mostTextChars ? textTooLong(length, bounds.mostTextChars) : QString();
}

// Depth is bounded by the JSON reader's nesting limit.
QString walk(const Json &value, const AiAnswerBounds &bounds) {
  if (value.is_string()) return textRefusal(value.get_ref<const std::string &>(), bounds);
  if (value.is_array()) {
    // The size is checked before the entries are visited, so an oversized list is refused without
    // walking it.
    if (bounds.mostItems > 0 && static_cast<qsizetype>(value.size()) > bounds.mostItems)
      return tooManyItems(value.size(), bounds.mostItems);
    for (const Json &entry : value)
      if (QString refusal = walk(entry, bounds); !refusal.isEmpty()) return refusal;
  } else if (value.is_object()) {
    // An object's members count against the same limit as list entries.
    if (bounds.mostItems > 0 && static_cast<qsizetype>(value.size()) > bounds.mostItems)
      return tooManyItems(value.size(), bounds.mostItems);
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (QString refusal = textRefusal(it.key(), bounds); !refusal.isEmpty()) return refusal;
      if (QString refusal = walk(it.value(), bounds); !refusal.isEmpty()) return refusal;
    }
  }
  return {};
}

// The JSON an answer carries, or nothing.
std::optional<Json> carriedJson(const QString &answer) {
  const qsizetype brace = answer.indexOf(QLatin1Char('{'));
  const qsizetype bracket = answer.indexOf(QLatin1Char('['));
  // The earlier of the two openers; -1 means not found, so it must not take part in the minimum.
  const qsizetype open = brace < 0 ? bracket : bracket < 0 ? brace : std::min(brace, bracket);
  const qsizetype close = std::max(answer.lastIndexOf(QLatin1Char('}')), answer.lastIndexOf(QLatin1Char(']')));
  if (open < 0 || close <= open) return std::nullopt;
  // The widest span is tried first, so a top-level array is kept whole.
  if (std::optional<Json> whole = json::parse(answer.mid(open, close - open + 1))) return whole;
  // Prose around an object may hold brackets of its own.
  const qsizetype lastBrace = answer.lastIndexOf(QLatin1Char('}'));
  // For "See [1]: {"a": 2}" the first span starts at "[1]" and does not parse; this second try,
  // from the first "{" to the last "}", finds the object.
  if (brace < 0 || lastBrace <= brace) return std::nullopt;
  return json::parse(answer.mid(brace, lastBrace - brace + 1));
}

}  // namespace

namespace ai_answer_bounds {

QString refusal(const QString &answer, const AiAnswerBounds &bounds) {
  if (bounds.mostChars > 0 && !text_limits::fits(answer, bounds.mostChars))
    return tooManyChars(text_limits::length(answer), bounds.mostChars);
  // With neither inner bound set, the answer need not be parsed at all.
  if (bounds.mostItems <= 0 && bounds.mostTextChars <= 0) return {};
  const std::optional<Json> carried = carriedJson(answer);
  return carried ? walk(*carried, bounds) : QString();
}

QString refusal(const GeminiReply &reply, const AiAnswerBounds &bounds) {
  // Tested before the text, because the size alone refuses such a reply whatever the bounds say. A
  // reply with neither flag nor text gives an empty string, so no answer is not reported as a
  // refusal.
  if (reply.tooLarge)
    return refused(QStringLiteral(u"أكبر من %1 ميجابايت، وهو أكثر مما تتسع له هذه الشاشة")
                       .arg(GeminiProxyService::maxAnswerBytes / (1024 * 1024)));
  return reply.text ? refusal(*reply.text, bounds) : QString();
}

// mostChars plays no part here, as the original text is no longer at hand.
QString refusal(const Json &answer, const AiAnswerBounds &bounds) { return walk(answer, bounds); }

}  // namespace ai_answer_bounds
