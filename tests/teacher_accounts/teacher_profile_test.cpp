#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "support/test_root.h"
#include "teacher_accounts/teacher_profile.h"

namespace {

class TeacherProfileTest : public PlatformTest {
 protected:
  void SetUp() override { Clock::setFixedNowForTesting(now_); }
  const QDateTime now_ = QDateTime(QDate(2026, 12, 15), QTime(8, 30, 0, 250));
  const qint64 nowMicros_ = now_.toMSecsSinceEpoch() * 1000;
};

TEST_F(TeacherProfileTest, EmptyDocumentReadsAsTheDefaults) {
  const TeacherProfile p = TeacherProfile::fromCacheMap(QStringLiteral("u1"), Json::object());
  EXPECT_EQ(p.uid, QStringLiteral("u1"));
  EXPECT_EQ(p.displayName, QStringLiteral(u"معلم"));
  EXPECT_TRUE(p.email.isEmpty());
  EXPECT_FALSE(p.email.isNull());
  EXPECT_FALSE(p.isVerified);
  EXPECT_TRUE(p.allowReviews);
  EXPECT_TRUE(p.allowContact);
  EXPECT_EQ(p.createdAt.microsSinceEpoch(), nowMicros_);
  EXPECT_TRUE(p.photos.isEmpty());
  EXPECT_TRUE(p.centerSchedules.isEmpty());
  EXPECT_TRUE(p.photoUrl.isNull());
  EXPECT_TRUE(p.appSlug.isNull());
  EXPECT_FALSE(p.appConfig);
}

TEST_F(TeacherProfileTest, DocumentUidIsTheGivenIdNotTheStoredOne) {
  const auto p = TeacherProfile::fromCacheMap(QStringLiteral("real"), Json{{"uid", "forged"}});
  EXPECT_EQ(p.uid, QStringLiteral("real"));
  EXPECT_EQ(p.toMap()["uid"], "real");
}

TEST_F(TeacherProfileTest, CacheFormRoundTripsEveryValueToTheMicrosecond) {
  Json doc = Json::parse(R"({"displayName": " Mr Ahmed ", "email": "a@b.c", "photoUrl": "data:image/jpeg;base64,AA",
    "phone": "", "whatsapp": "0100", "telegram": "t", "facebook": "f", "youtube": "y", "bio": "b",
    "teachingLocations": "Cairo", "governorate": "Giza", "claimedTeacherName": "Ahmed Ali",
    "examHeaderNameEn": "Mr. Ahmed", "schoolName": "S", "isVerified": true, "coverUrl": "preset:3",
    "allowReviews": false, "allowContact": false, "photos": ["p1", "p2"],
    "centerSchedules": [{"id": "1", "centerName": "C"}], "appSlug": "mr-ahmed",
    "appConfig": {"slug": "mr-ahmed", "theme": {"color": 3}}})");
  const qint64 micros = nowMicros_ + 123;  // a sub-millisecond part the date type cannot hold
  doc["createdAt"] = Timestamp::fromMicros(micros).toJson();
  const TeacherProfile original = TeacherProfile::fromCacheMap(QStringLiteral("u1"), doc);
  EXPECT_EQ(original.createdAt.microsSinceEpoch(), micros);

  const Json cache = original.toCacheJson();
  EXPECT_TRUE(cache["createdAt"].is_string());
  EXPECT_EQ(cache["createdAt"], "2026-12-15T08:30:00.250123");
  const TeacherProfile back =
      TeacherProfile::fromCacheMap(QStringLiteral("u1"), json::parse(json::dump(cache)).value());
  EXPECT_EQ(back.toMap(), original.toMap());
  EXPECT_EQ(back.toCacheJson(), cache);
  EXPECT_EQ(back.phone, QString(""));
  EXPECT_FALSE(back.phone.isNull());
}

TEST_F(TeacherProfileTest, CreatedAtOfEveryKindReads) {
  struct Case {
    const char *name;
    Json value;
    qint64 micros;
  };
  const QDateTime local(QDate(2025, 1, 2), QTime(3, 4, 5, 6));
  const QList<Case> cases = {
      {"timestamp", Timestamp::fromMicros(42).toJson(), 42},
      {"local text with microseconds", "2025-01-02T03:04:05.006007", local.toMSecsSinceEpoch() * 1000 + 7},
      {"zoned text", "2025-01-02T03:04:05Z",
       QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::UTC).toSecsSinceEpoch() * 1000000},
      {"text that is no date", "yesterday", nowMicros_},
      {"a number", 12345, nowMicros_},
      {"null", nullptr, nowMicros_},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const auto p = TeacherProfile::fromCacheMap(QStringLiteral("u"), Json{{"createdAt", c.value}});
    EXPECT_EQ(p.createdAt.microsSinceEpoch(), c.micros);
  }
}

TEST_F(TeacherProfileTest, ListsKeepTextAndMapsOnly) {
  const auto p = TeacherProfile::fromCacheMap(
      QStringLiteral("u"), Json::parse(R"({"photos": ["a", 5], "centerSchedules": [{"id": "1"}, "x", {"id": "2"}],
                                         "appConfig": "not a map"})"));
  EXPECT_EQ(p.photos, QStringList({QStringLiteral("a"), QStringLiteral("5")}));
  ASSERT_EQ(p.centerSchedules.size(), 2);
  EXPECT_EQ(p.centerSchedules[1]["id"], "2");
  EXPECT_FALSE(p.appConfig);
  const auto notLists =
      TeacherProfile::fromCacheMap(QStringLiteral("u"), Json{{"photos", "a"}, {"centerSchedules", 3}});
  EXPECT_TRUE(notLists.photos.isEmpty());
  EXPECT_TRUE(notLists.centerSchedules.isEmpty());
}

TEST_F(TeacherProfileTest, AFieldOfTheWrongKindFailsTheRead) {
  for (const Json &doc : {Json{{"displayName", 5}}, Json{{"phone", true}}, Json{{"isVerified", "yes"}},
                          Json{{"allowContact", 1}}, Json{{"appSlug", Json::array()}}}) {
    SCOPED_TRACE(doc.dump());
    EXPECT_THROW(TeacherProfile::fromCacheMap(QStringLiteral("u"), doc), TeacherProfileFormatError);
  }
}

TEST_F(TeacherProfileTest, DocumentMapHasEveryFieldInOrderWithNullsAndOptionalSlug) {
  const TeacherProfile p = TeacherProfile::fromCacheMap(QStringLiteral("u"), Json::object());
  const Json map = p.toMap();
  std::vector<std::string> keys;
  for (const auto &[key, value] : map.items()) keys.push_back(key);
  const std::vector<std::string> expected = {"uid",
                                             "displayName",
                                             "email",
                                             "photoUrl",
                                             "phone",
                                             "whatsapp",
                                             "telegram",
                                             "facebook",
                                             "youtube",
                                             "bio",
                                             "teachingLocations",
                                             "governorate",
                                             "claimedTeacherName",
                                             "examHeaderNameEn",
                                             "schoolName",
                                             "isVerified",
                                             "createdAt",
                                             "coverUrl",
                                             "allowReviews",
                                             "allowContact",
                                             "photos",
                                             "centerSchedules"};
  EXPECT_EQ(keys, expected);
  EXPECT_TRUE(map["phone"].is_null());
  EXPECT_TRUE(Timestamp::isTimestamp(map["createdAt"]));

  const Json withApp = p.copyWith({.appConfig = Json{{"slug", "abc"}}, .appSlug = QStringLiteral("abc")}).toMap();
  EXPECT_EQ(withApp.size(), 24u);
  EXPECT_EQ(withApp["appSlug"], "abc");
  EXPECT_EQ(withApp["appConfig"]["slug"], "abc");
}

TEST_F(TeacherProfileTest, CopyWithReplacesGivenFieldsOnly) {
  const TeacherProfile p = TeacherProfile::fromCacheMap(
      QStringLiteral("u"), Json::parse(R"({"displayName": "A", "email": "a@b.c", "phone": "0100", "bio": "b",
                                         "youtube": "yt", "isVerified": true, "claimedTeacherName": "C"})"));
  EXPECT_EQ(p.copyWith({}).toCacheJson(), p.toCacheJson());

  const TeacherProfile changed =
      p.copyWith({.allowReviews = false, .bio = QString(), .displayName = QStringLiteral("B"), .phone = QString("")});
  EXPECT_EQ(changed.phone, QString(""));
  EXPECT_EQ(changed.toMap()["phone"], "");      // an empty text, not none
  EXPECT_EQ(changed.bio, QStringLiteral("b"));  // none keeps
  EXPECT_EQ(changed.displayName, QStringLiteral("B"));
  EXPECT_FALSE(changed.allowReviews);
  EXPECT_EQ(changed.youtube, QStringLiteral("yt"));
  EXPECT_TRUE(changed.isVerified);
  EXPECT_EQ(changed.claimedTeacherName, QStringLiteral("C"));
  EXPECT_EQ(changed.email, p.email);
  EXPECT_EQ(changed.createdAt, p.createdAt);
}

}  // namespace
