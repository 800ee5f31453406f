#include "classroom_prep/weekly_assessment_pdf_builder.h"

#include <algorithm>

#include "classroom_prep/prep_pdf_editorial.h"
#include "classroom_prep/prep_pdf_rendering.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_flex.h"
#include "platform/pdf/pdf_table.h"
#include "platform/pdf/pdf_wrap.h"
#include "platform/pdf/shared_pdf_fonts.h"

using namespace prep_pdf;

namespace {

struct WeeklyPart {
  QString code, title, subtitle, marks, keyLabel;
  const QList<RevisionMcqDrill> *drills;
  const QList<AssessmentItem> *items;
};

struct WeeklySheet {
  WeeklyAssessmentModel m;
  PrepPdfFonts fonts;
  bool inkSaver;
  double scale;
  QColor primary, accent;

  WeeklySheet(const WeeklyAssessmentModel &model, const PdfFontSet &shared)
      : m(model), fonts(PrepPdfFontFamilyX::resolveForPdf(model.fontFamily, shared)) {
    inkSaver = m.printTheme == PrepPrintTheme::inkSaverBw;
    scale = clampPrepFontScale(m.fontScale);
    primary = PrepPrintThemeX::primary(m.printTheme);
    accent = inkSaver ? kBlack : primary;
  }

  qreal size(qreal base) const { return std::clamp(base * scale, 6.0, 24.0); }
  auto e(const QString &s, qreal base, bool bold = false, const QColor &c = kBlack,
         pdf::TextAlign a = pdf::TextAlign::left, qreal spacing = 1.45) const {
    return en(fonts, s, size(base), bold, c, a, spacing);
  }
  auto a(const QString &s, qreal base, const QColor &c, bool bold = false,
         pdf::TextAlign al = pdf::TextAlign::right) const {
    return ar(fonts, s, c, size(base), bold, al);
  }
  auto x(const QString &s, qreal base, const QColor &c, bool bold = false,
         std::optional<pdf::TextAlign> al = std::nullopt) const {
    return text(fonts, s, c, size(base), bold, al);
  }

  QList<WeeklyPart> parts() const {
    return {{QStringLiteral("Q1"), QStringLiteral("Classroom Performance"),
             QStringLiteral(u"أولاً: الأداء الصفي (داخل الحصة)"), QStringLiteral("5 Marks"),
             QStringLiteral("Q1 (Classwork)"), &m.classworkMcqs, &m.classworkItems},
            {QStringLiteral("Q2"), QStringLiteral("Homework Assignment"), QStringLiteral(u"ثانياً: الواجب المنزلي"),
             QStringLiteral("5 Marks"), QStringLiteral("Q2 (Homework)"), &m.homeworkMcqs, &m.homeworkItems},
            {QStringLiteral("Q3"), QStringLiteral("Weekly Quiz"), QStringLiteral(u"ثالثاً: التقييم الأسبوعي"),
             QStringLiteral("10 Marks"), QStringLiteral("Q3 (Weekly Quiz)"), &m.quizMcqs, &m.quizItems}};
  }

  pdf::BoxPtr firstHeader() const {
    QList<pdf::BoxPtr> left;
    if (!m.schoolName.trimmed().isEmpty())
      left.append(x(m.schoolName.trimmed(), 9.2, inkSaver ? primary : kBannerLight, true, pdf::TextAlign::left));
    left.append(e(QStringLiteral("WEEKLY ASSESSMENT WORKSHEET"), 13, true, inkSaver ? primary : kWhite));
    left.append(pdf::gap(0, 2));
    left.append(e(m.unitTitle, 9.4, false, inkSaver ? kInk424 : kWhite));
    auto right = pdf::column({a(m.sheetTitle, 9.6, inkSaver ? primary : kWhite, true), pdf::gap(0, 2),
                              a(m.gradeTitle, 9.2, inkSaver ? kInk424 : kBannerAmber),
                              x(m.teacherName, 9, inkSaver ? kInk424 : kWhite, true, pdf::TextAlign::right)});
    pdf::ContainerStyle banner;
    banner.fill = inkSaver ? kWhite : primary;
    banner.border = pdf::Border::all({.width = 1.4, .color = primary});
    banner.radius = pdf::Corners::all(6);
    banner.padding = pdf::Edges::all(10);
    auto bannerBox = pdf::container(
        pdf::row({pdf::flex(pdf::column(left), 6), pdf::gap(10), pdf::flex(right, 4)}, {.cross = pdf::Align::center}),
        banner);

    pdf::ContainerStyle studentBox;
    studentBox.padding = pdf::Edges::symmetric(8, 6);
    studentBox.fill = inkSaver ? kWhite : PrepPrintThemeX::softTint(m.printTheme);
    studentBox.border = pdf::Border::all({.width = 0.7, .color = inkSaver ? kBlack : kRuleBD});
    studentBox.radius = pdf::Corners::all(4);
    auto student = pdf::container(
        pdf::column({e(QStringLiteral("Student Name: ") + QString(49, QLatin1Char('.')), 9.2), pdf::gap(0, 4),
                     e(QStringLiteral("Class: .................     Date: .... / .... / 2026"), 9.1)}),
        studentBox);
    pdf::TableStyle rubricStyle;
    rubricStyle.borderWidth = 0.7;
    rubricStyle.borderColor = inkSaver ? kBlack : kRuleBD;
    rubricStyle.cellPadding = pdf::Edges::all(0);
    rubricStyle.cellAlignY = pdf::Align::stretch;
    pdf::Table::Cells cells;
    const QList<QPair<QString, int>> marks{{QStringLiteral("Class"), 5},
                                           {QStringLiteral("HW"), 5},
                                           {QStringLiteral("Quiz"), 10},
                                           {QStringLiteral("Total"), 20}};
    for (const auto &[label, max] : marks) {
      auto content =
          pdf::column({e(label, 8.5, true, primary, pdf::TextAlign::center), pdf::gap(0, 2),
                       e(QStringLiteral(".... / ") + QString::number(max), 9, true, kBlack, pdf::TextAlign::center)});
      pdf::ContainerStyle cell;
      cell.padding = pdf::Edges::symmetric(5, 4);
      cell.fill = label != QStringLiteral("Total") ? kWhite
                  : inkSaver                       ? kFillEE
                                                   : PrepPrintThemeX::headerTint(m.printTheme);
      cells.append(pdf::container(content, cell));
    }
    auto rubric = pdf::table({cells}, rubricStyle);
    QList<pdf::BoxPtr> header{
        bannerBox, pdf::gap(0, 6),
        pdf::row({pdf::flex(student, 6), pdf::gap(6), pdf::flex(rubric, 4)}, {.cross = pdf::Align::center})};
    if (!m.sourceNote.isEmpty()) {
      header.append(pdf::gap(0, 5));
      header.append(a(m.sourceNote, 8.8, kGrey616));
    }
    header.append(pdf::gap(0, 4));
    return pdf::column(header);
  }

  pdf::BoxPtr runningHeader(int page, int count) const {
    pdf::ContainerStyle style;
    style.padding.bottom = 4;
    style.border.bottom = {.width = 1, .color = primary};
    style.margin.bottom = 8;
    return pdf::container(
        pdf::row({pdf::flex(e(m.unitTitle + QStringLiteral("  \u2014  Weekly Assessment"), 9, true, primary)),
                  pdf::gap(8), e(QStringLiteral("Page %1 / %2").arg(page).arg(count), 8.8, false, kGrey616)},
                 {.cross = pdf::Align::center}),
        style);
  }

  pdf::BoxPtr footer(int page, int count) const {
    pdf::ContainerStyle style;
    style.margin.top = 6;
    style.padding.top = 4;
    style.border.top = {.width = 0.6, .color = kRuleBD};
    return pdf::container(pdf::row({pdf::flex(x(m.teacherName, 8.8, kGrey616, false, pdf::TextAlign::left)),
                                    e(QStringLiteral("Weekly Assessment \u2022 Page %1 / %2").arg(page).arg(count), 8.8,
                                      false, kGrey616)},
                                   {.main = pdf::MainAlign::spaceBetween, .cross = pdf::Align::center}),
                          style);
  }

  pdf::BoxPtr partBanner(const WeeklyPart &part) const {
    QList<pdf::BoxPtr> titles{e(part.code + QStringLiteral(". ") + part.title, 10.5, true, accent)};
    if (!part.subtitle.trimmed().isEmpty()) {
      titles.append(pdf::gap(0, 1.5));
      titles.append(a(part.subtitle, 9, kGrey616, false, pdf::TextAlign::left));
    }
    pdf::ContainerStyle badge;
    badge.padding = pdf::Edges::symmetric(6, 2);
    badge.border = pdf::Border::all({.width = 0.7, .color = accent});
    badge.radius = pdf::Corners::all(4);
    pdf::ContainerStyle bar;
    bar.margin = {0, 10, 0, 6};
    bar.padding = pdf::Edges::symmetric(8, 5);
    bar.fill = inkSaver ? kWhite : PrepPrintThemeX::softTint(m.printTheme);
    bar.border.left = {.width = 3, .color = accent};
    bar.border.bottom = {.width = 0.5, .color = inkSaver ? kBlack : kRuleE0};
    return pdf::container(
        pdf::row({pdf::flex(pdf::column(titles)), pdf::gap(8),
                  pdf::container(e(QLatin1Char('[') + part.marks + QLatin1Char(']'), 8.8, true, accent), badge)},
                 {.cross = pdf::Align::center}),
        bar);
  }

  pdf::BoxPtr options(const QStringList &all) const {
    const QStringList shown = all.mid(0, 5);
    const QString letters = QStringLiteral("abcde");
    QList<pdf::BoxPtr> runs;
    qsizetype longest = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
      longest = std::max(longest, shown.at(i).trimmed().size());
      runs.append(x(QString(letters.at(i)) + QStringLiteral(") ") + shown.at(i), 9.4, kBlack));
    }
    if (longest <= 24 && shown.size() <= 4) return pdf::wrap(runs, {.spacing = 16, .runSpacing = 3});
    QList<pdf::BoxPtr> rows;
    for (qsizetype i = 0; i < runs.size(); i += 2) {
      pdf::BoxPtr second = i + 1 < runs.size() ? runs.at(i + 1) : pdf::gap(0);
      rows.append(pdf::row({pdf::flex(runs.at(i)), pdf::gap(12), pdf::flex(second)}, {.cross = pdf::Align::start}));
    }
    return pdf::column(rows, {.spacing = 3});
  }

  QList<pdf::BoxPtr> mcqSection(const WeeklyPart &part) const {
    QList<pdf::BoxPtr> out{partBanner(part)};
    int n = 0;
    for (const RevisionMcqDrill &drill : *part.drills) {
      out.append(pdf::column({x(QString::number(++n) + QStringLiteral(". ") + drill.question, 9.7, kBlack),
                              pdf::padded(options(drill.options), {14, 2.5, 0, 0}), pdf::gap(0, 6)}));
    }
    return out;
  }

  QList<pdf::BoxPtr> structuredSection(const WeeklyPart &part) const {
    QList<pdf::BoxPtr> out{partBanner(part)};
    for (const AssessmentItem &item : *part.items) {
      QList<pdf::BoxPtr> head{pdf::flex(e(item.instructions, 9.8, true))};
      if (!item.sourceNote.isEmpty()) {
        head.append(pdf::gap(8));
        head.append(e(item.sourceNote, 8.8, true, kGrey616, pdf::TextAlign::right));
      }
      out.append(pdf::row(head, {.cross = pdf::Align::start}));
      if (item.sharedText && !item.sharedText->trimmed().isEmpty()) {
        pdf::ContainerStyle box;
        box.margin = {0, 5, 0, 6};
        box.padding = pdf::Edges::all(7);
        box.border = pdf::Border::all({.width = 0.7, .color = kRuleBD});
        box.radius = pdf::Corners::all(4);
        out.append(pdf::container(e(*item.sharedText, 9.5, false, kBlack, pdf::TextAlign::left, 1.5), box));
      }
      out.append(pdf::gap(0, 4));
      int n = 0;
      for (const AssessmentQuestion &q : item.questions) {
        pdf::BoxPtr under =
            q.options.isEmpty()
                ? pdf::padded(
                      dottedWriteLines(WeeklyAssessmentPdfBuilder::dottedLinesForQuestion(item.instructions, q.prompt)),
                      {14, 2, 0, 0})
                : pdf::padded(options(q.options), {14, 2.5, 0, 0});
        out.append(pdf::column(
            {x(QString::number(++n) + QStringLiteral(". ") + q.prompt, 9.6, kBlack), under, pdf::gap(0, 5)}));
      }
      out.append(pdf::gap(0, 7));
    }
    return out;
  }

  QString answersOf(const WeeklyPart &part, bool structured) const {
    QStringList entries;
    if (structured) {
      for (const AssessmentItem &item : *part.items) {
        QStringList answers;
        int n = 0;
        for (const AssessmentQuestion &q : item.questions)
          answers.append(QString::number(++n) + QStringLiteral(") ") + q.answer);
        entries.append(answers.join(QStringLiteral("  \u2022  ")));
      }
      return entries.join(QStringLiteral("  //  "));
    }
    int n = 0;
    for (const RevisionMcqDrill &drill : *part.drills) {
      ++n;
      if (drill.options.isEmpty()) {
        entries.append(QString::number(n) + QStringLiteral(") -"));
        continue;
      }
      const int correct = drill.clampedCorrectIndex();
      const QString letter = QString(QStringLiteral("abcde").at(std::min(correct, 4)));
      entries.append(QString::number(n) + QStringLiteral(") ") + letter + QStringLiteral(": ") +
                     drill.options.at(correct));
    }
    return entries.join(QStringLiteral("   \u2022   "));
  }

  QList<pdf::BoxPtr> body() const {
    const bool structured = m.hasStructuredItems();
    QList<pdf::BoxPtr> out;
    QList<pdf::Table::Cells> key;
    for (const WeeklyPart &part : parts()) {
      const bool empty = structured ? part.items->isEmpty() : part.drills->isEmpty();
      if (empty) continue;
      out += structured ? structuredSection(part) : mcqSection(part);
      key.append({e(part.keyLabel, 9, true, primary), e(answersOf(part, structured), 9)});
    }
    if (m.includeAnswerKey && !key.isEmpty()) {
      out.append(pdf::gap(0, 6));
      out.append(tearOffCutBar(fonts, m.printTheme));
      pdf::TableStyle style;
      style.columns = {{2.4}, {7.6}};
      style.borderWidth = 0.6;
      style.borderColor = inkSaver ? kBlack : kRuleBD;
      style.cellPadding = pdf::Edges::all(5.5);
      out.append(pdf::table(key, style));
    }
    return out;
  }
};

}  // namespace

int WeeklyAssessmentPdfBuilder::dottedLinesForQuestion(const QString &instruction, const QString &question) {
  const QString t = instruction.toLower() + QLatin1Char(' ') + question.toLower();
  const auto any = [&](std::initializer_list<const char *> words) {
    return std::any_of(words.begin(), words.end(), [&](const char *w) { return t.contains(QLatin1String(w)); });
  };
  if (any({"paragraph", "email", "essay", "write a "})) return 4;
  if (any({"answer", "why", "how", "rewrite"})) return 2;
  return 1;
}

pdf::Document WeeklyAssessmentPdfBuilder::buildDocument(const WeeklyAssessmentModel &model, const PdfFontSet &fonts) {
  pdf::Document doc(pdf::PageFormat::a4Portrait(), academicPageMargins());
  doc.setInfo({SharedPdfFonts::clean(model.unitTitle) + QStringLiteral(" - Weekly Assessment"),
               SharedPdfFonts::clean(model.teacherName), QStringLiteral("Tarnavelo")});
  auto sheet = std::make_shared<WeeklySheet>(model, fonts);
  pdf::PageSequence sequence;
  sequence.margins = academicPageMargins();
  sequence.firstHeader = [sheet](int, int) { return sheet->firstHeader(); };
  sequence.header = [sheet](int page, int count) { return sheet->runningHeader(page, count); };
  sequence.footer = [sheet](int page, int count) { return sheet->footer(page, count); };
  sequence.content = sheet->body();
  doc.addSequence(std::move(sequence));
  return doc;
}

QCoro::Task<QByteArray> WeeklyAssessmentPdfBuilder::buildPdfBytes(WeeklyAssessmentModel model) {
  return prep_pdf::renderOffUiThread(
      [model = std::move(model)](const PdfFontSet &fonts) { return buildDocument(model, fonts).toPdf(); });
}
