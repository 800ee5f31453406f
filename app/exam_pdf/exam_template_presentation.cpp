#include "exam_pdf/exam_template_presentation.h"

#include <array>

namespace {
std::array<ExamTemplatePresentation, 5> buildPresentations() {
  // Rows in template order.
  return {{
      {QColor(0x1E3A5F), ExamTemplateIcon::institution, QStringLiteral(u"القالب الأكاديمي الرسمي (Official Academic)"),
       QStringLiteral(u"أكاديمي رسمي"),
       QStringLiteral(u"Double Formal Frame • 3-Column Official Header • Marks Record"),
       QStringLiteral(
           u"تخطيط أكاديمي رسمي بإطار مزدوج وترويسة وزارية معتمدة وجدول رصد درجات منظم للامتحانات الرسمية.")},
      {QColor(0x0D47A1), ExamTemplateIcon::openBook, QStringLiteral(u"القالب العصري الحديث (Modern Executive)"),
       QStringLiteral(u"عصري حديث"), QStringLiteral(u"Structured Navy Header • Unit Capsule • Numbered Badges"),
       QStringLiteral(
           u"تصميم عصري فائق الوضوح بترويسة كحلية أنيقة وترقيم دائري للأسئلة، يمنح الورقة مظهراً احترافياً منظماً.")},
      {QColor(0x6A1B9A), ExamTemplateIcon::awardRibbon,
       QStringLiteral(u"قالب المؤسسات التعليمية (Educational Institute)"), QStringLiteral(u"مؤسسي احترافي"),
       QStringLiteral(u"Branded Vertical Sidebar • Teacher Identity • Structured Grid"),
       QStringLiteral(
           u"مصمم للمؤسسات التعليمية والمعلمين مع شريط جانبي يحفظ هوية المعلم والمدرسة وبيانات التواصل بشكل أنيق.")},
      {QColor(0x212121), ExamTemplateIcon::printer, QStringLiteral(u"قالب الطباعة الاقتصادية (High-Contrast Print)"),
       QStringLiteral(u"طباعة اقتصادية"), QStringLiteral(u"100% Pure Black & White • Ink-Saving Wireframe Layout"),
       QStringLiteral(
           u"تخطيط أبيض وأسود ناصع عالي التباين وموفر للحبر بنسبة 100%، مصمم خصيصاً لماكينات التصوير السريع.")},
      {QColor(0xE65100), ExamTemplateIcon::sparkles, QStringLiteral(u"قالب المرحلة الابتدائية (Primary Interactive)"),
       QStringLiteral(u"ابتدائي منظم"), QStringLiteral(u"Rounded Question Cards • Clear Spacing • Primary Layout"),
       QStringLiteral(u"تصميم مريح بصرياً لطلاب المرحلة الابتدائية ببطاقات أسئلة ذات حواف ناعمة ومسافات قراءة واضحة.")},
  }};
}
}  // namespace

const ExamTemplatePresentation &ExamTemplatePresentations::of(ExamTemplateType type) {
  static const std::array<ExamTemplatePresentation, 5> rows = buildPresentations();
  const int row = ExamTemplateTypes::position(type);
  return rows[static_cast<size_t>(row)];
}
