#include "platform/core/json_list_entries.h"

#include "platform/core/json.h"

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
}  // namespace

std::optional<QList<QByteArrayView>> jsonListEntries(const QByteArray &utf8) {
  qsizetype begin = 0, end = utf8.size();
  while (begin < end && isSpace(utf8[begin])) ++begin;
  while (end > begin && isSpace(utf8[end - 1])) --end;
  if (end - begin < 2 || utf8[begin] != '[' || utf8[end - 1] != ']') return std::nullopt;
  QList<QByteArrayView> entries;
  const QByteArrayView text(utf8);
  qsizetype entryStart = begin + 1;
  int depth = 1;
  bool inString = false;
  for (qsizetype i = begin + 1; i < end - 1; ++i) {
    const char c = utf8[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Well inside the limit the whole parse sets: an entry parsed alone nests one level less.
      if (++depth >= json::kMaxDepth - 1) return std::nullopt;
    } else if (c == ']' || c == '}') {
      // The list's own bracket closes only at the end.
      if (--depth < 1) return std::nullopt;
    } else if (c == ',' && depth == 1) {
      entries.append(text.sliced(entryStart, i - entryStart));
      entryStart = i + 1;
    }
  }
  if (inString || depth != 1) return std::nullopt;
  const QByteArrayView last = text.sliced(entryStart, end - 1 - entryStart);
  // "[]" and "[ ]" hold no entry; anything else after the last comma is one.
  if (!entries.isEmpty() || !last.trimmed().isEmpty()) entries.append(last);
  return entries;
}
