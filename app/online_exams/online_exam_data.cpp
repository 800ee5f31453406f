#include "online_exams/online_exam_data.h"

#include <QUrl>
#include <QUrlQuery>

#include "online_exams/online_exam_map_reading.h"
#include "online_exams/online_exam_passcode.h"
#include "platform/core/text_limits.h"
#include "platform/core/arabic_count.h"
#include "platform/core/clock.h"
#include "platform/core/config.h"

namespace {
QString linkWith(const QString &base, const QString &key, const QString &value) {
  QUrl url(base);
  QUrlQuery query;
  query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
  url.setQuery(query);
  return url.toString(QUrl::FullyEncoded);
}

QString webHost() {
  QString host = Config::value(QStringLiteral("endpoints.webHost")).trimmed();
  while (host.endsWith(QLatin1Char('/'))) host.chop(1);
  if (!host.isEmpty() && !host.contains(QStringLiteral("://"))) host.prepend(QStringLiteral("https://"));
  return host;
}
}  // namespace

OnlineExamData OnlineExamData::fromMap(const Json &data, const QString &documentId) {
  OnlineExamData e;
  e.id = documentId.isEmpty() ? exam_map::text(data, "id") : documentId;
  e.shareCode = exam_map::text(data, "shareCode");
  e.postDocId = exam_map::text(data, "postDocId");
  e.title = exam_map::text(data, "title", QStringLiteral(u"اختبار إلكتروني"));
  e.description = exam_map::text(data, "description");
  e.gradeId = exam_map::text(data, "gradeId");
  e.gradeTitle = exam_map::text(data, "gradeTitle", QStringLiteral(u"جميع المراحل"));
  e.unitLabel = exam_map::text(data, "unitLabel");
  e.teacherUid = exam_map::text(data, "teacherUid");
  e.teacherKey = exam_map::text(data, "teacherKey");
  e.teacherName = exam_map::text(data, "teacherName", QStringLiteral(u"أستاذ المادة"));
  e.teacherPhoto = exam_map::optionalText(data, "teacherPhoto");
  e.isVerifiedTeacher = exam_map::isTrue(data, "isVerifiedTeacher");
  e.visibility = exam_map::text(data, "visibility", QStringLiteral("public"));
  e.passcode = exam_map::optionalText(data, "passcode");
  e.passcodeSealed = exam_map::isTrue(data, "passcodeSealed");
  e.storedQuestionCount = exam_map::integer(data, "questionCount", 0);
  e.storedTotalMarks = exam_map::integer(data, "totalMarks", 0);
  e.timeLimitMinutes = exam_map::integer(data, "timeLimitMinutes", 0);
  e.shuffleQuestions = exam_map::isTrue(data, "shuffleQuestions");
  e.shuffleOptions = exam_map::isTrue(data, "shuffleOptions");
  e.allowRetake = exam_map::isTrue(data, "allowRetake");
  const bool answersOff = data.is_object() && data.contains("showAnswersAfterSubmit") &&
                          data["showAnswersAfterSubmit"].is_boolean() && !data["showAnswersAfterSubmit"].get<bool>();
  e.showAnswersAfterSubmit = !answersOff;
  e.isClosed = exam_map::isTrue(data, "isClosed");
  e.answersSealed = exam_map::isTrue(data, "answersSealed");
  e.hasAnswerKey = !e.answersSealed;
  for (const Json &item : exam_map::list(data, "questions"))
    if (item.is_object()) e.questions.append(OnlineExamQuestion::fromMap(item));
  e.attemptsCount = exam_map::integer(data, "attemptsCount", 0);
  e.averagePercent = exam_map::real(data, "averagePercent", 0);
  e.topScoreName = exam_map::text(data, "topScoreName");
  e.topScorePercent = exam_map::real(data, "topScorePercent", 0);
  e.createdAtIso = exam_map::text(data, "createdAt", Clock::isoLocal(Clock::now()));
  return e;
}

Json OnlineExamData::toMap() const {
  Json questionMaps = Json::array();
  for (const OnlineExamQuestion &q : questions) questionMaps.push_back(q.toMap());
  return Json{{"id", json::toStd(id)},
              {"shareCode", json::toStd(shareCode)},
              {"postDocId", json::toStd(postDocId)},
              {"title", json::toStd(title)},
              {"description", json::toStd(description)},
              {"gradeId", json::toStd(gradeId)},
              {"gradeTitle", json::toStd(gradeTitle)},
              {"unitLabel", json::toStd(unitLabel)},
              {"teacherUid", json::toStd(teacherUid)},
              {"teacherKey", json::toStd(teacherKey)},
              {"teacherName", json::toStd(teacherName)},
              {"teacherPhoto", exam_map::orNull(teacherPhoto)},
              {"isVerifiedTeacher", isVerifiedTeacher},
              {"visibility", json::toStd(visibility)},
              {"passcode", !passcodeSealed && hasPasscode() ? Json(json::toStd(passcode->trimmed())) : Json()},
              {"timeLimitMinutes", timeLimitMinutes},
              {"shuffleQuestions", shuffleQuestions},
              {"shuffleOptions", shuffleOptions},
              {"allowRetake", allowRetake},
              {"showAnswersAfterSubmit", showAnswersAfterSubmit},
              {"isClosed", isClosed},
              {"questionCount", questionCount()},
              {"totalMarks", totalMarks()},
              {"questions", questionMaps},
              {"attemptsCount", attemptsCount},
              {"averagePercent", averagePercent},
              {"topScoreName", json::toStd(topScoreName)},
              {"topScorePercent", topScorePercent},
              {"createdAt", json::toStd(createdAtIso)}};
}

Json OnlineExamData::toPublicMap() const {
  Json map = toMap();
  map["questions"] = passcodeSealed ? Json::array() : sealedQuestionsMap()["questions"];
  map["answersSealed"] = true;
  if (passcodeSealed) map["passcodeSealed"] = true;
  return map;
}

Json OnlineExamData::sealedQuestionsMap() const {
  Json questionMaps = Json::array();
  for (const OnlineExamQuestion &q : questions) questionMaps.push_back(q.toPublicMap());
  return Json{{"questions", questionMaps}};
}

OnlineExamData OnlineExamData::withSealedQuestions(const Json &sealed, const QString &key) const {
  OnlineExamData copy = *this;
  copy.questions.clear();
  for (const Json &item : exam_map::list(sealed, "questions"))
    if (item.is_object()) copy.questions.append(OnlineExamQuestion::fromMap(item));
  copy.passcodeKey = key;
  return copy;
}

Json OnlineExamData::answerKeyMap() const {
  Json entries = Json::object();
  for (const OnlineExamQuestion &q : questions) entries[json::toStd(q.id)] = q.toKeyMap();
  return Json{{"questions", entries}};
}

OnlineExamData OnlineExamData::withAnswerKey(const Json &key) const {
  OnlineExamData copy = *this;
  const Json entries =
      key.is_object() && key.contains("questions") && key["questions"].is_object() ? key["questions"] : Json::object();
  for (OnlineExamQuestion &q : copy.questions) {
    const auto found = entries.find(json::toStd(q.id));
    q.applyKey(found != entries.end() && found->is_object() ? *found : Json::object());
  }
  copy.hasAnswerKey = true;
  return copy;
}

OnlineExamData OnlineExamData::copyWith(const Changes &changes) const {
  OnlineExamData copy = *this;
  if (changes.id) copy.id = *changes.id;
  if (changes.shareCode) copy.shareCode = *changes.shareCode;
  if (changes.postDocId) copy.postDocId = *changes.postDocId;
  if (changes.isClosed) copy.isClosed = *changes.isClosed;
  if (changes.createdAtIso) copy.createdAtIso = *changes.createdAtIso;
  return copy;
}

OnlineExamSummary OnlineExamData::toSummary() const {
  OnlineExamSummary s;
  s.examId = id;
  s.shareCode = shareCode;
  s.title = title;
  s.gradeId = gradeId;
  s.gradeTitle = gradeTitle;
  s.unitLabel = unitLabel;
  s.questionCount = questionCount();
  s.totalMarks = totalMarks();
  s.timeLimitMinutes = timeLimitMinutes;
  s.attemptsCount = attemptsCount;
  s.averagePercent = averagePercent;
  s.topScoreName = topScoreName;
  s.topScorePercent = topScorePercent;
  s.allowRetake = allowRetake;
  s.hasPasscode = hasPasscode();
  s.isClosed = isClosed;
  return s;
}

int OnlineExamData::questionCount() const {
  return questionsAwaitCode() ? storedQuestionCount : static_cast<int>(questions.size());
}

int OnlineExamData::totalMarks() const {
  if (questionsAwaitCode()) return storedTotalMarks;
  int total = 0;
  for (const OnlineExamQuestion &q : questions) total += q.marks;
  return total;
}

bool OnlineExamData::hasPasscode() const { return passcodeSealed || (passcode && !passcode->trimmed().isEmpty()); }

bool OnlineExamData::passcodeMatches(const QString &typed) const {
  return !passcodeSealed && passcode && !passcode->trimmed().isEmpty() &&
         online_exam_passcode::matches(*passcode, typed);
}

QString OnlineExamData::webLink() const {
  const QString host = webHost();
  if (host.isEmpty()) return {};
  return linkWith(host + QStringLiteral("/exam"), QStringLiteral("id"), id);
}

QString OnlineExamData::appDeepLink() const {
  return linkWith(QStringLiteral("tarnavelo://open"), QStringLiteral("examId"), id);
}

QString OnlineExamData::buildShareMessage(const std::optional<QString> &highlight) const {
  QStringList lines;
  lines << QStringLiteral(u"📝 اختبار إلكتروني تفاعلي عبر «Tarnavelo»") << QStringLiteral(u"أعدّه: ") + teacherName
        << QStringLiteral(u"📌 العنوان: ") + title << QStringLiteral(u"🎓 الصف: ") + gradeTitle;
  if (!unitLabel.trimmed().isEmpty()) lines << QStringLiteral(u"📚 الوحدة: ") + unitLabel;
  const QString time = timeLimitMinutes < 1
                           ? QStringLiteral(u"⏱️ بدون وقت محدد")
                           : QStringLiteral(u"⏱️ المدة: ") + arabicCount(timeLimitMinutes, arabic_nouns::minute);
  lines << QStringLiteral(u"❓ عدد الأسئلة: ") + arabicCount(questionCount(), arabic_nouns::question) +
               QStringLiteral(u" • الدرجة النهائية: ") + QString::number(totalMarks()) + QStringLiteral(u" • ") + time;
  lines << QString();
  if (highlight && !highlight->trimmed().isEmpty()) lines << QStringLiteral(u"🏆 ") + *highlight << QString();
  lines << QStringLiteral(u"🔑 كود الاختبار داخل التطبيق: ") + shareCode
        << QStringLiteral(u"🔗 رابط فتح الاختبار مباشرة:") << webLink() << QString()
        << QStringLiteral(u"📱 أو افتح داخل التطبيق مباشرة:") << appDeepLink() << QString()
        << QStringLiteral(u"تحدَّ زملاءك الآن واظهر في لوحة الشرف! 🚀");
  return lines.join(QLatin1Char('\n')).trimmed();
}

QString OnlineExamData::textLengthRefusal() const {
  QString refusal = text_limits::refusal(QStringLiteral(u"عنوان الاختبار"), title, kExamTitleMaxChars);
  if (refusal.isEmpty())
    refusal = text_limits::refusal(QStringLiteral(u"وصف الاختبار"), description, kExamDescriptionMaxChars);
  if (refusal.isEmpty() && questions.size() > kExamMostQuestions)
    refusal =
        QStringLiteral(u"عدد الأسئلة أكثر من المسموح (%1 والحد %2)").arg(questions.size()).arg(kExamMostQuestions);
  for (qsizetype i = 0; i < questions.size() && refusal.isEmpty(); ++i) {
    const QString question = questions[i].textLengthRefusal();
    if (!question.isEmpty()) refusal = QStringLiteral(u"السؤال %1: ").arg(i + 1) + question;
  }
  return refusal;
}
