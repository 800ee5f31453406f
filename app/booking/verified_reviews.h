// Verified reviews of a teacher, written by students with the full code of a lesson the
// platform confirmed. A review is public, "teachers/<uid>/reviews/<id>" under a random id;
// beside it two documents that no other account reads prove it: "review_keys/<id>" names the
// student's portal summary and "review_marks/<portal id>" is made once per code, so the store
// takes one review per code, and only for a code whose paid booking an administrator confirmed
// ("platform_confirmations/<portal id>", which no teacher writes: a summary the teacher wrote
// itself proves no lesson), without any public document naming the summary's id (which opens
// the summary). The same transaction moves the teacher's review figures (the count by one, the
// sum by the stars), which nothing else moves.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>

#include "platform/core/json.h"

namespace verified_reviews {
inline constexpr int kPageLimit = 50;

// What the student typed, as every student code is read (student_portal_code::normalize): upper
// case, no white space, "ST-" repaired in front (a full code keeps its dashes). Empty when
// nothing was typed.
QString normalizeCode(const QString &typed);

struct Figures {
  double average = 0;  // mean of the ratings (a missing one counts 5), rounded to two decimals
  int count = 0;
};
// One published review as the profile shows it: texts trimmed, the rating any stored number.
struct Review {
  QString id;
  QString studentName;
  QString studentCode;
  QString comment;
  QString createdAt;
  double rating = 5;  // a missing one counts 5

  static Review fromMap(const Json &data, const QString &id);
};
Figures figuresOf(const QList<Review> &reviews);
// A review's stars: its rating as a whole number from 1 to 5.
int starsOf(const Review &review);

// At most 50 reviews, newest first. Throws the cloud's error.
QCoro::Task<QList<Review>> load(QString teacherUid);

// Publishes a review and counts it into the teacher's figures, in one transaction; throws a
// UserFacingError with the sentence to show (no code, a code not registered with this teacher,
// a code of no lesson the platform confirmed, a code that has reviewed already, a short code
// without its secret), and the cloud's error otherwise.
QCoro::Task<> submit(QString teacherUid, QString typedCode, int rating, QString comment);

// "teachers/<uid>/platform_confirmations/<portal id>": an administrator's confirmation of the
// paid booking that issued this code, written with the booking's confirm.
QString confirmationPath(const QString &teacherUid, const QString &portalId);
Json confirmationDocument(const QString &bookingRef);

// The access rules of the reviews, their keys and marks, and the platform's confirmations.
void addAccessRules(class CloudRuleSet &rules);
}  // namespace verified_reviews
