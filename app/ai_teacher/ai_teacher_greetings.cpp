#include "ai_teacher/ai_teacher_greetings.h"

#include <QTimeZone>

#include "curriculum/curriculum_daily_tips.h"
#include "services/grade_preference_service.h"
#include "services/user_role_service.h"

namespace {

std::optional<GradeOption> preferredGrade() { return GradePreferenceService::currentGradeNotifier().value(); }

QString gradePart() {
  const std::optional<GradeOption> grade = preferredGrade();
  return grade ? QStringLiteral(" (") + grade->gradeTitle + QStringLiteral(")") : QString();
}

}  // namespace

QStringList ai_teacher_greetings::roles() { return {studentRole(), teacherRole(), parentRole()}; }

ai_teacher_greetings::ChatRole ai_teacher_greetings::chatRoleOf(const QString &role) {
  if (role == teacherRole()) return ChatRole::teacher;
  if (role == parentRole()) return ChatRole::parent;
  return ChatRole::student;
}

bool ai_teacher_greetings::isTeacherInstallation() { return UserRoleService::isTeacher(); }

QString ai_teacher_greetings::detectDefaultUserRole(const std::optional<QString> &initialRole) {
  if (isTeacherInstallation()) return teacherRole();
  const QString hint = initialRole.value_or(QString()).trimmed();
  if (hint.isEmpty()) return studentRole();
  if (hint.contains(QStringLiteral(u"معلم"))) return teacherRole();
  if (hint.contains(QStringLiteral(u"ولي"))) return parentRole();
  return studentRole();
}

QString ai_teacher_greetings::tipOfTheDay(const QDateTime &now) {
  const bool teacher = isTeacherInstallation();
  const std::optional<GradeOption> grade = preferredGrade();
  const QString gradeId = grade ? grade->gradeId : QString();
  const QList<EnglishTip> &tips = getCurriculumTipsForGrade(gradeId, teacher);
  if (tips.isEmpty()) return {};
  const QString heading = teacher ? QStringLiteral(u"إضاءة تربوية للمعلم")
                                  : QStringLiteral(u"معلومة اليوم (") +
                                        getCurriculumGradeTitle(gradeId, std::nullopt, teacher) + QStringLiteral(")");
  // Whole days from 1 January 2026 on the local calendar, truncated toward zero (a time before
  // it still in its first day counts 0): the tip changes at local midnight, also in summer time.
  const QDateTime local = now.toLocalTime();
  qint64 days = QDate(2026, 1, 1).daysTo(local.date());
  if (days < 0 && local.time() > QTime(0, 0)) ++days;
  const qsizetype count = tips.size();
  const EnglishTip &tip = tips.at(((days % count) + count) % count);
  return heading + QStringLiteral(": ") + tip.title + QLatin1Char('\n') + tip.explanationAr + QLatin1Char('\n') +
         tip.ruleLine + QLatin1Char('\n') + tip.examples;
}

QString ai_teacher_greetings::welcomeMessageForRole(const QString &role) {
  if (role.contains(teacherRole()) || isTeacherInstallation())
    return QStringLiteral(
        u"أهلاً بحضرتك يا أستاذنا الفاضل!\nأنا أمين المكتبة الذكي، جاهز لمساعدتك فوراً في:\n• تحضير الدروس وخطط الحصص وأنشطة التمهيد\n• شرح جميع الوحدات والقواعد والقصص المقررة لجميع الصفوف\n• حل وتحليل أي سؤال امتحاني وصياغة الامتحانات والبرجرافات\n• البحث الفوري عن أي مذكرة أو كتاب في المكتبة!");
  if (role.contains(parentRole()))
    return QStringLiteral(u"أهلاً بحضرتك!\nأنا أمين المكتبة والمعلم الذكي المخصص لمتابعة منهج أبنائك") + gradePart() +
           QStringLiteral(
               u":\n• اشرح لك أي وحدة دراسية أو قاعدة جرامر أو فصل قصة بأسلوب مبسط\n• أحل معك أي سؤال في الواجب أو الامتحانات مع شرح السبب خطوة بخطوة\n• أكتب برجرافات مترجمة وأجلب لك المذكرات والكتب الجاهزة للتحميل!");
  return QStringLiteral(u"أهلاً بك يا بطل") + gradePart() +
         QStringLiteral(
             u"!\nأنا أمين المكتبة ومعلمك الذكي؛ يمكنك الآن:\n• لصق أي سؤال إنجليزي (Choose / Rewrite / تصحيح / قصة) لأحله لك مع شرح القاعدة\n• طلب شرح أي وحدة في منهجك (مثل: اشرح الوحدة الأولى) أو أي قاعدة جرامر\n• طلب كتابة برجراف أو مقال مترجم عن أي موضوع، أو البحث عن المذكرات!");
}

QStringList ai_teacher_greetings::quickPrompts(const QString &userRole) {
  const std::optional<GradeOption> grade = preferredGrade();
  const QString title = grade ? grade->gradeTitle : QStringLiteral(u"صفي الدراسي");
  QStringList prompts;
  const ChatRole role = chatRoleOf(userRole);
  if (isTeacherInstallation() || role == ChatRole::teacher)
    prompts = {QStringLiteral(u"تحضير درس نموذجي لقاعدة المضارع التام مع أنشطة الحصة"),
               QStringLiteral(u"اعملي امتحان على الوحدة الأولى بمواصفات الوزارة"),
               QStringLiteral(u"فتح مُولّد الامتحانات وأوراق العمل الوزاري"),
               QStringLiteral(u"اشرح أهم تريكات الامتحانات في المبني للمجهول والسببية"),
               QStringLiteral(u"كيف أشرح الفرق بين Since و For للطلاب بطريقة تفاعلية؟")};
  else if (role == ChatRole::parent)
    prompts = {QStringLiteral(u"اشرح الوحدة الأولى لـ ") + title + QStringLiteral(u" مع الكلمات والقواعد"),
               QStringLiteral(u"ملخص منهج ") + title + QStringLiteral(u" بالكامل"),
               QStringLiteral(u"اشرح حالات قاعدة If الشرطية بطريقة مبسطة"),
               QStringLiteral(u"مذكرة مراجعة لـ ") + title};
  else
    prompts = {QStringLiteral(u"اشرح الوحدة الأولى لـ ") + title + QStringLiteral(u" بالتفصيل"),
               QStringLiteral(u"ملخص وأسئلة القصة المقررة لـ ") + title,
               QStringLiteral(u"اشرح الفرق بين المضارع التام والماضي البسيط"),
               QStringLiteral(u"اشرح حالات قاعدة If الشرطية وتريكات الامتحان"),
               QStringLiteral(u"اكتب برجراف عن الذكاء الاصطناعي مع الترجمة"),
               QStringLiteral(u"مذكرة مراجعة لـ ") + title};
  if (!isTeacherInstallation())
    prompts.removeIf([](const QString &prompt) { return prompt.contains(QStringLiteral(u"مُولّد الامتحانات")); });
  return prompts;
}

bool ai_teacher_greetings::opensExamGenerator(const QString &text) {
  return isTeacherInstallation() && (text.contains(QStringLiteral(u"فتح مُولّد الامتحانات")) ||
                                     text.contains(QStringLiteral(u"فتح مولد الامتحانات")));
}
