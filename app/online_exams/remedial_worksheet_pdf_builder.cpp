#include "online_exams/remedial_worksheet_pdf_builder.h"

#include <cmath>
#include <memory>
#include <utility>

#include "platform/pdf/arabic_script.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_flex.h"
#include "platform/pdf/pdf_wrap.h"
#include "platform/pdf/shared_pdf_fonts.h"
#include "platform/core/random.h"

namespace {

using pdf::BoxPtr;

const QColor kNavy(0x0B2C59);
const QColor kAmber(0xB45309);
const QColor kSoft(0xF8FAFC);
const QColor kGradeLine(0xFFECB3);
const QColor kLabelAmber(0xFFE082);
const QColor kNoteFill(0xFFFBEB);
const QColor kLightRule(0xE0E0E0);
const QColor kRuleGrey(0xBDBDBD);
const QColor kFooterGrey(0x616161);
const QColor kDarkGrey(0x424242);
const QColor kDotsGrey(0x757575);
const QColor kWrongRed(0xB91C1C);
const QColor kRightGreen(0x047857);
const QColor kWhite(Qt::white);
const QColor kBlack(Qt::black);

const QString kLetters = QStringLiteral("abcde");
constexpr int kMaxPracticeOptions = 5;
constexpr int kAnswerDots = 84;

class WorksheetLayout {
 public:
  WorksheetLayout(RemedialWorksheetData data, PdfFontSet fonts) : d_(std::move(data)), f_(std::move(fonts)) {}

  // The page decorations are built while the pages are laid out, after this returns: they
  // keep the layout alive.
  static pdf::Document document(const std::shared_ptr<const WorksheetLayout> &self) {
    pdf::Document doc(pdf::PageFormat::a4Portrait(), {26, 22, 26, 24});
    doc.setInfo({SharedPdfFonts::clean(self->d_.examTitle) + QStringLiteral(" - Remedial Worksheet"),
                 SharedPdfFonts::clean(self->d_.teacherName), QStringLiteral("Tarnavelo")});
    doc.setHeader(
        [self](int page, int count) { return page == 1 ? self->banner() : self->runningHeader(page, count); });
    doc.setFooter([self](int page, int count) { return self->footer(page, count); });
    for (const BoxPtr &box : self->body()) doc.add(box);
    return doc;
  }

 private:
  std::shared_ptr<pdf::RichText> smart(const QString &text, qreal size, const QColor &color, bool bold = false,
                                       std::optional<pdf::TextAlign> align = std::nullopt) const {
    return SharedPdfFonts::smartText(f_, text, size, align, bold, color);
  }
  std::shared_ptr<pdf::RichText> english(const QString &text, qreal size, const QColor &color,
                                         bool bold = false) const {
    return pdf::text(text, SharedPdfFonts::enStyle(f_, color, size, bold),
                     {.direction = pdf::TextDirection::leftToRight});
  }

  static QString scoreLine(const RemedialWorksheetData &d) {
    return QString::number(d.score) + QStringLiteral("/") + QString::number(d.totalMarks) + QStringLiteral(" (") +
           QString::number(std::lround(d.percent)) + QStringLiteral("%)");
  }

  BoxPtr banner() const {
    const BoxPtr left = pdf::column({smart(d_.examTitle, 12.5, kWhite, true, pdf::TextAlign::left), pdf::gap(0, 2),
                                     smart(d_.gradeTitle, 9.4, kGradeLine, false, pdf::TextAlign::left)});
    const QString kind = d_.isClassReport ? QStringLiteral(u"الورقة العلاجية الجماعية للفصل")
                                          : QStringLiteral(u"الورقة العلاجية الشخصية للطالب");
    const BoxPtr pair =
        d_.isClassReport
            ? SharedPdfFonts::rtlLabelLtrValue(f_, QStringLiteral(u"تحليل أداء الفصل:"), kLabelAmber, kWhite,
                                               QString::number(d_.analyzedCount), 9.2)
            : SharedPdfFonts::rtlLabelLtrValue(f_, d_.studentName, kLabelAmber, kWhite, scoreLine(d_), 9.2);
    const BoxPtr right = pdf::column({smart(kind, 11.2, kWhite, true, pdf::TextAlign::right), pdf::gap(0, 3), pair},
                                     {.cross = pdf::Align::end});
    pdf::ContainerStyle band;
    band.fill = kNavy;
    band.border = pdf::Border::all({.width = 1.4, .color = kNavy});
    band.radius = pdf::Corners::all(6);
    band.padding = pdf::Edges::all(10);
    band.margin.bottom = 6;
    return pdf::container(
        pdf::row({pdf::flex(left, 5), pdf::gap(10), pdf::flex(right, 4)}, {.cross = pdf::Align::start}), band);
  }

  BoxPtr runningHeader(int page, int count) const {
    return SharedPdfFonts::runningHeader(f_, page, count, kNavy,
                                         d_.examTitle + QStringLiteral(" — Remedial Worksheet"));
  }

  BoxPtr footer(int page, int count) const {
    pdf::ContainerStyle rule;
    rule.border.top = {.width = 0.6, .color = kRuleGrey};
    rule.margin.top = 6;
    rule.padding.top = 4;
    return pdf::container(pdf::row({smart(d_.teacherName, 8.8, kFooterGrey),
                                    smart(QStringLiteral(u"الورقة العلاجية الذكية • Tarnavelo"), 8.8, kFooterGrey),
                                    english(QStringLiteral("Page %1 / %2").arg(page).arg(count), 8.8, kFooterGrey)},
                                   {.main = pdf::MainAlign::spaceBetween, .cross = pdf::Align::center, .spacing = 8}),
                          rule);
  }

  QList<BoxPtr> body() const {
    QList<BoxPtr> boxes;
    if (!d_.coachNote.trimmed().isEmpty()) boxes << note();
    boxes << SharedPdfFonts::sectionAccentBar(f_, kNavy, kSoft, QStringLiteral(u"أولاً: مراجعة الأخطاء والتفسير العلمي"),
                                              QStringLiteral("1. Diagnostic Review & Correction"),
                                              QString::number(d_.weakItems.size()) + QStringLiteral(" Items"));
    for (const RemedialWeakItem &item : d_.weakItems) boxes << reviewCard(item);
    if (d_.weakItems.isEmpty()) return boxes;
    boxes << SharedPdfFonts::sectionAccentBar(f_, kNavy, kSoft,
                                              QStringLiteral(u"ثانياً: تدريب علاجي للتطبيق (حل بدون النظر للإجابة)"),
                                              QStringLiteral("2. Remedial Re-Practice Sheet"));
    const QList<RemedialWeakItem> practice = RemedialWorksheetPdfBuilder::practiceOrder(d_.weakItems);
    for (qsizetype i = 0; i < practice.size(); ++i) boxes << practiceEntry(static_cast<int>(i + 1), practice[i]);
    return boxes;
  }

  BoxPtr note() const {
    pdf::ContainerStyle box;
    box.fill = kNoteFill;
    box.border.right = {.width = 3, .color = kAmber};
    box.border.bottom = {.width = 0.5, .color = kLightRule};
    box.padding = pdf::Edges::symmetric(10, 7);
    box.margin.bottom = 4;
    return pdf::container(smart(d_.coachNote, 9.4, kAmber, true), box);
  }

  BoxPtr reviewCard(const RemedialWeakItem &item) const {
    const BoxPtr standing =
        item.classMasteryPercent
            ? SharedPdfFonts::rtlLabelLtrValue(f_, QStringLiteral(u"نسبة إتقان الفصل:"), kAmber, kAmber,
                                               QString::number(*item.classMasteryPercent) + QStringLiteral("%"), 9.1)
            : SharedPdfFonts::rtlLabelLtrValue(f_, QStringLiteral(u"إجابتك:"), kWrongRed, kWrongRed, item.studentAnswer,
                                               9.1);
    QList<BoxPtr> lines = {
        pdf::row({english(QStringLiteral("Question #") + QString::number(item.questionNumber), 9.2, kNavy, true),
                  pdf::gap(8), pdf::flex(standing)},
                 {.cross = pdf::Align::center}),
        smart(item.questionText, 9.8, kBlack, true)};
    const QString answer = SharedPdfFonts::clean(item.correctAnswer);
    lines << (pdf::containsArabicScript(answer)
                  ? SharedPdfFonts::rtlLabelLtrValue(f_, QStringLiteral(u"الإجابة الصحيحة:"), kRightGreen, kRightGreen,
                                                     answer, 9.4)
                  : BoxPtr(english(QStringLiteral("Correct Answer: ") + answer, 9.4, kRightGreen, true)));
    if (!item.explanation.isEmpty())
      lines << pdf::text(QStringLiteral(u"التفسير: ") + SharedPdfFonts::clean(item.explanation),
                         SharedPdfFonts::arStyle(f_, false, kDarkGrey, 9.2),
                         {.align = pdf::TextAlign::right, .direction = pdf::TextDirection::rightToLeft});
    pdf::ContainerStyle card;
    card.border.left = {.width = 2, .color = kNavy};
    card.border.bottom = {.width = 0.6, .color = kLightRule};
    card.padding = {10, 6, 6, 7};
    card.margin.bottom = 6;
    return pdf::container(pdf::column(lines, {.spacing = 4}), card);
  }

  BoxPtr practiceEntry(int number, const RemedialWeakItem &item) const {
    BoxPtr answerArea;
    if (item.options.size() < 2) {
      answerArea = english(QStringLiteral("Answer: ") + QString(kAnswerDots, QLatin1Char('.')), 9.2, kDotsGrey);
    } else {
      QList<BoxPtr> options;
      for (qsizetype i = 0; i < item.options.size() && i < kMaxPracticeOptions; ++i) {
        const QString text = kLetters.at(i) + QStringLiteral(") ") + SharedPdfFonts::clean(item.options[i]);
        options << (pdf::containsArabicScript(text) ? pdf::text(text, SharedPdfFonts::arStyle(f_, false, kBlack, 9.4),
                                                                {.direction = pdf::TextDirection::rightToLeft})
                                                    : english(text, 9.4, kBlack));
      }
      answerArea = pdf::wrap(options, {.spacing = 16, .runSpacing = 2.5});
    }
    pdf::ContainerStyle entry;
    entry.margin.bottom = 8;
    return pdf::container(
        pdf::column({smart(QString::number(number) + QStringLiteral(". ") + item.questionText, 9.8, kBlack),
                     pdf::padded(answerArea, {14, 0, 0, 0})},
                    {.spacing = 4}),
        entry);
  }

  RemedialWorksheetData d_;
  PdfFontSet f_;
};

QByteArray render(RemedialWorksheetData data, const PdfFontSet &fonts) {
  const auto layout = std::make_shared<const WorksheetLayout>(std::move(data), fonts);
  pdf::Document doc = WorksheetLayout::document(layout);
  return doc.toPdf();
}

}  // namespace

QList<RemedialWeakItem> RemedialWorksheetPdfBuilder::practiceOrder(const QList<RemedialWeakItem> &items) {
  QList<RemedialWeakItem> shuffled = items;
  SeededRandom(practiceSeed).shuffle(shuffled);
  return shuffled;
}

QCoro::Task<QByteArray> RemedialWorksheetPdfBuilder::buildPdfBytes(RemedialWorksheetData data) {
  const PdfFontSet fonts = co_await SharedPdfFonts::load();
  co_return render(std::move(data), fonts);
}
