#include "platform/core/leading_letters.h"

QString leadingLetters(const QString &text, qsizetype most) {
  if (text.size() <= most) return text;
  qsizetype cut = most;
  if (cut > 0 && text.at(cut - 1).isHighSurrogate()) --cut;
  return text.left(cut);
}
