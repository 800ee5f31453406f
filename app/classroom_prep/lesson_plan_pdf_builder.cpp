#include "classroom_prep/lesson_plan_pdf_builder.h"

#include <algorithm>

#include "classroom_prep/prep_pdf_editorial.h"
#include "classroom_prep/prep_pdf_rendering.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_flex.h"
#include "platform/pdf/pdf_table.h"
#include "platform/pdf/pdf_wrap.h"
#include "timetable/english_print_text.h"

using namespace prep_pdf;

namespace {

QString lppEnglish(const QString &text, const QString &fallback = {}) {
  return english_print_text::ensureEnglishOnly(text, fallback);
}

// What one plan prints, derived once before the pages are laid out.
struct LessonSheet {
  LessonPlanModel plan;
  PrepPdfFonts fonts;
  QString teacher, grade, school, directorate, unit, lesson, year;
  bool inkSaver = false;
  double scale = 1.0;
  QColor rule, primary, soft;

  LessonSheet(const LessonPlanModel &p, const PdfFontSet &shared)
      : plan(p), fonts(PrepPdfFontFamilyX::resolveForPdf(p.fontFamily, shared)) {
    teacher = lppEnglish(p.teacherName, QStringLiteral("English Teacher"));
    grade = p.effectiveGradeEn();
    school = lppEnglish(p.schoolName);
    directorate = lppEnglish(p.directorateName);
    unit = lppEnglish(p.unitTitle, QStringLiteral("Unit Lesson Plan"));
    lesson = lppEnglish(p.lessonTitle, QStringLiteral("Lesson Preparation"));
    year = lppEnglish(p.academicYear, QStringLiteral("2026 / 2027"));
    inkSaver = p.printTheme == PrepPrintTheme::inkSaverBw;
    scale = p.effectiveFontScale();
    rule = inkSaver ? kGrey616 : kRuleBD;
    primary = PrepPrintThemeX::primary(p.printTheme);
    soft = inkSaver ? kWhite : PrepPrintThemeX::softTint(p.printTheme);
  }

  qreal size(qreal base) const { return std::clamp(base * scale, 6.0, 26.0); }
  std::shared_ptr<pdf::RichText> t(const QString &text, qreal base, bool bold = false, const QColor &color = kBlack,
                                   pdf::TextAlign align = pdf::TextAlign::left, qreal spacing = 1.45) const {
    return en(fonts, text, size(base), bold, color, align, spacing);
  }

  pdf::BoxPtr banner() const {
    QList<pdf::BoxPtr> left;
    QStringList places;
    if (!directorate.isEmpty()) places.append(directorate);
    if (!school.isEmpty()) places.append(school);
    if (!places.isEmpty())
      left.append(t(places.join(QStringLiteral("  \u2022  ")), 9, true, inkSaver ? primary : kBannerLight));
    left.append(t(QStringLiteral("LESSON PREPARATION PLAN"), 13, true, inkSaver ? primary : kWhite));
    left.append(pdf::gap(0, 2));
    left.append(t(unit + QStringLiteral("  \u2022  ") + lesson, 9.4, false, inkSaver ? kInk424 : kWhite));
    auto right = pdf::column({t(grade, 9.8, true, inkSaver ? primary : kWhite, pdf::TextAlign::right), pdf::gap(0, 2),
                              t(QStringLiteral("Academic Year: ") + year, 8.8, false,
                                inkSaver ? kGrey616 : kBannerAmber, pdf::TextAlign::right)},
                             {.cross = pdf::Align::end});
    pdf::ContainerStyle style;
    style.fill = inkSaver ? kWhite : primary;
    style.border = pdf::Border::all({.width = 1.4, .color = primary});
    style.radius = pdf::Corners::all(6);
    style.padding = pdf::Edges::all(10);
    return pdf::container(pdf::row({pdf::flex(pdf::column(left)), pdf::gap(10), right}, {.cross = pdf::Align::center}),
                          style);
  }

  pdf::BoxPtr metaTable() const {
    const auto cell = [&](const QString &label, const QString &value) {
      return pdf::column({t(label, 8.4, true, kGrey616), pdf::gap(0, 1.5), t(value, 9.3, true)});
    };
    pdf::TableStyle style;
    style.columns = {{1.8}, {1.6}, {1.3}, {1.7}, {2.4}};
    style.borderWidth = 0.6;
    style.borderColor = rule;
    style.cellPadding = pdf::Edges::symmetric(6, 4.5);
    style.rowFill = [fill = soft](int) { return std::optional<QColor>(fill); };
    return pdf::table({{cell(QStringLiteral("Date"), lppEnglish(plan.dateLabel, QStringLiteral("-"))),
                        cell(QStringLiteral("Class"), lppEnglish(plan.classLabel, QStringLiteral("-"))),
                        cell(QStringLiteral("Period"), lppEnglish(plan.periodLabel, QStringLiteral("-"))),
                        cell(QStringLiteral("Pages"), lppEnglish(plan.pagesLabel, QStringLiteral("SB / WB"))),
                        cell(QStringLiteral("Teacher"), lppEnglish(teacher, QStringLiteral("-")))}},
                      style);
  }

  pdf::BoxPtr firstHeader() const { return pdf::column({banner(), pdf::gap(0, 6), metaTable(), pdf::gap(0, 4)}); }

  pdf::BoxPtr runningHeader(int page, int count) const {
    pdf::ContainerStyle style;
    style.padding.bottom = 4;
    style.border.bottom = {.width = 1, .color = primary};
    style.margin.bottom = 8;
    return pdf::container(
        pdf::row({pdf::flex(t(grade + QStringLiteral("  \u2014  ") + unit, 9, true, primary)), pdf::gap(8),
                  t(QStringLiteral("Page %1 / %2").arg(page).arg(count), 8.8, false, kGrey616)},
                 {.cross = pdf::Align::center}),
        style);
  }

  pdf::BoxPtr footer(int page, int count) const {
    const auto signature = [&](const QString &label, const QString &value) {
      return pdf::column(
          {t(label, 8.8, true, primary, pdf::TextAlign::center), pdf::gap(0, 3),
           t(lppEnglish(value, QStringLiteral("................")), 8.9, false, kInk424, pdf::TextAlign::center)},
          {.cross = pdf::Align::stretch});
    };
    const QString dots(16, QLatin1Char('.'));
    pdf::TableStyle style;
    style.borderWidth = 0.5;
    style.borderColor = rule;
    style.cellPadding = pdf::Edges::symmetric(5, 4.5);
    style.rowFill = [fill = soft](int) { return std::optional<QColor>(fill); };
    auto signatures =
        pdf::table({{signature(QStringLiteral("Teacher"), teacher), signature(QStringLiteral("Senior Teacher"), dots),
                     signature(QStringLiteral("ELT Supervisor"), dots), signature(QStringLiteral("Principal"), dots)}},
                   style);
    pdf::ContainerStyle frame;
    frame.margin.top = 6;
    frame.border = pdf::Border::all({.width = 0.6, .color = rule});
    auto line =
        pdf::row({pdf::flex(t(QStringLiteral("Official ELT Lesson Preparation Sheet (") + year + QLatin1Char(')'), 8.6,
                              false, kGrey616)),
                  t(QStringLiteral("Page %1 / %2").arg(page).arg(count), 8.6, true, primary)},
                 {.main = pdf::MainAlign::spaceBetween, .cross = pdf::Align::center});
    return pdf::column({pdf::container(signatures, frame), pdf::gap(0, 4), line});
  }

  pdf::BoxPtr sectionBar(const QString &title, const QString &note = {}) const {
    QList<pdf::BoxPtr> parts{pdf::flex(t(title, 10.3, true, primary))};
    if (!note.isEmpty()) parts.append(t(note, 8.8, true, kGrey616, pdf::TextAlign::right));
    pdf::ContainerStyle bar;
    bar.margin = {0, 9, 0, 5};
    bar.padding = pdf::Edges::symmetric(8, 4.5);
    bar.fill = soft;
    bar.border.left = {.width = 3, .color = primary};
    bar.border.bottom = {.width = 0.5, .color = inkSaver ? kBlack : kRuleE0};
    return pdf::container(pdf::row(parts, {.main = pdf::MainAlign::spaceBetween, .cross = pdf::Align::center}), bar);
  }

  pdf::TableStyle gridStyle(QList<pdf::TableColumn> columns, pdf::Edges padding = pdf::Edges::all(6.5)) const {
    pdf::TableStyle style;
    style.columns = std::move(columns);
    style.borderWidth = 0.6;
    style.borderColor = rule;
    style.cellPadding = padding;
    style.cellAlignY = pdf::Align::start;
    return style;
  }

  QString vocabularyLine() const {
    QStringList entries;
    for (const RevisionVocabRow &row : plan.vocabRows) {
      const QString word = lppEnglish(row.word);
      if (word.isEmpty()) continue;
      const QString pos = lppEnglish(row.partOfSpeech);
      entries.append(pos.isEmpty() ? word : word + QStringLiteral(" (") + pos + QLatin1Char(')'));
    }
    return entries.join(QStringLiteral("  \u2022  "));
  }

  QList<QPair<QString, QString>> focusEntries() const {
    QList<QPair<QString, QString>> entries;
    for (const QString &raw : plan.languageFocus) {
      const QString line = lppEnglish(raw);
      if (line.isEmpty()) continue;
      const qsizetype at = line.indexOf(QStringLiteral("| Ex:"));
      if (at >= 0)
        entries.append({line.left(at).trimmed(), line.mid(at + 5).trimmed()});
      else
        entries.append({line, QString()});
    }
    if (!entries.isEmpty()) return entries;
    for (const RevisionGrammarPoint &point : plan.grammarPoints) {
      const QString heading = lppEnglish(point.title);
      const QString example = lppEnglish(point.example);
      if (heading.isEmpty() && example.isEmpty()) continue;
      entries.append({heading.isEmpty() ? QStringLiteral("Target Language Structure") : heading, example});
    }
    return entries;
  }

  QList<pdf::BoxPtr> body() const {
    QList<pdf::BoxPtr> out;
    out.append(sectionBar(QStringLiteral("1. Learning Objectives"), QStringLiteral("SMART Outcomes")));
    out.append(
        pdf::padded(t(lppEnglish(plan.objectives, QStringLiteral("-")), 9.5, false, kBlack, pdf::TextAlign::left, 1.5),
                    {6, 2, 6, 2}));

    out.append(sectionBar(QStringLiteral("2. Teaching Aids, Strategies & Core Values")));
    const auto labelled = [&](const QString &label, const QString &value) {
      return pdf::column({t(label, 9.3, true, primary), pdf::gap(0, 2.5),
                          t(lppEnglish(value, QStringLiteral("-")), 9.4, false, kBlack, pdf::TextAlign::left, 1.4)});
    };
    pdf::TableStyle framework = gridStyle({});
    framework.rowFill = [fill = soft, ink = inkSaver](int row) {
      return row == 1 && !ink ? std::optional<QColor>(fill) : std::optional<QColor>(kWhite);
    };
    out.append(pdf::table({{labelled(QStringLiteral("Teaching Aids"), plan.teachingAids),
                            labelled(QStringLiteral("Teaching Strategies"), plan.strategies)},
                           {labelled(QStringLiteral("Life Skills & Core Values"), plan.lifeSkillsAndValues),
                            labelled(QStringLiteral("Integrated Issues"), plan.integratedIssues)}},
                          framework));

    out.append(sectionBar(QStringLiteral("3. Target Vocabulary & Language Structures")));
    const QString vocab = vocabularyLine();
    auto left = pdf::column({t(QStringLiteral("Key Vocabulary (%1)").arg(plan.vocabRows.size()), 9.3, true, primary),
                             pdf::gap(0, 3.5),
                             t(vocab.isEmpty() ? QStringLiteral("Core unit key lexical items") : vocab, 9.5, false,
                               kBlack, pdf::TextAlign::left, 1.55)});
    QList<pdf::BoxPtr> right{t(QStringLiteral("Language Structures & Grammar"), 9.3, true, primary), pdf::gap(0, 3.5)};
    const QList<QPair<QString, QString>> focus = focusEntries();
    if (focus.isEmpty())
      right.append(
          t(QStringLiteral("Core unit language structures & functional expressions in meaningful context."), 9.4));
    for (const auto &[heading, example] : focus) {
      right.append(t(QStringLiteral("\u2022 ") + heading, 9.4, true));
      if (!example.isEmpty())
        right.append(pdf::padded(t(QStringLiteral("Ex: ") + example, 9.1, false, kInk424), {8, 1.5, 0, 0}));
      right.append(pdf::gap(0, 4));
    }
    out.append(pdf::table({{left, pdf::column(right)}}, gridStyle({{5}, {5}})));

    out.append(sectionBar(QStringLiteral("4. Lesson Procedure Timeline"), QStringLiteral("45-Min Pacing Guide")));
    const QColor headText = inkSaver ? kBlack : kWhite;
    pdf::TableStyle procedure = gridStyle({{2.1}, {4.7}, {3.2}});
    procedure.headerRows = 1;
    procedure.headerFill = inkSaver ? kFillEE : primary;
    procedure.rowFill = [fill = soft, ink = inkSaver](int row) {
      return row % 2 == 1 && !ink ? std::optional<QColor>(fill) : std::optional<QColor>(kWhite);
    };
    QList<pdf::Table::Cells> rows{{t(QStringLiteral("Stage & Time"), 9.3, true, headText),
                                   t(QStringLiteral("Teacher's Procedure"), 9.3, true, headText),
                                   t(QStringLiteral("Students' Activity"), 9.3, true, headText)}};
    const auto stage = [&](const QString &name, const QString &minutes, const QString &teacherText,
                           const QString &studentText) {
      rows.append({pdf::column({t(name, 9.3, true, primary), pdf::gap(0, 2),
                                t(QLatin1Char('(') + minutes + QLatin1Char(')'), 8.8, true, kGrey616)}),
                   t(lppEnglish(teacherText, QStringLiteral("-")), 9.4, false, kBlack, pdf::TextAlign::left, 1.45),
                   t(lppEnglish(studentText, QStringLiteral("-")), 9.3, false, kInk212, pdf::TextAlign::left, 1.45)});
    };
    stage(QStringLiteral("Warm-Up & Lead-in"), QStringLiteral("05 min"), plan.warmUp,
          QStringLiteral("Respond orally, recall previous lesson, and brainstorm topic clues."));
    stage(QStringLiteral("Presentation & Practice"), QStringLiteral("20 min"), plan.presentationSteps,
          plan.studentActivities);
    stage(QStringLiteral("Differentiation"), QStringLiteral("05 min"), plan.differentiation,
          QStringLiteral("Work at matched challenge level with peer/teacher scaffolding."));
    stage(QStringLiteral("Formative Evaluation"), QStringLiteral("10 min"), plan.evaluation,
          QStringLiteral("Answer classroom performance questions & demonstrate mastery."));
    stage(QStringLiteral("Closure & Homework"), QStringLiteral("05 min"), plan.homework,
          QStringLiteral("Record homework task, ask clarifying questions, and summarize takeaways."));
    out.append(pdf::table(rows, procedure));

    out.append(sectionBar(QStringLiteral("5. Teacher Self-Reflection")));
    QList<pdf::BoxPtr> ticks;
    for (const QString &label : {QStringLiteral("Objectives Achieved"), QStringLiteral("Remedial Follow-up Needed"),
                                 QStringLiteral("Extra Practice Assigned")}) {
      pdf::ContainerStyle square;
      square.width = 8.5;
      square.height = 8.5;
      square.border = pdf::Border::all({.width = 0.7, .color = kGrey616});
      ticks.append(pdf::row({pdf::container(nullptr, square), pdf::gap(4), t(label, 9, false, kInk212)},
                            {.cross = pdf::Align::center}));
    }
    QList<pdf::BoxPtr> reflection{pdf::wrap(ticks, {.spacing = 16, .runSpacing = 4})};
    const QString note = lppEnglish(plan.selfReflectionNote);
    if (!note.isEmpty()) {
      reflection.append(pdf::gap(0, 4));
      reflection.append(t(note, 9.3, false, kInk212));
    }
    out.append(pdf::padded(pdf::column(reflection), {6, 3, 6, 3}));
    return out;
  }
};

pdf::DocumentInfo lppInfo(const QString &title, const QString &author) {
  return {title, author, QStringLiteral("Tarnavelo")};
}

// One plan as a run of pages of its own, starting on a new page; the decorations keep the sheet alive.
pdf::PageSequence lppSequence(const std::shared_ptr<LessonSheet> &sheet) {
  pdf::PageSequence sequence;
  sequence.margins = academicPageMargins();
  sequence.firstHeader = [sheet](int, int) { return sheet->firstHeader(); };
  sequence.header = [sheet](int page, int count) { return sheet->runningHeader(page, count); };
  sequence.footer = [sheet](int page, int count) { return sheet->footer(page, count); };
  sequence.content = sheet->body();
  return sequence;
}

}  // namespace

pdf::Document LessonPlanPdfBuilder::buildDocument(const LessonPlanModel &plan, const PdfFontSet &fonts) {
  pdf::Document doc(pdf::PageFormat::a4Portrait(), academicPageMargins());
  doc.setInfo(lppInfo(lppEnglish(plan.unitTitle, QStringLiteral("Unit")) + QStringLiteral(" - Lesson Plan"),
                      plan.effectiveTeacherEn()));
  doc.addSequence(lppSequence(std::make_shared<LessonSheet>(plan, fonts)));
  return doc;
}

pdf::Document LessonPlanPdfBuilder::buildUnitBatchDocument(const QList<LessonPlanModel> &plans, const QString &title,
                                                           const PdfFontSet &fonts) {
  pdf::Document doc(pdf::PageFormat::a4Portrait(), academicPageMargins());
  const QString author = plans.isEmpty() ? QStringLiteral("English Teacher")
                                         : lppEnglish(plans.first().teacherName, QStringLiteral("English Teacher"));
  doc.setInfo(lppInfo(lppEnglish(title, QStringLiteral("Unit Preparation Notebook")), author));
  for (const LessonPlanModel &plan : plans) {
    doc.addSequence(lppSequence(std::make_shared<LessonSheet>(plan, fonts)));
  }
  return doc;
}

QCoro::Task<QByteArray> LessonPlanPdfBuilder::buildPdfBytes(LessonPlanModel plan) {
  return renderOffUiThread(
      [plan = std::move(plan)](const PdfFontSet &fonts) { return buildDocument(plan, fonts).toPdf(); });
}

QCoro::Task<QByteArray> LessonPlanPdfBuilder::buildUnitBatchPdfBytes(QList<LessonPlanModel> plans, QString title,
                                                                     std::shared_ptr<WorkProgress> progress) {
  return renderOffUiThread([plans = std::move(plans), title = std::move(title)](
                               const PdfFontSet &fonts) { return buildUnitBatchDocument(plans, title, fonts).toPdf(); },
                           std::move(progress));
}
