#include <gtest/gtest.h>

#include "platform/core/json.h"

namespace {
QByteArray nestedArrays(int depth) { return QByteArray(depth, '[') + QByteArray(depth, ']'); }

QByteArray nestedObjects(int depth) {
  QByteArray out;
  for (int i = 0; i < depth; ++i) out += "{\"a\":";
  return out + "1" + QByteArray(depth, '}');
}
}  // namespace

// Nesting up to the limit reads (and copies and prints, which recurse per level); one level
// more, or a million, is refused with its reason instead of running off the stack.
TEST(JsonParse, NestingBeyondTheLimitIsRefusedWithItsReason) {
  for (const auto &nested : {nestedArrays, nestedObjects}) {
    const auto atLimit = json::parse(nested(json::kMaxDepth));
    ASSERT_TRUE(atLimit.has_value());
    const Json &copy = *atLimit;
    EXPECT_EQ(json::dump(copy), nested(json::kMaxDepth));
    EXPECT_TRUE(json::parseSorted(nested(json::kMaxDepth)).has_value());

    for (int depth : {json::kMaxDepth + 1, 1000000}) {
      QString reason;
      EXPECT_FALSE(json::parse(nested(depth), &reason).has_value()) << depth;
      EXPECT_EQ(reason, QStringLiteral("nested deeper than %1 levels").arg(json::kMaxDepth));
      EXPECT_FALSE(json::parseSorted(nested(depth)).has_value()) << depth;
    }
  }
  // Deep nesting inside a member, after other values, is found all the same.
  EXPECT_FALSE(json::parse(QByteArray("{\"ok\": [1, 2], \"deep\": ") + nestedArrays(5000) + "}").has_value());
  // Brackets inside strings do not count; an escaped quote does not end a string.
  EXPECT_FALSE(json::parse(QByteArray("[\"a\\\"]\", ") + nestedArrays(json::kMaxDepth) + "]").has_value());
  EXPECT_TRUE(json::parse(QByteArray("[\"") + QByteArray(300, '[') + "\", " + nestedArrays(json::kMaxDepth - 1) + "]")
                  .has_value());
}

TEST(JsonParse, BrokenTextIsRefusedWithItsReason) {
  for (const QByteArray &text : {QByteArray(), QByteArray("{\"a\": "), QByteArray("[1, 2"), QByteArray("\"\xff\""),
                                 QByteArray("{\"a\": 1} trailing"), QByteArray("nul"), QByteArray("[1e400]")}) {
    QString reason;
    EXPECT_FALSE(json::parse(text, &reason).has_value()) << text.toStdString();
    EXPECT_FALSE(reason.isEmpty()) << text.toStdString();
  }
}

// Lenient record readers give the fallback for a number no int can hold, instead of a wrapped
// value (a count of 4294967297 is not 1).
TEST(JsonParse, HugeNumbersReadAsTheFallback) {
  const Json record = *json::parse(QByteArray(R"({"big": 4294967297, "unsigned": 18446744073709551615,
      "float": 1e300, "negative": -3000000000, "fits": 2147483647, "cut": 2.9})"));
  for (const char *key : {"big", "unsigned", "float", "negative"}) EXPECT_EQ(json::integer(record, key, -7), -7) << key;
  EXPECT_EQ(json::integer(record, "fits", 0), 2147483647);
  EXPECT_EQ(json::integer(record, "cut", 0), 2);
}

// A text that should be one object but does not parse whole: its members are told apart by the
// strings and brackets around them (a comma or a brace inside a string or a nested value does
// not end a member), each that parses is kept, and each that does not is given with its text.
TEST(JsonParse, ADamagedObjectKeepsEveryMemberThatParses) {
  struct Case {
    const char *name;
    QByteArray text;
    QStringList kept;
    QStringList damaged;  // key=text as it stands
    bool incomplete;
  };
  const Case cases[] = {
      {"punctuation inside strings and nested values",
       R"({ "a" : "x,}{\"y" , "b":{"c":[1,{"d":"}"}]},"bad":tru,"e":[]})",
       {"a", "b", "e"},
       {"bad=tru"},
       false},
      {"a bad byte", "{\"a\":\"M\xFFna\",\"b\":2}", {"b"}, {"a=\"M\xFFna\""}, false},
      {"cut short in a value", R"({"a":1,"b":[1,2)", {"a"}, {"b=[1,2"}, true},
      {"cut short in a key", R"({"a":1,"b)", {"a"}, {}, true},
      {"an empty value", R"({"a":,"b":2})", {"b"}, {"a="}, false},
      {"no colon", R"({"a":1,"b" 2,"c":3})", {"a"}, {}, true},
  };
  for (const Case &c : cases) {
    const std::optional<json::SalvagedObject> read = json::salvageObject(c.text);
    ASSERT_TRUE(read.has_value()) << c.name;
    QStringList kept, damaged;
    for (auto it = read->members.begin(); it != read->members.end(); ++it) kept << json::toQ(it.key());
    for (const json::DamagedMember &member : read->damaged)
      damaged << member.key + QLatin1Char('=') + QString::fromUtf8(member.text);
    EXPECT_EQ(kept, c.kept) << c.name;
    EXPECT_EQ(damaged, c.damaged) << c.name;  // a bad byte shown as the decoder reads it
    EXPECT_EQ(read->incomplete, c.incomplete) << c.name;
  }
  const std::optional<json::SalvagedObject> badByte = json::salvageObject("{\"a\":\"M\xFFna\"}");
  ASSERT_TRUE(badByte && badByte->damaged.size() == 1);
  EXPECT_EQ(badByte->damaged[0].text, QByteArray("\"M\xFFna\""));
  EXPECT_EQ(badByte->damaged[0].repaired, nlohmann::json(json::toStd(QStringLiteral(u"M\uFFFDna"))));
  EXPECT_FALSE(json::salvageObject(R"(["not", "an object"])").has_value());
}
