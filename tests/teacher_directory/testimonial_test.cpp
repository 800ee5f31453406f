// Testimonials on a teacher's page: one per account of the writer's own, with a verified address,
// per teacher (a guest is asked to sign in: fresh anonymous accounts would let one person fill a
// page),
// refused by the access rules as well as by the app, written in the writer's own name, removed
// only by the page's own account, and read back with the readers' defaults and the page's
// average.
#include "community/community_fixture.h"
#include "support/cloud_backends.h"
#include "support/cloud_seed.h"
#include "support/rule_attack_table.h"
#include "teacher_accounts/teacher_name_claims.h"
#include "teacher_accounts/teacher_profile.h"
#include "teacher_profile/teacher_testimonial.h"

namespace {

class TestimonialTest : public CommunityTest {
 protected:
  TeacherTestimonialDraft draftFor(const QString &pageKey, const QString &teacherUid,
                                   const QString &message = QStringLiteral(u"شرح ممتاز")) {
    TeacherTestimonialDraft d;
    d.pageKey = pageKey;
    d.teacherName = QStringLiteral("Mona Adel");
    d.teacherUid = teacherUid;
    d.grade = QStringLiteral(u"الصف الثالث الثانوي");
    d.rating = 4;
    d.message = message;
    return d;
  }
  // The Arabic sentence the store refused with; empty when it wrote.
  static QString refusal(QCoro::Task<QString> task) { return refusalOf(std::move(task)); }
  DocumentReference ref(const QString &id) {
    return Cloud::documents().collection(QStringLiteral("teachers_testimonials")).doc(id);
  }
};

TEST_F(TestimonialTest, AnAccountWritesOneTestimonialPerTeacherInItsOwnName) {
  const QString mona = signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona Adel"));
  const QString sara = signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  const TestimonialWriter writer = TeacherTestimonialStore::currentWriter();
  EXPECT_EQ(writer.actorKey(), QStringLiteral("uid_") + sara);

  EXPECT_FALSE(runTask(TeacherTestimonialStore::hasWritten(writer, QStringLiteral("mona"))));
  const QString id = await(TeacherTestimonialStore::publish(draftFor(QStringLiteral("mona"), mona), writer));
  EXPECT_TRUE(runTask(TeacherTestimonialStore::hasWritten(writer, QStringLiteral("mona"))));
  // A second one on the same page is refused before the write, and by the store when the
  // app's own check is skipped; another teacher's page is still open to the same account.
  EXPECT_EQ(refusal(TeacherTestimonialStore::publish(draftFor(QStringLiteral("mona"), mona, QStringLiteral("again")),
                                                     writer)),
            QStringLiteral(u"لقد نشرت كلمتك على صفحة هذا المعلم من قبل"));
  EXPECT_EQ(failureCode(ref(id).set(teacher_testimonial::newFields(
                draftFor(QStringLiteral("mona"), mona, QStringLiteral("over")), writer))),
            denied());
  EXPECT_EQ(readAsOperator(QStringLiteral("teachers_testimonials/") + id).data["message"],
            json::toStd(QStringLiteral(u"شرح ممتاز")));
  await(TeacherTestimonialStore::publish(draftFor(QStringLiteral("huda"), QString()), writer));

  // Nobody writes in another account's name, under another id for the page, or as a device
  // while signed in.
  TestimonialWriter forged{mona, writer.deviceId};
  EXPECT_EQ(failureCode(TeacherTestimonialStore::publish(draftFor(QStringLiteral("other"), QString()), forged)),
            denied());
  const Json again =
      teacher_testimonial::newFields(draftFor(QStringLiteral("mona"), mona, QStringLiteral("again")), writer);
  EXPECT_EQ(failureCode(ref(teacher_testimonial::documentIdFor(writer.actorKey(), QStringLiteral("mona")) +
                            QStringLiteral("_2"))
                            .set(again)),
            denied());
  const TestimonialWriter asDevice{QString(), writer.deviceId};
  const Json anonymous =
      teacher_testimonial::newFields(draftFor(QStringLiteral("mona"), mona, QStringLiteral("again")), asDevice);
  EXPECT_EQ(
      failureCode(ref(teacher_testimonial::documentIdFor(asDevice.actorKey(), QStringLiteral("mona"))).set(anonymous)),
      denied());

  const auto loaded = runTask(TeacherTestimonialStore::load(QStringLiteral("mona")));
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->size(), 1);
  EXPECT_EQ(loaded->first().docId, id);
  EXPECT_EQ(loaded->first().authorUid, sara);
  EXPECT_EQ(loaded->first().rating, 4.0);
}

TEST_F(TestimonialTest, OnlyThePagesOwnAccountRemovesATestimonial) {
  const QString mona = signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona Adel"));
  runTask(teacher_name_claims::claimNames(mona, {QStringLiteral("mona")}));  // the page's name is Mona's claim
  signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  const QString id = await(TeacherTestimonialStore::publish(draftFor(QStringLiteral("mona"), mona),
                                                            TeacherTestimonialStore::currentWriter()));
  EXPECT_EQ(failureCode(TeacherTestimonialStore::remove(id)), denied());  // not even its writer
  signIn(QStringLiteral("huda@school.eg"), QStringLiteral("Mona Adel"));  // the same name, another account
  EXPECT_EQ(failureCode(TeacherTestimonialStore::remove(id)), denied());
  signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona Adel"));
  await(TeacherTestimonialStore::remove(id));
  EXPECT_FALSE(readAsOperator(QStringLiteral("teachers_testimonials/") + id).exists);
}

class TestimonialAttacksTest : public TestimonialTest, public OnEveryCloudBackend {
 protected:
  void SetUp() override {
    TestimonialTest::SetUp();
    useBackend();
  }
};

// The removal field of a testimonial is the writer's to set, so the store goes by the claim of
// the page's name instead; and a rating stays on its scale of one to five. On every backend.
TEST_P(TestimonialAttacksTest, AttacksOnTestimonialsAreRefused) {
  const QString mona = signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona Adel"));
  runTask(teacher_name_claims::claimNames(mona, {QStringLiteral("mona")}));
  const QString sara = signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  const TestimonialWriter writer = TeacherTestimonialStore::currentWriter();
  const QString pointed = await(TeacherTestimonialStore::publish(draftFor(QStringLiteral("mona"), sara), writer));
  // Sara's testimonial on a page (Huda's unless named) with one field changed.
  const auto with = [&](const char *field, const Json &value, const QString &page = QStringLiteral("huda")) {
    Json fields = teacher_testimonial::newFields(draftFor(page, QString()), writer);
    fields[field] = value;
    const QString id = teacher_testimonial::documentIdFor(writer.actorKey(), page);
    return std::function<QCoro::Task<>()>([this, id, fields] { return ref(id).set(fields); });
  };
  const QString path = QStringLiteral("teachers_testimonials/") + pointed;
  // Fresh anonymous accounts, one after another, or an account whose address nobody verified,
  // each writing its own testimonial as the app would: none is taken, so no one person fills a
  // page with them.
  const auto ownOneStar = [&] {
    const TestimonialWriter own = TeacherTestimonialStore::currentWriter();
    TeacherTestimonialDraft oneStar = draftFor(QStringLiteral("mona"), mona);
    oneStar.rating = 1;
    return ref(teacher_testimonial::documentIdFor(own.actorKey(), QStringLiteral("mona")))
        .set(teacher_testimonial::newFields(oneStar, own));
  };
  // The writer's own testimonial with one field changed, as each actor would write it.
  const auto ownWith = [&](const char *field, const Json &value, const QString &page) {
    return std::function<QCoro::Task<>()>([this, field, value, page] {
      const TestimonialWriter own = TeacherTestimonialStore::currentWriter();
      Json fields = teacher_testimonial::newFields(draftFor(page, QString()), own);
      fields[field] = value;
      return ref(teacher_testimonial::documentIdFor(own.actorKey(), page)).set(fields);
    });
  };
  std::vector<RuleAttack> attacks{
      {"anonymous", "create", "teachers_testimonials/<first guest>__mona", ownOneStar},
      {"anonymous", "create", "teachers_testimonials/<second guest>__mona", ownOneStar},
      {"anonymous", "create", "teachers_testimonials/<third guest>__mona", ownOneStar},
      {"unverified", "create", "teachers_testimonials/<nada>__mona", ownOneStar},
      {"Sara", "create", "teachers_testimonials/<sara>__huda (rating 1000000)", with("rating", 1000000)},
      {"Sara", "create", "teachers_testimonials/<sara>__huda (rating 0)", with("rating", 0)},
      {"Sara", "create", "teachers_testimonials/<sara>__huda (long message)",
       with("message", std::string(kTestimonialMessageMaxChars + 1, 'm'))},
      {"Sara", "create", "teachers_testimonials/<sara>__huda (long name)",
       with("studentName", std::string(kDisplayNameMaxChars + 1, 'n'))},
      // Only the fields the page writes, each of bounded size; the teacher's tick only from a
      // teacher's account (Sara keeps no teacher's profile).
      {"Sara", "create", "teachers_testimonials/<sara>__nour (another field)",
       with("isApproved", true, QStringLiteral("nour"))},
      {"Sara", "create", "teachers_testimonials/<sara>__aya (long grade)",
       with("grade", std::string(kDisplayNameMaxChars + 1, 'g'), QStringLiteral("aya"))},
      {"Sara", "create", "teachers_testimonials/<sara>__omar (long date)",
       with("createdAt", std::string(5000, '2'), QStringLiteral("omar"))},
      {"Sara", "create", "teachers_testimonials/<sara>__laila (as a teacher)",
       with("role", "teacher", QStringLiteral("laila"))},
      {"anonymous", "create", "teachers_testimonials/<own>__huda (as a teacher)",
       [&] {
         const TestimonialWriter own = TeacherTestimonialStore::currentWriter();
         TeacherTestimonialDraft asTeacher = draftFor(QStringLiteral("huda"), QString());
         asTeacher.writerIsTeacher = true;
         return ref(teacher_testimonial::documentIdFor(own.actorKey(), QStringLiteral("huda")))
             .set(teacher_testimonial::newFields(asTeacher, own));
       }},
      {"Sara", "remove", path, [&] { return TeacherTestimonialStore::remove(pointed); }},
      {"signed out", "remove", path, [&] { return TeacherTestimonialStore::remove(pointed); }},
      {"Huda", "remove", path, [&] { return TeacherTestimonialStore::remove(pointed); }},
      {"anonymous", "remove", path, [&] { return TeacherTestimonialStore::remove(pointed); }},
      {"anonymous", "create", "teachers_testimonials/<sara>__huda",
       [&] {
         return ref(QStringLiteral("uid_") + sara + QStringLiteral("__huda"))
             .set(teacher_testimonial::newFields(draftFor(QStringLiteral("huda"), QString()), writer));
       }},
      {"anonymous", "create", "teachers_testimonials/<own>__huda (rating 9)",
       [&] {
         const TestimonialWriter own = TeacherTestimonialStore::currentWriter();
         Json fields = teacher_testimonial::newFields(draftFor(QStringLiteral("huda"), QString()), own);
         fields["rating"] = 9;
         return ref(teacher_testimonial::documentIdFor(own.actorKey(), QStringLiteral("huda"))).set(fields);
       }},
      {"anonymous", "create", "teachers_testimonials/<own>__huda (Mona's actor key)",
       [&] {
         const TestimonialWriter own = TeacherTestimonialStore::currentWriter();
         Json fields = teacher_testimonial::newFields(draftFor(QStringLiteral("huda"), QString()), own);
         fields["authorActorKey"] = json::toStd(QStringLiteral("uid_") + mona);
         return ref(teacher_testimonial::documentIdFor(own.actorKey(), QStringLiteral("huda"))).set(fields);
       }},
      {"signed out", "create", "teachers_testimonials/dev_<device>__huda",
       [&] {
         const TestimonialWriter device{QString(), writer.deviceId, true};
         return ref(teacher_testimonial::documentIdFor(device.actorKey(), QStringLiteral("huda")))
             .set(teacher_testimonial::newFields(draftFor(QStringLiteral("huda"), QString()), device));
       }},
  };
  // The name beside it is the writer's own profile's, never another's, the platform's or a
  // typed one; the claimed mark only beside a verified claimed name; a grade the sheet offers.
  const struct {
    const char *field;
    Json value;
    const char *what;
  } shown[] = {{"studentName", "Mona Adel", "another's name"},
               {"studentName", "إدارة المنصة", "the platform's name"},
               {"studentName", "Omar", "a typed name"},
               {"authorNameClaimed", true, "the claimed mark"},
               {"grade", "فريق الدعم الرسمي", "a grade of its own"}};
  for (const auto &s : shown) {
    for (const char *who : {"Sara", "anonymous", "unverified", "signed out"}) {
      const QString page = QStringLiteral("page-") + QString::fromUtf8(s.what).replace(' ', '-');
      attacks.push_back({who, "create", "teachers_testimonials/<own>__" + page + " (" + s.what + ")",
                         ownWith(s.field, s.value, page)});
    }
  }
  expectRefused(attacks, [this](const QString &who) {
    if (who == QLatin1String("signed out")) return signOut();
    if (who == QLatin1String("anonymous")) {
      signOut();
      await(Cloud::auth().signInAnonymously());
      return;
    }
    if (who == QLatin1String("unverified")) {
      signIn(QStringLiteral("nada@school.eg"), QStringLiteral("Nada"), Made::unverifiedTeacher);
      return;
    }
    signIn(who.toLower() + QStringLiteral("@school.eg"), who);
  });
  signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona Adel"));
  await(TeacherTestimonialStore::remove(pointed));
  EXPECT_FALSE(readAsOperator(path).exists);
  // A teacher's account writes as a teacher, under the name its stored profile shows.
  TeacherTestimonialDraft asTeacher = draftFor(QStringLiteral("huda"), QString());
  asTeacher.writerIsTeacher = true;
  asTeacher.studentName = QStringLiteral("Mona Adel");
  const QString byTeacher =
      await(TeacherTestimonialStore::publish(asTeacher, TeacherTestimonialStore::currentWriter()));
  EXPECT_EQ(readAsOperator(QStringLiteral("teachers_testimonials/") + byTeacher).data["role"], "teacher");
  // Without a verified claimed name it carries no claimed mark, and cannot.
  EXPECT_FALSE(readAsOperator(QStringLiteral("teachers_testimonials/") + byTeacher).data.contains("authorNameClaimed"));
  asTeacher.pageKey = QStringLiteral("nour");
  asTeacher.nameClaimed = true;
  EXPECT_EQ(failureCode(TeacherTestimonialStore::publish(asTeacher, TeacherTestimonialStore::currentWriter())),
            denied());
  // A student writes under its own profile's name.
  signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  seedDocument(QStringLiteral("students/") + sara, Json{{"uid", json::toStd(sara)}, {"displayName", "Sara Ali"}});
  TeacherTestimonialDraft asStudent = draftFor(QStringLiteral("laila"), QString());
  asStudent.studentName = QStringLiteral("Sara Ali");
  EXPECT_EQ(failureCode(TeacherTestimonialStore::publish(asStudent, TeacherTestimonialStore::currentWriter())),
            QString());
}

TEST_F(TestimonialTest, AVisitorWhoIsNotSignedInIsAskedToSignInAndWritesNothing) {
  signOut();
  const TestimonialWriter writer = TeacherTestimonialStore::currentWriter();
  ASSERT_TRUE(writer.uid.isEmpty());
  ASSERT_TRUE(writer.guest);
  // A testimonial the device wrote before guests had accounts still counts for it.
  seedDocument(QStringLiteral("teachers_testimonials/dev_") + writer.deviceId + QStringLiteral("__huda"),
               Json{{"teacherKey", "huda"}, {"rating", 5}});
  EXPECT_TRUE(runTask(TeacherTestimonialStore::hasWritten(writer, QStringLiteral("huda"))));

  TeacherTestimonialDraft d = draftFor(QStringLiteral("mona"), QString());
  d.grade = teacher_testimonial::parentGrade();
  EXPECT_EQ(refusal(TeacherTestimonialStore::publish(d, writer)), TeacherTestimonialStore::signInSentence());
  // A guest account from another write (an exam, a booking) is no writer's own either.
  await(Cloud::auth().signInAnonymously());
  EXPECT_EQ(refusal(TeacherTestimonialStore::publish(d, TeacherTestimonialStore::currentWriter())),
            TeacherTestimonialStore::signInSentence());
  EXPECT_TRUE(listAsOperator(QStringLiteral("teachers_testimonials")).size() == 1) << "only the device's older one";
}

TEST(TestimonialFields, WriterRoleNameAndRatingDefaults) {
  TeacherTestimonialDraft teacher;
  teacher.writerIsTeacher = true;
  teacher.studentName = QStringLiteral("Sara");
  teacher.grade = QStringLiteral(u"الصف الأول الثانوي");
  teacher.message = QStringLiteral(" hi ");
  const Json fields =
      teacher_testimonial::newFields(teacher, TestimonialWriter{QStringLiteral("u1"), QStringLiteral("dev_x")});
  EXPECT_EQ(fields["role"], "teacher");
  EXPECT_EQ(fields["grade"], json::toStd(teacher_testimonial::teacherGrade()));
  EXPECT_EQ(fields["studentName"], "Sara");
  EXPECT_EQ(fields["message"], "hi");
  EXPECT_EQ(fields["authorActorKey"], "uid_u1");

  TeacherTestimonialDraft student;
  student.grade = QStringLiteral(u"الصف الأول الثانوي");
  EXPECT_EQ(teacher_testimonial::studentNameFor(student), QStringLiteral(u"طالب بالمكتبة"));
  EXPECT_EQ(teacher_testimonial::roleFor(false, student.grade), QStringLiteral("student"));

  // Read back: absent values take their defaults; the writer goes by role, then by grade.
  using Writer = CommunityRole;
  const Json parentGrade = json::toStd(teacher_testimonial::parentGrade());
  struct Case {
    Json stored;
    QString name;
    int stars;
    Writer writer;
  };
  const Case cases[] = {
      {Json::object(), QStringLiteral(u"طالب متفوق"), 5, Writer::student},
      {Json{{"grade", parentGrade}, {"rating", 9}}, QStringLiteral(u"طالب متفوق"), 5, Writer::parent},
      {Json{{"role", "teacher"}, {"grade", parentGrade}, {"rating", 3}}, QStringLiteral(u"طالب متفوق"), 3,
       Writer::teacher},
      {Json{{"role", "parent"}, {"studentName", "Hoda"}, {"rating", "4"}}, QStringLiteral("Hoda"), 5, Writer::parent},
  };
  for (const Case &c : cases) {
    const TeacherTestimonial t = TeacherTestimonial::fromDocument(QStringLiteral("d1"), c.stored);
    EXPECT_EQ(t.name, c.name) << c.stored.dump();
    EXPECT_EQ(t.stars, c.stars) << c.stored.dump();
    EXPECT_EQ(t.writer, c.writer) << c.stored.dump();
  }
  // A block is judged by the stored name, a new block records the shown one.
  const TeacherTestimonial unnamed = TeacherTestimonial::fromDocument(QStringLiteral("d1"), Json::object());
  EXPECT_TRUE(unnamed.storedAuthor().name.isEmpty());
  EXPECT_EQ(unnamed.shownAuthor().name, QStringLiteral(u"طالب متفوق"));
  EXPECT_EQ(unnamed.shownAuthor().role, QStringLiteral("student"));
}

TEST(TestimonialFields, AverageCountsOnlyRatingsAboveZero) {
  const auto average = [](std::initializer_list<Json> stored) {
    QList<TeacherTestimonial> testimonials;
    for (const Json &data : stored) testimonials.append(TeacherTestimonial::fromDocument(QStringLiteral("d"), data));
    return teacher_testimonial::averageRating(testimonials);
  };
  EXPECT_EQ(average({Json{{"rating", 5}}, Json{{"rating", 0}}, Json::object()}), 5.0);
  EXPECT_EQ(average({Json{{"rating", 4}}, Json{{"rating", 3}}}), 3.5);
  EXPECT_FALSE(average({Json{{"rating", 0}}, Json{{"rating", "5"}}}));
  EXPECT_FALSE(average({}));
}

ON_EVERY_CLOUD_BACKEND(TestimonialAttacksTest);

}  // namespace
