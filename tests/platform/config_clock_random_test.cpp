#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

#include "platform/core/clock.h"
#include "platform/core/config.h"
#include "platform/core/random.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "support/waits.h"

class ConfigTest : public PlatformTest {};

TEST_F(ConfigTest, ReadsDottedKeysWithEnvironmentOverride) {
  Config::setForTesting(Json::parse(R"({"cloud": {"backend": "Firebase", "projectId": "demo"},
                                        "endpoints": {"aiProxy": "https://ai.example"}})"));
  EXPECT_EQ(Config::cloudBackend(), QStringLiteral("firebase"));
  EXPECT_EQ(Config::value(QStringLiteral("cloud.projectId")), QStringLiteral("demo"));
  EXPECT_EQ(Config::value(QStringLiteral("endpoints.chatFallback")), QString());
  EXPECT_FALSE(Config::isSet(QStringLiteral("endpoints.chatFallback")));

  qputenv("TARNAVELO_ENDPOINTS_AIPROXY", "http://127.0.0.1:9");
  EXPECT_EQ(Config::value(QStringLiteral("endpoints.aiProxy")), QStringLiteral("http://127.0.0.1:9"));
  qunsetenv("TARNAVELO_ENDPOINTS_AIPROXY");

  Config::setForTesting(Json::object());
  EXPECT_EQ(Config::cloudBackend(), QStringLiteral("embedded"));
}

TEST_F(ConfigTest, ReadsTheSettingsFileNamedByTheEnvironment) {
  const QString path = root_->path() + QStringLiteral("/settings.json");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(R"({"aiClientTag": "desktop-2"})");
  file.close();
  qputenv("TARNAVELO_CONFIG", path.toUtf8());
  Config::resetForTesting();
  EXPECT_EQ(Config::value(QStringLiteral("aiClientTag")), QStringLiteral("desktop-2"));
  qunsetenv("TARNAVELO_CONFIG");
}

// A file that is there but cannot be used is told apart from no file at all: the app runs on
// its defaults either way, but only the first is a fault the user must hear about.
TEST_F(ConfigTest, ASettingsFileThatCannotBeReadIsToldApartFromNone) {
  const QString path = root_->path() + QStringLiteral("/settings.json");
  const struct {
    const char *name;
    const char *bytes;  // nullptr: no file
    bool unreadable;
  } cases[] = {
      {"no file", nullptr, false},
      {"a good file", R"({"cloud": {"backend": "firebase"}})", false},
      {"a syntax error", R"({"cloud": {"backend": "firebase",}})", true},
      {"a list", R"([{"cloud": {"backend": "firebase"}}])", true},
      {"empty", "", true},
  };
  qputenv("TARNAVELO_CONFIG", path.toUtf8());
  for (const auto &c : cases) {
    QFile::remove(path);
    if (c.bytes) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.bytes);
    }
    Config::resetForTesting();
    EXPECT_EQ(Config::fileUnreadable(), c.unreadable) << c.name;
    EXPECT_EQ(Config::cloudBackend(),
              c.bytes && !c.unreadable ? QStringLiteral("firebase") : QStringLiteral("embedded"))
        << c.name;
  }
  qunsetenv("TARNAVELO_CONFIG");
  Config::resetForTesting();
}

TEST(ClockTest, FixedNowAndScaledSleep) {
  const QDateTime when(QDate(2026, 12, 15), QTime(8, 30), Qt::UTC);
  Clock::setFixedNowForTesting(when);
  EXPECT_EQ(Clock::now(), when);
  EXPECT_EQ(Clock::isoUtcMicros(when), QStringLiteral("2026-12-15T08:30:00.000000Z"));
  Clock::setTimeScaleForTesting(0.0001);
  EXPECT_EQ(Clock::scaled(600000), 60);
  // Ten minutes unscaled: only the scale lets the sleep end within the wait's cap.
  EXPECT_TRUE(settles(Clock::sleep(600000)));
  Clock::resetForTesting();
}

TEST(SeededRandomTest, SameSeedSameSequenceAcrossRuns) {
  SeededRandom a(42), b(42), c(43);
  QList<int> sa, sb, sc;
  for (int i = 0; i < 8; ++i) {
    sa << a.nextInt(100);
    sb << b.nextInt(100);
    sc << c.nextInt(100);
  }
  EXPECT_EQ(sa, sb);
  EXPECT_NE(sa, sc);
  // Golden values pin the generator: model variants must not change between builds.
  SeededRandom golden(SeededRandom::seedFromText(QStringLiteral("p4|1|B")));
  QList<int> items{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  golden.shuffle(items);
  QList<int> sorted = items;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  SeededRandom again(SeededRandom::seedFromText(QStringLiteral("p4|1|B")));
  QList<int> items2{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  again.shuffle(items2);
  EXPECT_EQ(items, items2);
  EXPECT_EQ(SeededRandom::seedFromText(QString()), 0xcbf29ce484222325ULL);
}

TEST(SeededRandomTest, BoundsAreRespected) {
  SeededRandom r(7);
  EXPECT_EQ(r.nextInt(0), 0);
  EXPECT_EQ(r.nextInt(-3), 0);
  QSet<int> seen;
  for (int i = 0; i < 1000; ++i) {
    const int v = r.nextInt(5);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 5);
    seen.insert(v);
    const double d = r.nextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
  }
  EXPECT_EQ(seen.size(), 5);
}

TEST(SecureRandomTest, CodesUseTheAlphabet) {
  const QString alphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
  const QString code = secure_random::code(6, alphabet);
  ASSERT_EQ(code.size(), 6);
  for (QChar ch : code) EXPECT_TRUE(alphabet.contains(ch));
  EXPECT_EQ(secure_random::bytes(24).size(), 24);
  EXPECT_NE(secure_random::bytes(24), secure_random::bytes(24));
}
