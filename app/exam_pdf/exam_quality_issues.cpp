#include "exam_pdf/exam_quality_issues.h"
#include "platform/core/arabic_count.h"

namespace exam_quality_issues {
namespace {

ExamQualityIssue make(ExamIssueSeverity severity, const QString &title, const QString &detail, const QString &hint) {
  return ExamQualityIssue{severity, title, detail, hint};
}
ExamQualityIssue error(const QString &title, const QString &detail, const QString &hint) {
  return make(ExamIssueSeverity::error, title, detail, hint);
}
ExamQualityIssue warning(const QString &title, const QString &detail, const QString &hint) {
  return make(ExamIssueSeverity::warning, title, detail, hint);
}
QString n(int value) { return QString::number(value); }

const QString kListeningAnswerHint = QStringLiteral(u"أكمل نص السؤال والإجابة النموذجية في حقل ans.");

}  // namespace

ExamQualityIssue marksMismatch(int currentTotal, int requiredTotal) {
  return error(QStringLiteral(u"مجموع درجات الامتحان غير مطابق للمواصفات"),
               QStringLiteral(u"المجموع الحالي: %1، بينما المواصفات الرسمية تتطلب: %2.")
                   .arg(arabicCount(currentTotal, arabic_nouns::mark), arabicCount(requiredTotal, arabic_nouns::mark)),
               QStringLiteral(u"اضغط على استعادة التوزيع الافتراضي للدرجات لمطابقة المواصفات الوزارية."));
}

ExamQualityIssue arabicInTitle(int questionNumber) {
  return error(QStringLiteral(u"يمنع وجود نصوص عربية في أسئلة المرحلة الإعدادية"),
               QStringLiteral(u"السؤال رقم %1 يحتوي على حروف عربية مخالفة لضوابط وزارة التربية والتعليم.")
                   .arg(n(questionNumber)),
               QStringLiteral(u"استبدل العنوان الإنجليزي القياسي من بنك المواصفات."));
}

ExamQualityIssue listeningTooFew(int required, int available) {
  return error(QStringLiteral(u"عناصر سؤال الاستماع غير مكتملة"),
               QStringLiteral(u"المطلوب %1، لكن المتاح حالياً %2 فقط.")
                   .arg(arabicCount(required, arabic_nouns::question), arabicCount(available, arabic_nouns::question)),
               QStringLiteral(u"قم بإضافة جمل استماع إضافية من بنك الأسئلة أو نافذة التعديل."));
}

ExamQualityIssue prep1CompletionIncomplete(int item) {
  return error(QStringLiteral(u"عنصر الإكمال رقم %1 غير مكتمل").arg(n(item)),
               QStringLiteral(u"طبقاً لمواصفات أولى إعدادي 2026/2027، يجب توفير الجملة وكلمة الحل لكل عنصر."),
               kListeningAnswerHint);
}

ExamQualityIssue prep2ListeningIncomplete(int item) {
  return error(QStringLiteral(u"سؤال الاستماع رقم %1 غير مكتمل").arg(n(item)),
               QStringLiteral(u"طبقاً لمواصفات ثانية إعدادي 2026/2027، يجب توفير السؤال والإجابة النموذجية لكل عنصر."),
               kListeningAnswerHint);
}

ExamQualityIssue listeningNotTrueFalse(int item) {
  return warning(QStringLiteral(u"إجابة عنصر الاستماع %1 يجب أن تكون True أو False").arg(n(item)),
                 QStringLiteral(u"طبقاً لمواصفات المرحلة الابتدائية 2026/2027، سؤال الاستماع يعتمد على True / False."),
                 QStringLiteral(u"اضبط الإجابة النموذجية لتكون True أو False."));
}

ExamQualityIssue mcqTooFew(int required, int available) {
  return error(
      QStringLiteral(u"عناصر الاختيار من متعدد غير كافية"),
      QStringLiteral(u"المطلوب %1، والموجود %2.").arg(arabicCount(required, arabic_nouns::point), n(available)),
      QStringLiteral(u"أكمل باقي الأسئلة من بنك الوحدة."));
}

ExamQualityIssue mcqFewOptions(int item) {
  return warning(QStringLiteral(u"خيارات السؤال رقم %1 أقل من 4").arg(n(item)),
                 QStringLiteral(u"يجب أن يحتوي سؤال MCQ على 4 خيارات (a, b, c, d)."),
                 QStringLiteral(u"أضف خيارات إضافية لتكتمل البدائل."));
}

ExamQualityIssue wordBoxEmpty() {
  return error(QStringLiteral(u"صندوق الكلمات فارغ"),
               QStringLiteral(u"سؤال إكمال النص يتطلب كلمات داخل الصندوق (Word Bank)."),
               QStringLiteral(u"اختر نموذجاً آخر من نماذج الصندوق للوحدة أو أضف كلمات."));
}

ExamQualityIssue wordBoxFewWords() {
  return warning(QStringLiteral(u"عدد كلمات الصندوق أقل من 5"),
                 QStringLiteral(u"المواصفات تتطلب 5 كلمات ليختار الطالب منها 4."),
                 QStringLiteral(u"أضف كلمة مشتتة خامسة للصندوق."));
}

ExamQualityIssue passageMissing() {
  return error(QStringLiteral(u"نص قطعة الفهم مفقود"), QStringLiteral(u"سؤال القراءة لا يحتوي على نص المقال/القطعة."),
               QStringLiteral(u"اختر قطعة فهم نشطة من بنك الوحدة."));
}

ExamQualityIssue advancedPassageQuestionsIncomplete() {
  return warning(QStringLiteral(u"أسئلة قطعة الفهم للمستوى الرفيع غير مكتملة"),
                 QStringLiteral(u"يفضل وجود 4 أسئلة على الأقل (اختياري ومقالي) في امتحان المستوى الرفيع."),
                 QStringLiteral(u"اختر قطعة تحتوي على أسئلة اختيار من متعدد وأسئلة تفكير نقدي."));
}

ExamQualityIssue passageMcqsIncomplete(int mcqs) {
  return error(QStringLiteral(u"أسئلة الاختيار من متعدد لقطعة الفهم غير مكتملة"),
               QStringLiteral(u"المواصفات تتطلب 7 أسئلة MCQ على القطعة، والموجود %1 فقط.").arg(n(mcqs)),
               QStringLiteral(u"أضف أسئلة اختيار من متعدد لتصل إلى 7 أسئلة."));
}

ExamQualityIssue passageDistributionIncomplete(int requiredChoice, int requiredOpen, int mcqs, int open) {
  return warning(QStringLiteral(u"توزيعة أسئلة قطعة الفهم غير مكتملة"),
                 QStringLiteral(u"المواصفات تتطلب %1 اختياري + %2 مقالي (المتاح %3 اختياري و %4 مقالي).")
                     .arg(n(requiredChoice), n(requiredOpen), n(mcqs), n(open)),
                 QStringLiteral(u"استكمل أسئلة القطعة من بنك الوحدة أو نافذة التعديل."));
}

ExamQualityIssue rewriteTooFew(int required, int available) {
  return warning(
      QStringLiteral(u"عدد جمل Rewrite أقل من المتوقع"),
      QStringLiteral(u"المطلوب %1، والموجود %2.").arg(arabicCount(required, arabic_nouns::sentence), n(available)),
      QStringLiteral(u"أضف جمل إعادة صياغة إضافية."));
}

ExamQualityIssue rewriteBracketWordMissing(int item) {
  return warning(QStringLiteral(u"الكلمة البديلة بين القوسين مفقودة في الجملة رقم %1").arg(n(item)),
                 QStringLiteral(u"سؤال Rewrite يتطلب كلمة بين قوسين يسترشد بها الطالب."),
                 QStringLiteral(u"أدخل الكلمة المقابلة في حقل ans."));
}

ExamQualityIssue dialogueMissing() {
  return error(QStringLiteral(u"نص المحادثة مفقود"), QStringLiteral(u"سؤال المحادثة فارغ تماماً."),
               QStringLiteral(u"اختر محادثة من بنك الوحدة."));
}

ExamQualityIssue questionMissing(const QString &blueprintTitle, int number) {
  return error(QStringLiteral(u"سؤال مفقود: ") + blueprintTitle,
               QStringLiteral(u"السؤال رقم %1 مفقود في ورقة الامتحان.").arg(n(number)),
               QStringLiteral(u"تأكد من إدراج وتفعيل السؤال رقم %1 في مواصفات الامتحان.").arg(n(number)));
}

ExamQualityIssue pageOverflow(int page, int overflowPoints) {
  return warning(
      QStringLiteral(u"احتمال فيضان نصوص الصفحة رقم %1").arg(n(page)),
      QStringLiteral(u"محتوى الصفحة رقم %1 يفيض بمقدار %2pt عن الارتفاع القياسي.").arg(n(page), n(overflowPoints)),
      QStringLiteral(u"اضغط على زر الملاءمة التلقائية (Auto-Fit) لضبط مقاس الخط ومسافات الأسطر تلقائياً."));
}

}  // namespace exam_quality_issues
