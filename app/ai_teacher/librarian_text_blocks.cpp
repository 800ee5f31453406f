#include "ai_teacher/librarian_text_blocks.h"

#include <algorithm>

bool librarian_text::containsAny(const QString &text, const Words &words) {
  for (const QStringView word : words)
    if (text.contains(word)) return true;
  return false;
}

QString librarian_text::lines(const QStringList &lines) {
  QString out;
  for (const QString &line : lines) out += line + QLatin1Char('\n');
  return out;
}

QString librarian_text::textOf(const Json &item, const char *key) {
  if (!item.is_object() || !item.contains(key)) return {};
  return json::asText(item.at(key));
}

QStringList librarian_text::optionsOf(const Json &item) {
  QStringList options;
  if (!item.is_object() || !item.contains("options") || !item.at("options").is_array()) return options;
  for (const Json &option : item.at("options")) options << json::asText(option);
  return options;
}

int librarian_text::answerIndexOf(const Json &item, int optionCount) {
  if (optionCount <= 0) return 0;
  if (!item.is_object() || !item.contains("correct") || !item.at("correct").is_number_integer()) return 0;
  const long long index = item.at("correct").get<long long>();
  return static_cast<int>(std::clamp<long long>(index, 0, optionCount - 1));
}
