#include "library/pdf_copy_permission.h"

#include <QFile>
#include <optional>

namespace pdf_copy_permission {
namespace {

constexpr qint64 kCopyBit = 16;  // bit 5 of the permissions

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

qsizetype skipSpace(QByteArrayView pdf, qsizetype at) {
  while (at < pdf.size() && isSpace(pdf[at])) ++at;
  return at;
}

// A whole number at `at` (an optional sign, then digits); its end in `end`.
std::optional<qint64> numberAt(QByteArrayView pdf, qsizetype at, qsizetype *end) {
  qsizetype i = at;
  const bool negative = i < pdf.size() && pdf[i] == '-';
  if (i < pdf.size() && (pdf[i] == '-' || pdf[i] == '+')) ++i;
  const qsizetype digits = i;
  qint64 value = 0;
  // Ten digits hold every 32-bit value, signed or not; more is no permission number.
  while (i < pdf.size() && isDigit(pdf[i]) && i - digits < 11) value = value * 10 + (pdf[i++] - '0');
  if (i == digits || (i < pdf.size() && isDigit(pdf[i]))) return std::nullopt;
  *end = i;
  return negative ? -value : value;
}

// The dictionary opening at `at` ("<<"), nested ones included; empty when it does not close.
QByteArrayView dictionaryAt(QByteArrayView pdf, qsizetype at) {
  if (!pdf.sliced(at).startsWith("<<")) return {};
  int depth = 0;
  for (qsizetype i = at; i + 1 < pdf.size(); ++i) {
    if (pdf[i] == '<' && pdf[i + 1] == '<') {
      ++depth;
      ++i;
    } else if (pdf[i] == '>' && pdf[i + 1] == '>') {
      ++i;
      if (--depth == 0) return pdf.sliced(at, i + 1 - at);
    }
  }
  return {};
}

// Past a literal string "( ... )" starting at `at`: nested brackets and escapes kept apart.
qsizetype pastString(QByteArrayView pdf, qsizetype at) {
  int depth = 0;
  for (qsizetype i = at; i < pdf.size(); ++i) {
    if (pdf[i] == '\\') {
      ++i;
    } else if (pdf[i] == '(') {
      ++depth;
    } else if (pdf[i] == ')' && --depth == 0) {
      return i + 1;
    }
  }
  return pdf.size();
}

bool endsName(char c) { return isSpace(c) || QByteArrayView("/<>[]()%{}").contains(c); }

// The number under the dictionary's own key "/P" (not "/Perms", not a key of a dictionary
// inside it, nor bytes inside its strings, which are binary here).
std::optional<qint64> permissionsIn(QByteArrayView dictionary) {
  int depth = 0;
  for (qsizetype i = 0; i < dictionary.size();) {
    const char c = dictionary[i];
    if (c == '(') {
      i = pastString(dictionary, i);
    } else if (c == '<' && i + 1 < dictionary.size() && dictionary[i + 1] == '<') {
      ++depth;
      i += 2;
    } else if (c == '>' && i + 1 < dictionary.size() && dictionary[i + 1] == '>') {
      --depth;
      i += 2;
    } else if (c == '<') {
      const qsizetype close = dictionary.indexOf('>', i);
      i = close < 0 ? dictionary.size() : close + 1;
    } else if (c == '/') {
      qsizetype end = i + 1;
      while (end < dictionary.size() && !endsName(dictionary[end])) ++end;
      const QByteArrayView name = dictionary.sliced(i + 1, end - i - 1);
      i = end;
      if (depth != 1 || name != QByteArrayView("P")) continue;
      qsizetype numberEnd = 0;
      return numberAt(dictionary, skipSpace(dictionary, end), &numberEnd);
    } else {
      ++i;
    }
  }
  return std::nullopt;
}

// The last definition of object "n g obj" (a later update of the file wins).
qsizetype objectStart(QByteArrayView pdf, qint64 number, qint64 generation) {
  const QByteArray head = QByteArray::number(number) + ' ' + QByteArray::number(generation);
  for (qsizetype at = pdf.lastIndexOf(head); at >= 0; at = at > 0 ? pdf.lastIndexOf(head, at - 1) : -1) {
    if (at > 0 && !isSpace(pdf[at - 1])) continue;
    const qsizetype keyword = skipSpace(pdf, at + head.size());
    if (pdf.sliced(keyword).startsWith("obj")) return skipSpace(pdf, keyword + 3);
  }
  return -1;
}

// The encryption dictionary the file's last "/Encrypt" names, inline or by reference.
QByteArrayView encryptionDictionary(QByteArrayView pdf) {
  const qsizetype key = pdf.lastIndexOf("/Encrypt");
  if (key < 0) return {};
  const qsizetype at = skipSpace(pdf, key + 8);
  if (at >= pdf.size()) return {};
  if (pdf[at] == '<') return dictionaryAt(pdf, at);
  qsizetype end = 0;
  const auto number = numberAt(pdf, at, &end);
  if (!number) return {};
  const auto generation = numberAt(pdf, skipSpace(pdf, end), &end);
  if (!generation || !pdf.sliced(skipSpace(pdf, end)).startsWith("R")) return {};
  const qsizetype object = objectStart(pdf, *number, *generation);
  return object < 0 ? QByteArrayView() : dictionaryAt(pdf, object);
}

}  // namespace

bool allowsCopying(QByteArrayView pdf) {
  const std::optional<qint64> permissions = permissionsIn(encryptionDictionary(pdf));
  return !permissions || (*permissions & kCopyBit) != 0;
}

bool fileAllowsCopying(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() == 0) return true;
  const uchar *mapped = file.map(0, file.size());
  if (!mapped) return allowsCopying(file.readAll());
  const bool allowed = allowsCopying(QByteArrayView(reinterpret_cast<const char *>(mapped), file.size()));
  file.unmap(const_cast<uchar *>(mapped));
  return allowed;
}

}  // namespace pdf_copy_permission
