#include <gtest/gtest.h>

#include "platform/core/json.h"
#include "platform/core/json_list_entries.h"

namespace {

QList<QByteArray> entriesOf(const QByteArray &text) {
  QList<QByteArray> out;
  if (const auto entries = jsonListEntries(text))
    for (const QByteArrayView entry : *entries) out << entry.toByteArray().trimmed();
  return out;
}

// Brackets and commas inside strings, escaped quotes and nested lists stay in their entry.
TEST(JsonListEntries, SplitsAtTheListsOwnCommasOnly) {
  const struct {
    QByteArray text;
    QList<QByteArray> entries;
  } cases[] = {
      {" [ ] ", {}},
      {"[1]", {"1"}},
      {"\n[{\"a\":[1,2]}, \"x,]\" ,3]\n", {"{\"a\":[1,2]}", "\"x,]\"", "3"}},
      {R"([ "say \"hi, [you]\"", {"k":"}"} ])", {R"("say \"hi, [you]\"")", R"({"k":"}"})"}},
      {"[1,,2]", {"1", "", "2"}},  // the empty entry fails its own parse
  };
  for (const auto &c : cases) EXPECT_EQ(entriesOf(c.text), c.entries) << c.text.toStdString();
}

// What is not surely a list of entries is left to the whole parse.
TEST(JsonListEntries, LeavesAnythingButAWellBracketedListToTheWholeParse) {
  const QByteArray deep = "[" + QByteArray(json::kMaxDepth, '[') + QByteArray(json::kMaxDepth, ']') + "]";
  for (const QByteArray &text : {QByteArray(), QByteArray("{}"), QByteArray("[1]x"), QByteArray("[1]]"),
                                 QByteArray("[[1]"), QByteArray("[1],[2]"), QByteArray("[\"open]"), deep})
    EXPECT_FALSE(jsonListEntries(text).has_value()) << text.left(40).toStdString();
}

}  // namespace
