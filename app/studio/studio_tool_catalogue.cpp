#include "studio/studio_tool_catalogue.h"

#include <QHash>

#include "platform/core/theme_accents.h"

namespace {
const QColor kTeal = QColor::fromRgb(ThemeAccents::deepTeal);
const QColor kNavy = QColor::fromRgb(ThemeAccents::navy);
const QColor kIndigo = QColor::fromRgb(ThemeAccents::brightIndigo);
const QColor kAmber = QColor::fromRgb(ThemeAccents::amber);
const QColor kGreen = QColor::fromRgb(ThemeAccents::emerald);

const QString kBefore = QStringLiteral(u"قبل الحصة");
const QString kDuring = QStringLiteral(u"أثناء الحصة");
const QString kAssessment = QStringLiteral(u"التقييم");
const QString kFollowUp = QStringLiteral(u"المتابعة");
const QString kReview = QStringLiteral(u"المراجعة");

// An action that may be missing (a test, a build without the screen) does nothing.
template <typename F, typename... Args>
std::function<void()> bind(const F &action, Args... args) {
  return [action, args...] {
    if (action) action(args...);
  };
}
}  // namespace

namespace studio_catalogue {

QList<StudioToolItem> buildAllTools(const StudioToolContext &c, int pendingBookings, const StudioToolActions &a) {
  const QString bookingsTitle = pendingBookings > 0
                                    ? QStringLiteral(u"طلبات الحجز ومحفظة الأرباح (%1 جديد)").arg(pendingBookings)
                                    : QStringLiteral(u"طلبات الحجز ومحفظة الأرباح");
  const QString bookingsSubtitle =
      pendingBookings > 0 ? QStringLiteral(u"لديك %1 طلب حجز جديد بانتظار موافقتك على الموعد!").arg(pendingBookings)
                          : QStringLiteral(u"قبول حجوزات الطلاب وإصدار كود ST-xxxx تلقائياً ومتابعة صافي أرباحك");
  return {
      {QStringLiteral("prep_plan"), QStringLiteral(u"تحضير الدروس التلقائي"),
       QStringLiteral(u"خطة تحضير A4 رسمية بالإنجليزية الصرفة مرتبطة بالدرس"), kBefore, QStringLiteral("article"),
       kTeal, bind(a.openPrepStudio, 0)},
      {QStringLiteral("unit_capsule"), QStringLiteral(u"كبسولة الوحدة A4"),
       QStringLiteral(u"ملخص مفردات وقواعد الوحدة وفخاخ الامتحان للطباعة"), kBefore, QStringLiteral("view_agenda"),
       kTeal, bind(a.openUnitCapsule, c.gradeId, c.unitNumber)},
      {QStringLiteral("flashcards"), QStringLiteral(u"بطاقات المفردات PDF"),
       QStringLiteral(u"بطاقات كلمات الدرس (مذاكرة 8 / سبورة عملاقة 4 / تسميع ذاتي)"), kBefore,
       QStringLiteral("view_carousel"), kNavy, bind(a.openPrepStudio, 2)},
      {QStringLiteral("question_bank"), QStringLiteral(u"بنك الأسئلة الشامل"),
       QStringLiteral(u"استعراض بنوك الأسئلة للوحدات والتدريب السريع"), kBefore, QStringLiteral("menu_book"), kIndigo,
       bind(a.openQuestionBank, c.gradeId)},
      {QStringLiteral("lesson_games"), QStringLiteral(u"ألعاب الدرس ومسابقات الفرق"),
       QStringLiteral(u"8 ألعاب تفاعلية وتحديات فرق الفصل بالصوت"), kDuring, QStringLiteral("shuffle"), kIndigo,
       bind(a.openLessonGames, c)},
      {QStringLiteral("dictation"), QStringLiteral(u"أداة التسميع والإملاء"),
       QStringLiteral(u"تسميع صوتي وشفوي وإصدار أوراق تسميع A / B للطباعة"), kDuring, QStringLiteral("check_box"),
       kTeal, bind(a.openDictation, c.gradeId, c.unitNumber)},
      {QStringLiteral("talking_dict"), QStringLiteral(u"القاموس الناطق للمناهج"),
       QStringLiteral(u"نطق كلمات كل درس بالصوت مع مشغل الفصل التلقائي"), kDuring, QStringLiteral("volume_up"), kTeal,
       bind(a.openTalkingDictionary)},
      {QStringLiteral("exam_skills"), QStringLiteral(u"استوديو مهارات الامتحان"),
       QStringLiteral(u"تصحيح البراجراف والمحادثات وإعادة الصياغة Rewrite"), kDuring, QStringLiteral("edit"), kIndigo,
       bind(a.openExamSkills, c.gradeId, c.unitNumber)},
      {QStringLiteral("weekly_assessment"), QStringLiteral(u"التقييم الأسبوعي والأداءات"),
       QStringLiteral(u"الأداء الصفي والواجب والتقييم من كتاب الوزارة 2026/2027"), kAssessment,
       QStringLiteral("check_circle"), kAmber, bind(a.openPrepStudio, 1)},
      {QStringLiteral("exam_generator"), QStringLiteral(u"مولّد الامتحانات ونماذج A/B/C/D"),
       QStringLiteral(u"توليد امتحانات بمواصفات الوزارة مع نماذج الترتيب المتعددة"), kAssessment,
       QStringLiteral("assignment"), kIndigo, bind(a.openExamGenerator, c.gradeId, c.unitNumber)},
      {QStringLiteral("online_exam_builder"), QStringLiteral(u"اختبار إلكتروني تفاعلي"),
       QStringLiteral(u"إنشاء اختبار إلكتروني بكود ورابط مع تصحيح آلي"), kAssessment, QStringLiteral("quiz"), kIndigo,
       bind(a.openOnlineExamBuilder)},
      {QStringLiteral("free_exam_builder"), QStringLiteral(u"بناء اختبار حر (محرر)"),
       QStringLiteral(u"تصميم ورقة امتحان مخصصة بالأسئلة والصور"), kAssessment, QStringLiteral("dashboard_customize"),
       kNavy, bind(a.openFreeExamBuilder)},
      {QStringLiteral("teacher_bank_codes"), QStringLiteral(u"بنك المعلم والواجبات بالكود"),
       QStringLiteral(u"بنك أسئلتك المخصص وإرسال واجبات تفاعلية بكود للطلاب"), kAssessment, QStringLiteral("badge"),
       kIndigo, bind(a.openTeacherBank, 0)},
      {QStringLiteral("exam_results_remedial"), QStringLiteral(u"النتائج والأوراق العلاجية"),
       QStringLiteral(u"تحليل نتائج الطلاب وتوليد أوراق العمل العلاجية PDF"), kAssessment, QStringLiteral("insights"),
       kAmber, bind(a.openOnlineExamsManager)},
      {QStringLiteral("teacher_app_builder"), QStringLiteral(u"تطبيقي الخاص (مولّد التطبيق)"),
       QStringLiteral(u"تطبيق باسمك وصورتك للطلاب مع تحكم فوري في المميزات والأقسام"), kFollowUp,
       QStringLiteral("download"), kNavy, bind(a.openAppBuilder)},
      {QStringLiteral("teacher_bookings_wallet"), bookingsTitle, bookingsSubtitle, kFollowUp, QStringLiteral("event"),
       kGreen, bind(a.openBookings)},
      {QStringLiteral("teacher_groups"), QStringLiteral(u"المجموعات والحضور والدرجات"),
       QStringLiteral(u"سجل المجموعات، رصد الغياب والدرجات، وتقارير أولياء الأمور"), kFollowUp,
       QStringLiteral("groups"), kGreen, bind(a.openGroupsTab)},
      {QStringLiteral("certificates"), QStringLiteral(u"شهادات التقدير ولوحة الشرف"),
       QStringLiteral(u"إصدار شهادات تفوق فردية وجماعية جاهزة للطباعة PDF"), kFollowUp,
       QStringLiteral("workspace_premium"), kAmber, bind(a.openCertificates)},
      {QStringLiteral("communication_hub"), QStringLiteral(u"مركز التواصل عبر واتساب"),
       QStringLiteral(u"قوالب غياب اليوم والواجبات والتفوق وفتح واتساب مباشرة"), kFollowUp, QStringLiteral("forum"),
       kGreen, bind(a.openCommunicationHub)},
      {QStringLiteral("schedule_and_qr_cards"), QStringLiteral(u"جدول الحصص وكروت QR"),
       QStringLiteral(u"الجدول الأسبوعي للمجموعات وكروت تعريف الطلاب PDF"), kFollowUp, QStringLiteral("badge"), kNavy,
       bind(a.openScheduleAndCards, 0, 0)},
      {QStringLiteral("teacher_finance"), QStringLiteral(u"الخزينة المالية والتحصيل الشهري"),
       QStringLiteral(u"متابعة اشتراكات الطلاب والمتبقي وتذكير واتساب وكشف PDF"), kFollowUp,
       QStringLiteral("folder_open"), kGreen, bind(a.openFinance)},
      {QStringLiteral("smart_librarian"), QStringLiteral(u"أمين المكتبة والمساعد الذكي"),
       QStringLiteral(u"استخراج أفكار الشرح والبحث السريع في المذكرات"), kReview, QStringLiteral("lightbulb"), kNavy,
       bind(a.openSmartTeacher)},
      {QStringLiteral("english_dictionary"), QStringLiteral(u"القاموس الإنجليزي الشامل"),
       QStringLiteral(u"بحث إنجليزي وعربي، تصريفات، وأمثلة سياقية"), kReview, QStringLiteral("menu_book"), kNavy,
       bind(a.openEnglishDictionary)},
      {QStringLiteral("study_planners"), QStringLiteral(u"خطط المذاكرة والمراجعة"),
       QStringLiteral(u"جداول المراجعة النهائية ومسارات التأسيس للمراحل"), kReview, QStringLiteral("event"), kTeal,
       bind(a.openStudyPlanners)},
  };
}

QList<StudioToolGroup> buildToolGroups(const QList<StudioToolItem> &tools) {
  QList<StudioToolGroup> groups = {
      {QStringLiteral(u"التحضير وإعداد الدرس"),
       QStringLiteral(u"خطط التحضير التلقائي، كبسولات الوحدات، بطاقات الكلمات، وبنك الأسئلة"),
       QStringLiteral("article"),
       kTeal,
       {}},
      {QStringLiteral(u"الشرح والتفاعل داخل الحصة"),
       QStringLiteral(u"الألعاب الجماعية، التسميع والإملاء، القاموس الناطق، واستوديو المهارات"),
       QStringLiteral("school"),
       kIndigo,
       {}},
      {QStringLiteral(u"الامتحانات وبنوك الأسئلة"),
       QStringLiteral(u"التقييمات الأسبوعية، مولد الامتحانات، الاختبارات الإلكترونية، وبنك المعلم"),
       QStringLiteral("check_circle"),
       kNavy,
       {}},
      {QStringLiteral(u"المجموعات والتواصل مع أولياء الأمور"),
       QStringLiteral(u"سجل المجموعات والحضور، الشهادات، قوالب واتساب، وجدول الحصص QR"),
       QStringLiteral("groups"),
       kGreen,
       {}},
      {QStringLiteral(u"المراجعة والمصادر والمساعد الذكي"),
       QStringLiteral(u"أمين المكتبة الذكي، القاموس الإنجليزي الشامل، وخطط المراجعة"),
       QStringLiteral("auto_awesome"),
       kAmber,
       {}},
  };
  const QString categories[] = {kBefore, kDuring, kAssessment, kFollowUp, kReview};
  for (int i = 0; i < 5; ++i)
    for (const StudioToolItem &tool : tools)
      if (tool.category == categories[i]) groups[i].tools << tool;
  return groups;
}

QString shortToolChipLabel(const QString &id, const QString &title) {
  static const QHash<QString, QString> labels = {
      {QStringLiteral("prep_plan"), QStringLiteral(u"تحضير PDF")},
      {QStringLiteral("unit_capsule"), QStringLiteral(u"كبسولة A4")},
      {QStringLiteral("flashcards"), QStringLiteral(u"بطاقات")},
      {QStringLiteral("question_bank"), QStringLiteral(u"بنك الأسئلة")},
      {QStringLiteral("lesson_games"), QStringLiteral(u"ألعاب الفصل")},
      {QStringLiteral("dictation"), QStringLiteral(u"تسميع A/B")},
      {QStringLiteral("talking_dict"), QStringLiteral(u"قاموس ناطق")},
      {QStringLiteral("exam_skills"), QStringLiteral(u"مهارات")},
      {QStringLiteral("weekly_assessment"), QStringLiteral(u"تقييم أسبوعي")},
      {QStringLiteral("smart_librarian"), QStringLiteral(u"أمين المكتبة")},
      {QStringLiteral("study_planners"), QStringLiteral(u"خطط المراجعة")},
      {QStringLiteral("exam_generator"), QStringLiteral(u"مولّد امتحان")},
      {QStringLiteral("online_exam_builder"), QStringLiteral(u"اختبار أونلاين")},
      {QStringLiteral("free_exam_builder"), QStringLiteral(u"اختبار حر")},
      {QStringLiteral("teacher_bank_codes"), QStringLiteral(u"واجبات بالكود")},
      {QStringLiteral("exam_results_remedial"), QStringLiteral(u"النتائج")},
      {QStringLiteral("teacher_groups"), QStringLiteral(u"المجموعات")},
      {QStringLiteral("certificates"), QStringLiteral(u"شهادات")},
      {QStringLiteral("communication_hub"), QStringLiteral(u"واتساب")},
      {QStringLiteral("schedule_and_qr_cards"), QStringLiteral(u"الجدول و QR")},
      {QStringLiteral("english_dictionary"), QStringLiteral(u"القاموس")},
  };
  if (const auto it = labels.constFind(id); it != labels.constEnd()) return *it;
  return title.split(QLatin1Char(' ')).mid(0, 2).join(QLatin1Char(' '));
}

QList<StudioToolItem> search(const QList<StudioToolItem> &tools, const QString &query) {
  const QString wanted = query.trimmed().toLower();
  if (wanted.isEmpty()) return tools;
  QList<StudioToolItem> found;
  for (const StudioToolItem &tool : tools)
    if (tool.title.toLower().contains(wanted) || tool.subtitle.toLower().contains(wanted) ||
        tool.category.toLower().contains(wanted))
      found << tool;
  return found;
}

}  // namespace studio_catalogue
