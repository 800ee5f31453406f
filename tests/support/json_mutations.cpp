#include "support/json_mutations.h"

#include <QString>
#include <functional>

#include "platform/core/json.h"
#include "platform/core/random.h"

namespace json_mutations {
namespace {

const char *const kMarker = "@@mutation@@";

// Every value of the document, the root included, in document order.
QList<Json *> nodesOf(Json &root) {
  QList<Json *> out;
  std::function<void(Json &)> walk = [&](Json &node) {
    out << &node;
    if (node.is_structured())
      for (Json &child : node) walk(child);
  };
  walk(root);
  return out;
}

// The document with one random value replaced by `text`, spliced in as raw JSON text.
QByteArray withValueReplaced(const QByteArray &document, SeededRandom &random, const QByteArray &text) {
  Json root = *json::parse(document);
  const QList<Json *> nodes = nodesOf(root);
  *nodes[random.nextInt(static_cast<int>(nodes.size()))] = kMarker;
  QByteArray out = json::dump(root);
  out.replace(QByteArray("\"") + kMarker + '"', text);
  return out;
}

QByteArray otherKind(SeededRandom &random) {
  static const QList<QByteArray> values = {"0",
                                           "-1",
                                           "2.5",
                                           "true",
                                           "false",
                                           "null",
                                           "\"\"",
                                           "\"text\"",
                                           "{}",
                                           "[]",
                                           "{\"x\": {\"y\": [1, 2]}}",
                                           "[[\"a\"], {\"b\": null}]",
                                           "[1, \"a\", {}, [], null]",
                                           "{\"$sideFile\": \"../../../etc/passwd\"}",
                                           "\"" + QByteArray(70000, 'w') + "\""};
  return values[random.nextInt(static_cast<int>(values.size()))];
}

QByteArray deepNesting(SeededRandom &random) {
  static const QList<int> depths = {
      json::kMaxDepth - 2, json::kMaxDepth - 1, json::kMaxDepth, json::kMaxDepth + 1, 5000, 300000};
  const int depth = depths[random.nextInt(static_cast<int>(depths.size()))];
  if (random.nextBool()) return QByteArray(depth, '[') + QByteArray(depth, ']');
  QByteArray out;
  for (int i = 0; i < depth; ++i) out += "{\"a\":";
  out += "1";
  out += QByteArray(depth, '}');
  return out;
}

QByteArray hugeNumber(SeededRandom &random) {
  static const QList<QByteArray> numbers = {"1e400",
                                            "-1e400",
                                            "1e-400",
                                            "18446744073709551616",
                                            "-9223372036854775809",
                                            "9223372036854775807",
                                            "4294967297",
                                            "2147483648",
                                            "-2147483649",
                                            "123456789012345678901234567890.5",
                                            "1e308",
                                            "-0"};
  return numbers[random.nextInt(static_cast<int>(numbers.size()))];
}

QByteArray randomBytes(const QByteArray &document, SeededRandom &random) {
  // Quotes, brackets, a NUL, and bytes that break UTF-8 (a stray lead byte, a surrogate half).
  static const QByteArray telling = [] {
    const char bytes[] = {'"', '{', '}', '[', ']', ',', ':', '\\', '\0', '\xff', '\xc3', '\xed', '\xa0', '\x80'};
    return QByteArray(bytes, sizeof bytes);
  }();
  QByteArray out = document;
  const int changes = 1 + random.nextInt(8);
  for (int i = 0; i < changes && !out.isEmpty(); ++i) {
    const int at = random.nextInt(static_cast<int>(out.size()));
    const char byte = random.nextBool() ? telling[random.nextInt(static_cast<int>(telling.size()))]
                                        : static_cast<char>(random.nextInt(256));
    if (random.nextBool())
      out[at] = byte;
    else
      out.insert(at, byte);
  }
  return out;
}

QByteArray movedPiece(const QByteArray &document, SeededRandom &random) {
  const int size = static_cast<int>(document.size());
  const int from = random.nextInt(size);
  const QByteArray piece = document.mid(from, 1 + random.nextInt(40));
  QByteArray out = document;
  out.insert(random.nextInt(size), piece);
  return out;
}

}  // namespace

QList<QByteArray> of(const QByteArray &document, std::uint64_t seed, int count) {
  SeededRandom random(seed);
  QList<QByteArray> out;
  for (int i = 0; i < count; ++i) {
    switch (i % 6) {
      case 0:
        out << document.left(random.nextInt(static_cast<int>(document.size())));
        break;
      case 1:
        out << randomBytes(document, random);
        break;
      case 2:
        out << withValueReplaced(document, random, otherKind(random));
        break;
      case 3:
        out << withValueReplaced(document, random, deepNesting(random));
        break;
      case 4:
        out << withValueReplaced(document, random, hugeNumber(random));
        break;
      default:
        out << movedPiece(document, random);
        break;
    }
  }
  return out;
}

bool looksLikeRawJson(const QString &text) {
  const QString trimmed = text.trimmed();
  if (!trimmed.startsWith(QLatin1Char('{')) && !trimmed.startsWith(QLatin1Char('['))) return false;
  const auto parsed = json::parse(trimmed);
  return parsed && parsed->is_structured();
}

}  // namespace json_mutations
