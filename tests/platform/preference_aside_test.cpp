// Keeping aside a stored value its reader cannot use: whole and as stored, whatever its kind,
// never written over by a later damaged value, told once; and the common readers keeping the
// entries they can use.
#include <gtest/gtest.h>

#include "platform/core/json.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "support/stored_values.h"
#include "support/test_root.h"

namespace {

class PreferenceAsideTest : public PlatformTest {
 protected:
  void SetUp() override { listen(); }
  void TearDown() override { Preferences::setNoticeHandler({}); }
  // The handler goes with every restart of the store.
  void listen() {
    Preferences::setNoticeHandler([this](const QString &message) { told_ << message; });
  }
  void seed(const QByteArray &json) {
    stored_values::storeRaw(kKey, json);
    listen();
  }
  static nlohmann::json parsed(const QByteArray &json) { return json::parseSorted(json).value(); }
  // A copy kept aside as the store gives it back: a text as itself, any other value as its JSON.
  static nlohmann::json kept(const QByteArray &copy, const QByteArray &original) {
    return parsed(original).is_string() ? nlohmann::json(copy.toStdString()) : parsed(copy);
  }
  const QString kKey = QStringLiteral("k");
  const preference_aside::Reader reader_{kKey, QStringLiteral("test"), QStringLiteral(u"تنبيه")};
  QStringList told_;
};

TEST_F(PreferenceAsideTest, AValueOfAnyKindIsKeptWholeOnceAndNeverWrittenOver) {
  const QByteArray bigText = "\"" + QByteArray(5 * 1024 * 1024, 'x') + "\"";
  QByteArray bigList = "[";
  for (int i = 0; i < 1000; ++i) bigList += "\"" + QByteArray(5 * 1024, 'y') + "\",";
  bigList += "5]";
  const QByteArray values[] = {"\"a text\"", "[\"a\",5,\"b\"]",        "[2]",   "7",    "2.5", "true",
                               "null",       R"({"x":{"y":[1,"z"]}})", bigText, bigList};
  for (const QByteArray &value : values) {
    Preferences::clear();
    seed(value);
    EXPECT_TRUE(preference_aside::keepAside(reader_, QStringLiteral("test")));
    EXPECT_FALSE(Preferences::containsKey(kKey));
    ASSERT_EQ(stored_values::asideCopies(kKey).size(), 1) << value.left(40).toStdString();
    EXPECT_EQ(kept(stored_values::asideCopies(kKey).first(), value), parsed(value)) << value.left(40).toStdString();
    EXPECT_EQ(told_.size(), 1);

    // The same value again is not kept twice nor told again; another one gets its own place.
    seed(value);
    preference_aside::keepAside(reader_, QStringLiteral("test"));
    seed("\"other\"");
    preference_aside::keepAside(reader_, QStringLiteral("test"));
    Preferences::flush();
    Preferences::resetForTesting();  // a restart reads the kept values back from the files
    const QList<QByteArray> copies = stored_values::asideCopies(kKey);
    ASSERT_EQ(copies.size(), 2);
    EXPECT_EQ(kept(copies.at(0), value), parsed(value));
    EXPECT_EQ(copies.at(1), QByteArray("other"));
    EXPECT_EQ(told_.size(), 2) << "once for each value kept";
    told_.clear();
    listen();
  }
  EXPECT_FALSE(preference_aside::keepAside({QStringLiteral("absent"), {}, {}}, QStringLiteral("test")));
}

TEST_F(PreferenceAsideTest, TheReadersKeepWhatTheyCanUseAndWriteItBack) {
  struct Case {
    const char *name;
    QByteArray stored;
    QStringList texts;  // what readTextList gives
  };
  const Case lists[] = {
      {"good", R"(["achieve","notebook"])", {"achieve", "notebook"}},
      {"one bad entry", R"(["achieve",5,"notebook"])", {"achieve", "notebook"}},
      {"a text", R"("ph_1")", {}},
      {"a map", R"({"a":"b"})", {}},
  };
  for (const Case &c : lists) {
    seed(c.stored);
    told_.clear();
    EXPECT_EQ(preference_aside::readTextList(reader_), c.texts) << c.name;
    const bool damaged = std::string(c.name) != "good";
    EXPECT_EQ(told_.size(), damaged ? 1 : 0) << c.name;
    EXPECT_EQ(Preferences::getStringList(kKey).value_or(QStringList()), c.texts) << c.name;
    EXPECT_EQ(preference_aside::readTextList(reader_), c.texts) << c.name << ": read again, nothing new";
    EXPECT_EQ(told_.size(), damaged ? 1 : 0) << c.name;
    Preferences::clear();
  }

  seed("[2]");
  EXPECT_EQ(preference_aside::readWholeNumber(reader_), std::nullopt);
  EXPECT_EQ(kept(stored_values::asideCopies(kKey).value(0), "[2]"), parsed("[2]"));
  Preferences::clear();
  seed("3");
  EXPECT_EQ(preference_aside::readWholeNumber(reader_), 3);
  EXPECT_EQ(preference_aside::readText(reader_), std::nullopt);
  EXPECT_EQ(kept(stored_values::asideCopies(kKey).value(0), "3"), parsed("3"));

  // A place in a list of six: one past either end reads as that end, written in its place, and
  // the number itself is kept aside and told once.
  const struct {
    QByteArray stored;
    std::optional<qint64> read;
    bool keptAside;
  } places[] = {
      {"3", 3, false}, {"9", 5, true}, {"-99", 0, true}, {"2.5", std::nullopt, true}, {"\"two\"", std::nullopt, true}};
  for (const auto &c : places) {
    Preferences::clear();
    seed(c.stored);
    told_.clear();
    EXPECT_EQ(preference_aside::readNearestWithin(reader_, 0, 5), c.read) << c.stored.toStdString();
    EXPECT_EQ(stored_values::asideCopies(kKey),
              c.keptAside ? QList<QByteArray>{c.stored.startsWith('"') ? "two" : c.stored} : QList<QByteArray>{})
        << c.stored.toStdString();
    EXPECT_EQ(told_.size(), c.keptAside ? 1 : 0) << c.stored.toStdString();
    EXPECT_EQ(Preferences::getInt(kKey), c.read) << c.stored.toStdString();
    EXPECT_EQ(preference_aside::readNearestWithin(reader_, 0, 5), c.read) << "read again, nothing new";
    EXPECT_EQ(told_.size(), c.keptAside ? 1 : 0) << c.stored.toStdString();
  }
}

TEST_F(PreferenceAsideTest, AJsonTextStoreTakesItsValueStoredAsJsonAndKeepsTheRestAside) {
  struct Case {
    const char *name;
    QByteArray stored;
    bool value;
    bool keptAside;
  };
  const Case cases[] = {
      {"its text", R"("[{\"id\":1}]")", true, false},   {"blank text", R"("  ")", false, false},
      {"null text", R"("null")", false, false},         {"truncated text", R"("[{\"id\":1")", false, true},
      {"the list itself", R"([{"id":1}])", true, true}, {"a number", "5", false, true},
  };
  for (const Case &c : cases) {
    Preferences::clear();
    seed(c.stored);
    const preference_aside::JsonText read = preference_aside::readJsonText(reader_);
    EXPECT_EQ(read.value.has_value(), c.value) << c.name;
    EXPECT_EQ(read.keptAside, c.keptAside) << c.name;
    EXPECT_EQ(stored_values::asideCopies(kKey).size(), c.keptAside ? 1 : 0) << c.name;
    if (c.value) EXPECT_EQ(read.value->at(0).at("id"), 1) << c.name;
  }
}

TEST_F(PreferenceAsideTest, EntriesKeptAsideJoinTheirListOnceEach) {
  const preference_aside::Reader entries{QStringLiteral("k.unreadable_entries"), QStringLiteral("test"),
                                         QStringLiteral(u"تنبيه")};
  EXPECT_TRUE(preference_aside::keepEntriesAside(entries, {"a", "b"}));
  EXPECT_FALSE(preference_aside::keepEntriesAside(entries, {"b", "a"}));
  EXPECT_TRUE(preference_aside::keepEntriesAside(entries, {"c"}));
  EXPECT_EQ(Preferences::getStringList(entries.key), (QStringList{"a", "b", "c"}));
  EXPECT_EQ(told_.size(), 2);
}

}  // namespace
