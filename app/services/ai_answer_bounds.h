// How much of an AI answer a screen can hold, and the one sentence that refuses an answer past
// it: too large as a whole, a list with too many entries, or one text too long. An answer is
// outside input: a model (or whatever answers in its place) may send megabytes, tens of
// thousands of items or one endless text, and laying that out freezes the app. Each AI action
// names its bounds and checks the answer before it reads anything from it; above a bound
// nothing of the answer is used.
//
//   if (const QString refusal = ai_answer_bounds::refusal(reply, kPlanAnswer); !refusal.isEmpty()) ...
#pragma once
#include <QString>
#include <optional>
#include <type_traits>

#include "platform/core/json.h"
#include "services/ai_answer_items.h"
#include "services/gemini_proxy_service.h"

struct AiAnswerBounds {
  qsizetype mostChars = 0;      // the whole answer text
  qsizetype mostItems = 0;      // the entries of any one list of a JSON answer
  qsizetype mostTextChars = 0;  // any one text of a JSON answer (its keys too)
};

// What an AI action read from an answer: the value, or nothing; whether an answer came at all
// (so "no connection" and "nothing usable" are told apart), the reason when it was refused
// for passing a bound (nothing was read from it then), and the items left out of it.
template <typename T>
struct AiReading {
  std::optional<T> value;
  bool answered = false;
  QString refusal;
  AiLeftOut leftOut;
};

namespace ai_answer_bounds {

// Empty when the answer keeps within the bounds; otherwise the sentence for the first bound it
// passes. The whole text is measured, and the JSON it carries (the span from its first "{" or
// "[" to its last "}" or "]", so prose and code fences around it do not matter) is walked for
// its lists and texts; an answer that carries no JSON is left to its reader to refuse.
QString refusal(const QString &answer, const AiAnswerBounds &bounds);
// The same for what the proxy gave, an answer the client would not read for its size included.
QString refusal(const GeminiReply &reply, const AiAnswerBounds &bounds);
// The lists and texts of an answer already decoded.
QString refusal(const Json &answer, const AiAnswerBounds &bounds);

// A reading of the reply: answered when text (or an answer too large to read) came, refused by
// the bounds, otherwise the value `read` makes of the text (a reader that also takes an
// AiLeftOut counts there the items it leaves out).
template <typename T, typename Read>
AiReading<T> read(const GeminiReply &reply, const AiAnswerBounds &bounds, Read read) {
  AiReading<T> reading;
  reading.answered = reply.tooLarge || (reply.text && !reply.text->trimmed().isEmpty());
  if (!reading.answered) return reading;
  reading.refusal = refusal(reply, bounds);
  if (!reading.refusal.isEmpty()) return reading;
  if constexpr (std::is_invocable_v<Read, const QString &, AiLeftOut &>)
    reading.value = read(*reply.text, reading.leftOut);
  else
    reading.value = read(*reply.text);
  return reading;
}

}  // namespace ai_answer_bounds
