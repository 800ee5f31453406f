// Shared steps of the online exam tests: accounts on the embedded cloud and a small exam.
#pragma once
#include <gtest/gtest.h>

#include "online_exams/online_exam_data.h"
#include "platform/cloud/cloud_app.h"
#include "support/cloud_outcome.h"
#include "support/cloud_seed.h"
#include "support/test_root.h"

class OnlineExamTest : public PlatformTest {
 protected:
  // Signs the account in (creating it the first time) and gives its uid.
  static QString signIn(const QString &email) {
    Auth &auth = Cloud::auth();
    if (auth.currentUser()) await(auth.signOut());
    auto created = runTask(capture(auth.createUserWithEmailAndPassword(email, QStringLiteral("secret1"))));
    if (created.value) return created.value->uid;
    return await(auth.signInWithEmailAndPassword(email, QStringLiteral("secret1"))).uid;
  }

  static OnlineExamQuestion question(const QString &id, OnlineExamQuestionType type, const QStringList &options,
                                     int correct, int marks = 1) {
    OnlineExamQuestion q;
    q.id = id;
    q.type = type;
    q.prompt = QStringLiteral("Prompt ") + id;
    q.options = options;
    q.correctIndex = correct;
    q.correctAnswer = options.value(correct, QStringLiteral("went"));
    q.marks = marks;
    return q;
  }

  // An exam of the account's, whose teacher profile (published here when it has none) carries
  // the name the exam shows, as the rules hold it to.
  static OnlineExamData examBy(const QString &uid) {
    seedTeacherProfile(uid, QStringLiteral("Mona"));
    OnlineExamData exam;
    exam.title = QStringLiteral("Unit 1 quiz");
    exam.gradeId = QStringLiteral("sec3");
    exam.gradeTitle = QStringLiteral(u"الصف الثالث الثانوي");
    exam.teacherUid = uid;
    exam.teacherKey = QStringLiteral("mona");
    exam.teacherName = QStringLiteral("Mona");
    exam.timeLimitMinutes = 10;
    exam.questions = {question(QStringLiteral("q1"), OnlineExamQuestionType::mcq, {"Cairo", "Paris"}, 1, 2),
                      question(QStringLiteral("q2"), OnlineExamQuestionType::trueFalse, {"True", "False"}, 0, 3)};
    return exam;
  }
};
