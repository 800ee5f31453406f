/*
 * Builds the lesson plan cockpit, a column of cards showing the page's current plan, and runs the
 * sheets and the dialog that edit it. The page owns the state: the cards are a snapshot taken when
 * build runs, and a click goes back to the page through a guarded pointer. Section texts follow a
 * table that pairs a card with a plan member, so one piece of code shows, edits and stores them.
 * The editors are coroutines that wait for an answer, check that the page still lives, and then
 * hand it a changed copy of the plan or a new date label.
 */
#include "classroom_prep_screens/lesson_plan_cockpit.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "classroom_prep_screens/classroom_prep_studio_page.h"
#include "platform/core/arabic_count.h"
#include "platform/core/bidi_text.h"
#include "classroom_prep_screens/prep_studio_controls.h"
#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/sheet_frame.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"

using namespace prep_controls;

namespace {

// One row of the cockpit's section table: the card's badge and title, the plan text behind it, and
// the heading and height of its editor. A new section needs a row here and a QString member in
// LessonPlanModel, but no new card code.
struct CockpitSection {
  QString badge, title;
  // A pointer to member, not a value: the same row reads the text from whichever plan is current
  // and writes the edited text back to the same place.
  QString LessonPlanModel::*field;
  QString editorTitle, subtitle;
  // The most text lines the editor grows to, passed on as maxLines.
  int lines;
};

// The order of the rows is the order on screen. Row 0 stands before the framework card and the
// rest follow the language card, and the index also names the edit buttons, from prepEdit_0 to
// prepEdit_7, so moving a row renames them.
const QList<CockpitSection> &lpcSections() {
  static const QList<CockpitSection> sections{
      {QStringLiteral("1"), QStringLiteral(u"الأهداف السلوكية (SMART Learning Objectives)"),
       &LessonPlanModel::objectives, QStringLiteral(u"تعديل الأهداف السلوكية"),
       QStringLiteral("Learning Outcomes & Behavioral Objectives"), 5},
      {QStringLiteral("5m"), QStringLiteral(u"التمهيد والتهيئة (Warm-Up & Lead-in)"), &LessonPlanModel::warmUp,
       QStringLiteral(u"تعديل التمهيد والتهيئة"), QStringLiteral("Warm-Up & Review (5 mins)"), 5},
      {QStringLiteral("20m"), QStringLiteral(u"خطوات العرض والتدريب — دور المعلم (Presentation)"),
       &LessonPlanModel::presentationSteps, QStringLiteral(u"تعديل خطوات العرض والتدريب"),
       QStringLiteral("Teacher's Procedure (20 mins)"), 5},
      {QStringLiteral(u"دور الطالب"), QStringLiteral(u"نشاط الطالب التفاعلي (Students' Activity)"),
       &LessonPlanModel::studentActivities, QStringLiteral(u"تعديل دور الطالب والأنشطة"),
       QStringLiteral("Students' Role & Classroom Activities"), 5},
      {QStringLiteral("5m"), QStringLiteral(u"مراعاة الفروق الفردية (Differentiation: Support & Challenge)"),
       &LessonPlanModel::differentiation, QStringLiteral(u"تعديل الفروق الفردية"),
       QStringLiteral("Support for struggling learners & Challenge for fast finishers"), 5},
      {QStringLiteral("10m"), QStringLiteral(u"التقييم التكويني والأداء الصفي (Formative Evaluation)"),
       &LessonPlanModel::evaluation, QStringLiteral(u"تعديل التقييم والأداء الصفي"),
       QStringLiteral("Formative Evaluation / Classroom Performance (10 mins)"), 5},
      {QStringLiteral("5m"), QStringLiteral(u"الواجب المنزلي (Homework Assignment)"), &LessonPlanModel::homework,
       QStringLiteral(u"تعديل الواجب المنزلي"), QStringLiteral("Homework Assignment (Assessment Book / Practice)"), 5},
      {QStringLiteral(u"تأمل"), QStringLiteral(u"ملاحظات التأمل الذاتي للمعلم (Self-Reflection Note)"),
       &LessonPlanModel::selfReflectionNote, QStringLiteral(u"ملاحظة التأمل الذاتي للمعلم"),
       QStringLiteral("Self-Reflection & Remedial Follow-up Notes"), 3}};
  return sections;
}

// These names are matched against the comma-separated parts of the plan's strategies, so a name
// that held a comma itself would never show as active.
const QStringList kQuickStrategies{QStringLiteral("Active Learning"),      QStringLiteral("Brainstorming"),
                                   QStringLiteral("Think-Pair-Share"),     QStringLiteral("Role-Play"),
                                   QStringLiteral("Cooperative Learning"), QStringLiteral("Gamification"),
                                   QStringLiteral("Peer Assessment"),      QStringLiteral("Flipped Classroom")};

// Makes a card with a title row and hands its layout back through content, to which the caller
// adds the body. The card has no parent yet; it gets one when the caller puts it in a column. The
// trailing widget may also come without a parent, since adding the row to the card's layout adopts
// it.
CardFrame *lpcCard(const QString &title, QVBoxLayout *&content, QWidget *trailing = nullptr) {
  auto *card = new CardFrame;
  content = new QVBoxLayout(card);
  content->setContentsMargins(14, 12, 14, 12);
  content->setSpacing(8);
  auto *head = new QHBoxLayout;
  head->addWidget(textLabel(bidi::rightToLeftLine(title), TextRole::subtitle, card, true), 1);
  if (trailing) head->addWidget(trailing);
  content->addLayout(head);
  return card;
}

// Picks the reading direction from the text itself and not from the page, because a plan can mix
// English sections with Arabic ones.
QLabel *lpcSectionText(const QString &text, double fontScale, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  const bool rtl = LessonPlanCockpit::sectionTextIsRightToLeft(text);
  label->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
  label->setAlignment((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
  QFont font = label->font();
  font.setPointSizeF(LessonPlanCockpit::sectionTextPoints(fontScale));
  label->setFont(font);
  return label;
}

// Splits at commas, trims, lowers the case and drops empty parts: "Role-Play, , Gamification"
// gives "role-play" and "gamification". Comparing whole parts keeps a name from matching inside a
// longer one.
QStringList lpcStrategyParts(const QString &strategies) {
  QStringList parts;
  for (const QString &p : strategies.split(QLatin1Char(','))) {
    const QString t = p.trimmed().toLower();
    if (!t.isEmpty()) parts.append(t);
  }
  return parts;
}

}  // namespace

// Joins grade, class, period and date with bullets. The line is wrapped as right to left so that
// English pieces such as "3/A" or "2nd" don't turn the order of the parts around.
QString LessonPlanCockpit::headerLine(const LessonPlanModel &plan) {
  return bidi::rightToLeftLine(plan.gradeTitle + QStringLiteral(" \u2022 ") + plan.classLabel +
                               QStringLiteral(u" • الحصة ") + plan.periodLabel + QStringLiteral(" \u2022 ") +
                               plan.dateLabel);
}

// True when the text holds a character from U+0600 to U+06FF and its first non-blank character is
// not an ASCII letter or digit. Arabic after a bullet reads right to left, while "Warm-up:" or
// "1." followed by Arabic stays left to right. Empty text gives false.
bool LessonPlanCockpit::sectionTextIsRightToLeft(const QString &text) {
  const bool arabic =
      std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; });
  const QString t = text.trimmed();
  const bool startsAscii = !t.isEmpty() && t.at(0).unicode() < 128 && t.at(0).isLetterOrNumber();
  return arabic && !startsAscii;
}

qreal LessonPlanCockpit::sectionTextPoints(double fontScale) { return std::clamp(fontScale * 12.2, 10.5, 16.0); }

// Fills the column from the page's state at this moment; nothing here updates a card later, so a
// changed plan shows after another build. The page must hold a plan, since the optional is
// dereferenced without a check.
void LessonPlanCockpit::build(ClassroomPrepStudioPage &page, QVBoxLayout *column) {
  const LessonPlanModel &plan = *page.lessonPlan();
  // The click handlers capture this guarded pointer and not the plan reference, which is good only
  // while build runs. A handler that fires later tests p first and reads the plan afresh.
  QPointer<ClassroomPrepStudioPage> p = &page;

  // 1. Header card with the three actions.
  QVBoxLayout *c = nullptr;
  // The variable c is reused: a call to lpcCard points it at the new card's layout, so whatever is
  // added to c goes into the card made last.
  CardFrame *header = lpcCard(plan.lessonTitle, c);
  // Index 0 puts the unit above the title row, which lpcCard has already added.
  c->insertWidget(0, captionLabel(plan.unitTitle, header));
  auto *line = captionLabel(headerLine(plan), header, true);
  line->setObjectName(QStringLiteral("prepCockpitHeaderLine"));
  // The page keeps a plain pointer to this label, so it is good only as long as this header card
  // lives; a new build replaces it.
  page.cockpitHeaderLine_ = line;
  c->addWidget(line);
  auto *actions = new QHBoxLayout;
  QPushButton *a4 = pill(
      QStringLiteral(u"تصدير A4"), false, kNavy,
      [p] {
        if (p) runDetached(p->shareCurrentTabPdf());
      },
      QStringLiteral("print"));
  a4->setObjectName(QStringLiteral("prepExportA4"));
  // Read once for the whole card: while a notebook is being made its button shows progress and is
  // disabled, so it can't start a second export, and a cancel button appears below.
  const bool exporting = page.isExportingNotebook();
  QPushButton *notebook = pill(
      exporting ? QStringLiteral(u"جارٍ تجهيز الوحدة...")
                : QStringLiteral(u"دفتر الوحدة (%1)").arg(arabicCount(page.unitLessonCount(), arabic_nouns::lesson)),
      true, kNavy,
      [p] {
        if (p) runDetached(p->exportFullUnitNotebookPdf());
      },
      exporting ? QStringLiteral("progress") : QStringLiteral("menu_book"));
  notebook->setObjectName(QStringLiteral("prepNotebook"));
  notebook->setEnabled(!exporting);
  QPushButton *copy = pill(
      QStringLiteral(u"نسخ نص"), false, kNavy,
      [p] {
        if (p) p->copyLessonPlanText();
      },
      QStringLiteral("article"));
  copy->setObjectName(QStringLiteral("prepCopyText"));
  actions->addWidget(a4, 1);
  actions->addWidget(notebook, 2);
  actions->addWidget(copy, 1);
  c->addLayout(actions);
  if (exporting) {
    QPushButton *cancel = pill(QStringLiteral(u"إلغاء تجهيز الدفتر"), false, kGrey, [p] {
      if (p) p->cancelNotebookExport();
    });
    cancel->setObjectName(QStringLiteral("prepCockpitNotebookCancel"));
    c->addWidget(cancel, 0, Qt::AlignLeading);
  }
  column->addWidget(header);

  // 2. The sheet's English data, date and period.
  CardFrame *meta = lpcCard(QStringLiteral(u"البيانات الميدانية للدفتر (English Metadata)"), c);
  auto *form = new QGridLayout;
  // The line edits belong to the page and outlive a build; they are moved into this card, not
  // created. As children of the card they would be deleted with it, so they must be given another
  // parent before the card is destroyed.
  const auto place = [&](QLineEdit *field, const QString &label, int row, int col, int span = 1) {
    auto *box = new QVBoxLayout;
    box->addWidget(captionLabel(label, meta));
    field->setParent(meta);
    // Qt hides a widget when its parent is set, so without this the field would stay invisible.
    field->show();
    box->addWidget(field);
    form->addLayout(box, row, col, 1, span);
  };
  place(page.teacherEnField(), QStringLiteral(u"Teacher Name (English) — اسم المعلم بالإنجليزية"), 0, 0, 2);
  place(page.schoolField(), QStringLiteral("School Name (EN)"), 1, 0);
  place(page.directorateField(), QStringLiteral("Directorate (EN)"), 1, 1);
  place(page.classLabelField(), QStringLiteral(u"الفصل (مثل 3/A)"), 2, 0);
  c->addLayout(form);
  // The pills compare date labels as text, so today and tomorrow are recognised only when the
  // plan's label is written in exactly the same format.
  const QString today = prepToday();
  // The next calendar day: 24 hours on would stay on the same date on the day the clocks go back.
  const QString tomorrow = formatPrepDate(Clock::now().date().addDays(1));
  QList<QWidget *> dates;
  QPushButton *todayPill = pill(QStringLiteral(u"اليوم"), plan.dateLabel == today, kNavy, [p, today] {
    if (p) p->setDateLabel(today);
  });
  todayPill->setObjectName(QStringLiteral("prepToday"));
  QPushButton *tomorrowPill = pill(QStringLiteral(u"غداً"), plan.dateLabel == tomorrow, kNavy, [p, tomorrow] {
    if (p) p->setDateLabel(tomorrow);
  });
  tomorrowPill->setObjectName(QStringLiteral("prepTomorrow"));
  // Shows the plan's own date label whatever it is, and is marked as chosen only when that is
  // neither today nor tomorrow, so two date pills are not lit for one date.
  QPushButton *custom = pill(
      plan.dateLabel, plan.dateLabel != today && plan.dateLabel != tomorrow, kNavy,
      [p] {
        if (p) runDetached(pickCustomDate(*p));
      },
      QStringLiteral("event"));
  custom->setObjectName(QStringLiteral("prepCustomDate"));
  dates << todayPill << tomorrowPill << custom;
  // The date pills stand in the class field's row, level with the field.
  form->addWidget(pillRow(dates, meta), 2, 1, Qt::AlignBottom);
  QList<QWidget *> periods{captionLabel(QStringLiteral(u"الحصة (Period):"), nullptr)};
  for (const QString &period :
       {QStringLiteral("1st"), QStringLiteral("2nd"), QStringLiteral("3rd"), QStringLiteral("4th"),
        QStringLiteral("5th"), QStringLiteral("6th"), QStringLiteral("7th")}) {
    QPushButton *b = pill(period, plan.periodLabel == period, kNavy, [p, period] {
      if (p) p->setPeriodLabel(period);
    });
    b->setObjectName(QStringLiteral("prepPeriod_") + period);
    periods.append(b);
  }
  c->addWidget(pillRow(periods, meta));
  column->addWidget(meta);

  // 3. Typography.
  CardFrame *type = lpcCard(QStringLiteral(u"نوع وحجم الخط الطباعي (%1 • %2%)")
                                .arg(prepPdfFontFamilyShortName(page.fontFamily()))
                                .arg(qRound(page.fontScale() * 100)),
                            c);
  c->addWidget(typographyRow(page));
  column->addWidget(type);

  // 4. The AI co-pilot.
  CardFrame *ai = lpcCard(QStringLiteral(u"مساعد التحضير الذكي (Smart AI Co-Pilot)"), c);
  QList<QWidget *> aiRow;
  // Both chips are disabled while a rewrite runs, but only the one whose mode is running shows the
  // busy text. With no busy mode set, the comparison with the empty optional is false.
  for (AiEnhanceMode mode : {AiEnhanceMode::moeFormal, AiEnhanceMode::classroomFun}) {
    const AiEnhanceModeTexts texts = lesson_plan_ai_rewrite::textsFor(mode);
    const bool running = page.isAiBusy() && page.aiBusyMode() == mode;
    QPushButton *chip = pill(
        running ? texts.busyLabel : texts.chipLabel, false, mode == AiEnhanceMode::moeFormal ? kIndigo : kTeal,
        [p, mode] {
          if (p) runDetached(p->enhanceLessonPlanWithAi(mode));
        },
        running ? QStringLiteral("progress") : QStringLiteral("auto_awesome"));
    chip->setObjectName(mode == AiEnhanceMode::moeFormal ? QStringLiteral("prepAiFormal")
                                                         : QStringLiteral("prepAiFun"));
    chip->setEnabled(!page.isAiBusy());
    aiRow.append(chip);
  }
  QPushButton *reset = pill(
      QStringLiteral(u"استعادة التحضير القياسي"), false, kGrey,
      [p] {
        if (p) p->resetToStandardPlan();
      },
      QStringLiteral("undo"));
  reset->setObjectName(QStringLiteral("prepReset"));
  aiRow.append(reset);
  c->addWidget(pillRow(aiRow, ai));
  // The wait belongs to the page and outlasts this card, so a build during a rewrite asks it for a
  // new view.
  c->addWidget(page.aiWait().newView(ai));
  column->addWidget(ai);

  // Makes the card of one table row. It captures by reference and so may be called only inside
  // build; its click handler outlives build and therefore copies the row and the guarded pointer.
  const auto sectionCard = [&](qsizetype index) {
    const CockpitSection &section = lpcSections().at(index);
    // Created without an action, because the card that serves as the connection's context doesn't
    // exist yet; the click is connected below.
    QPushButton *edit = pill(QStringLiteral(u"تعديل"), false, kNavy, nullptr, QStringLiteral("edit"));
    QVBoxLayout *content = nullptr;
    CardFrame *card = lpcCard(section.badge + QStringLiteral("  ") + section.title, content, edit);
    card->setObjectName(QStringLiteral("prepSection_") + section.editorTitle);
    const QString text = plan.*section.field;
    // Only an empty reflection note is replaced by a hint, as that section is optional. The hint
    // is a caption on the card and never enters the plan.
    const bool placeholder = section.field == &LessonPlanModel::selfReflectionNote && text.trimmed().isEmpty();
    if (placeholder)
      content->addWidget(captionLabel(
          QStringLiteral(u"اضغط «تعديل» لإضافة ملاحظة شخصية تظهر في خانة التأمل الذاتي أسفل ورقة التحضير (اختياري)."),
          card, true));
    else
      content->addWidget(lpcSectionText(text, page.fontScale(), card));
    QObject::connect(edit, &QPushButton::clicked, card, [p, section] {
      if (!p || !p->lessonPlan()) return;
      // Starts from the plan as it is when saving, not as it was when the editor opened, and
      // changes one member, so edits made to other members in the meantime are kept. The plan is
      // checked again because the editor may have been open for a while.
      auto onSave = [p, field = section.field](const QString &value) {
        if (!p || !p->lessonPlan()) return;
        LessonPlanModel next = *p->lessonPlan();
        next.*field = value;
        p->replacePlan(next);
      };
      runDetached(openSectionEditor(p, (*p->lessonPlan()).*section.field, onSave, section.subtitle, section.editorTitle,
                                    section.lines));
    });
    edit->setObjectName(QStringLiteral("prepEdit_") + QString::number(index));
    return card;
  };
  // The objectives come before the framework card; the other sections are added at the end.
  column->addWidget(sectionCard(0));

  // 6. The curriculum framework and the quick strategies.
  QPushButton *editAll = pill(
      QStringLiteral(u"تعديل الكل"), false, kNavy,
      [p] {
        if (p) runDetached(openFrameworkEditor(*p));
      },
      QStringLiteral("edit"));
  editAll->setObjectName(QStringLiteral("prepEditFramework"));
  CardFrame *framework = lpcCard(QStringLiteral(u"إطار المنهج الحديث (MOE 2.0 Framework)"), c, editAll);
  // Strategies are left out of these rows because the buttons below show them; their full text is
  // edited in the framework editor.
  for (const auto &[label, value] :
       {std::pair{QStringLiteral(u"الوسائل (Aids):"), plan.teachingAids},
        std::pair{QStringLiteral(u"القيم والمهارات (Life Skills):"), plan.lifeSkillsAndValues},
        std::pair{QStringLiteral(u"القضايا (Issues):"), plan.integratedIssues}}) {
    auto *row = new QHBoxLayout;
    row->addWidget(textLabel(bidi::rightToLeftLine(label), TextRole::label, framework));
    QLabel *valueLabel = lpcSectionText(value, page.fontScale(), framework);
    row->addWidget(valueLabel, 1);
    c->addLayout(row);
  }
  c->addWidget(captionLabel(
      bidi::rightToLeftLine(QStringLiteral(u"استراتيجيات التدريس السريعة (اضغط للتفعيل / الإلغاء):")), framework));
  auto *strategies = new QWidget(framework);
  auto *flow = new FlowLayout(strategies);
  // With "role-play, Debate" in the plan the Role-Play button is lit, since case is ignored.
  // Debate has no button and is seen only in the framework editor.
  const QStringList active = lpcStrategyParts(plan.strategies);
  for (const QString &name : kQuickStrategies) {
    QPushButton *b = pill(name, active.contains(name.toLower()), kTeal, [p, name] {
      if (p) p->toggleStrategy(name);
    });
    b->setObjectName(QStringLiteral("prepStrategy_") + name);
    flow->addWidget(b);
  }
  c->addWidget(strategies);
  column->addWidget(framework);

  // 7. The target language.
  CardFrame *language = lpcCard(QStringLiteral(u"اللغة المستهدفة (%1 • %2)")
                                    .arg(arabicCount(plan.vocabRows.size(), arabic_nouns::word),
                                         arabicCount(plan.grammarPoints.size(), arabic_nouns::grammarRule)),
                                c);
  auto *words = new QWidget(language);
  auto *wordsFlow = new FlowLayout(words);
  for (const RevisionVocabRow &row : plan.vocabRows) {
    const QString meaning = row.meaningAr.trimmed();
    wordsFlow->addWidget(new StatusChip(
        bidi::leftToRightLine(meaning.isEmpty() ? row.word : row.word + QStringLiteral(" \u2014 ") + meaning),
        [](const ThemeColors &t) { return t.primary; }, words));
  }
  c->addWidget(words);
  // Blank parts are skipped so they leave no empty lines. The rest becomes one label with one
  // direction, decided by its first character: an English title keeps the whole tile left to right
  // even above an Arabic explanation.
  for (const RevisionGrammarPoint &point : plan.grammarPoints) {
    QStringList lines;
    if (!point.title.trimmed().isEmpty()) lines.append(point.title);
    if (!point.explanation.trimmed().isEmpty()) lines.append(point.explanation);
    if (!point.example.trimmed().isEmpty()) lines.append(QStringLiteral("Ex: ") + point.example);
    auto *tile = new CardFrame(language, 8);
    tile->setFill([](const ThemeColors &t) { return t.selectionTint; });
    auto *tileColumn = new QVBoxLayout(tile);
    tileColumn->addWidget(lpcSectionText(lines.join(QLatin1Char('\n')), page.fontScale(), tile));
    c->addWidget(tile);
  }
  column->addWidget(language);

  // Starts at 1 because row 0 already stands above the framework card.
  for (qsizetype i = 1; i < lpcSections().size(); ++i) column->addWidget(sectionCard(i));
  // Takes up the spare height, so that the cards stay together at the top.
  column->addStretch(1);
}

// Shows one text in a bottom sheet and calls onSave with the trimmed result. Dismissing the sheet
// gives no value and leaves the plan alone, while saving an empty field does give a value and
// clears the section. The strings and the callback are taken by value because the coroutine needs
// them after its caller has returned.
QCoro::Task<> LessonPlanCockpit::openSectionEditor(QWidget *host, QString text,
                                                   std::function<void(const QString &)> onSave, QString subtitle,
                                                   QString title, int maxLines) {
  auto *frame = new SheetFrame(title);
  frame->setSubtitle(subtitle);
  auto *field = new QPlainTextEdit(text, frame);
  field->setObjectName(QStringLiteral("prepSectionField"));
  field->setLayoutDirection(Qt::LeftToRight);
  const int lineHeight = field->fontMetrics().lineSpacing();
  field->setMinimumHeight(lineHeight * 3 + 16);
  // With a line spacing of 20, a section of 5 lines may grow from 76 to 116 pixels. For 3 lines or
  // fewer both limits are equal and the height is fixed.
  field->setMaximumHeight(lineHeight * std::max(3, maxLines) + 16);
  frame->column()->addWidget(field);
  field->moveCursor(QTextCursor::End);
  // The sheet is not shown until further down, so the focus waits for the event loop. Naming the
  // field as context drops the call if the field is gone by then.
  QTimer::singleShot(0, field, [field] { field->setFocus(); });
  auto *buttons = new QHBoxLayout;
  auto *cancel = new QPushButton(QStringLiteral(u"إلغاء"), frame);
  cancel->setObjectName(QStringLiteral("prepSectionCancel"));
  auto *save = new QPushButton(QStringLiteral(u"حفظ التعديل"), frame);
  save->setObjectName(QStringLiteral("prepSectionSave"));
  applyAccentLook(save, kNavy, AccentLook::filled, QStringLiteral("check"));
  buttons->addWidget(cancel);
  buttons->addWidget(save, 1);
  frame->column()->addLayout(buttons);
  QObject::connect(cancel, &QPushButton::clicked, frame, [frame] { BottomSheet::dismiss(frame); });
  // The text is read here, while the field surely exists; after the wait only the returned string
  // is used. Trimming turns a note of blanks into an empty one, which brings back the hint on the
  // reflection card.
  QObject::connect(save, &QPushButton::clicked, frame,
                   [frame, field] { BottomSheet::finish(frame, field->toPlainText().trimmed()); });
  // The host can be destroyed while the sheet is open, so after the wait this guard is tested and
  // the raw pointer is not used.
  QPointer<QWidget> guard = host;
  const std::optional<QString> saved = co_await BottomSheet::show<QString>(host, frame);
  if (saved && guard) onSave(*saved);
}

// Edits the four framework texts in one sheet and stores them in a single replacePlan call. The
// page reference is used only up to the wait; after it the guarded pointer takes over.
QCoro::Task<> LessonPlanCockpit::openFrameworkEditor(ClassroomPrepStudioPage &page) {
  if (!page.lessonPlan()) co_return;
  QPointer<ClassroomPrepStudioPage> p = &page;
  // Good for filling the fields only. The page may replace or drop its plan during the wait, so
  // the save below reads the plan again.
  const LessonPlanModel &plan = *page.lessonPlan();
  auto *frame = new SheetFrame(QStringLiteral(u"تعديل إطار المنهج الحديث (MOE 2.0)"));
  QList<QPlainTextEdit *> fields;
  // The order here fixes the positions of the returned values: 0 aids, 1 strategies, 2 life
  // skills, 3 issues. A row moved or inserted must be matched in the copyWith call at the end.
  const QList<std::pair<QString, QString>> rows{
      {QStringLiteral(u"الوسائل التعليمية (Teaching Aids)"), plan.teachingAids},
      {QStringLiteral(u"استراتيجيات التدريس (Teaching Strategies)"), plan.strategies},
      {QStringLiteral(u"المهارات الحياتية والقيم (Life Skills & Values)"), plan.lifeSkillsAndValues},
      {QStringLiteral(u"القضايا المتضمنة (Integrated Issues)"), plan.integratedIssues}};
  for (const auto &[label, value] : rows) {
    frame->column()->addWidget(captionLabel(label, frame));
    auto *field = new QPlainTextEdit(value, frame);
    field->setLayoutDirection(Qt::LeftToRight);
    // The count is taken before the field is appended, so the names run from prepFrameworkField0
    // to prepFrameworkField3.
    field->setObjectName(QStringLiteral("prepFrameworkField%1").arg(fields.size()));
    field->setFixedHeight(field->fontMetrics().lineSpacing() * 2 + 16);
    frame->column()->addWidget(field);
    fields.append(field);
  }
  auto *save = new QPushButton(QStringLiteral(u"حفظ التعديلات"), frame);
  save->setObjectName(QStringLiteral("prepFrameworkSave"));
  applyAccentLook(save, kNavy, AccentLook::filled, QStringLiteral("check"));
  frame->column()->addWidget(save);
  QObject::connect(save, &QPushButton::clicked, frame, [frame, fields] {
    QStringList values;
    for (QPlainTextEdit *f : fields) values.append(f->toPlainText().trimmed());
    BottomSheet::finish(frame, values);
  });
  const std::optional<QStringList> values = co_await BottomSheet::show<QStringList>(&page, frame);
  if (!values || !p || !p->lessonPlan()) co_return;
  // Designated initializers must follow the order in which the members are declared, which is why
  // the positions run from 3 down to 0 here.
  p->replacePlan(p->lessonPlan()->copyWith({.integratedIssues = values->at(3),
                                            .lifeSkillsAndValues = values->at(2),
                                            .strategies = values->at(1),
                                            .teachingAids = values->at(0)}));
}

// Lets the teacher pick a date other than today or tomorrow, and sets the label only on OK and
// while the page still has a plan.
QCoro::Task<> LessonPlanCockpit::pickCustomDate(ClassroomPrepStudioPage &page) {
  QPointer<ClassroomPrepStudioPage> p = &page;
  const QDate today = Clock::now().date();
  auto *dialog = new QDialog(&page);
  dialog->setWindowTitle(QStringLiteral(u"تاريخ الحصة"));
  auto *column = new QVBoxLayout(dialog);
  auto *calendar = new QCalendarWidget(dialog);
  // The range runs from the first day of last year to the first day of the year after next: in
  // 2025, from 1 January 2024 to 1 January 2027.
  calendar->setMinimumDate(QDate(today.year() - 1, 1, 1));
  calendar->setMaximumDate(QDate(today.year() + 2, 1, 1));
  // The calendar opens on today, not on the date the plan now carries.
  calendar->setSelectedDate(today);
  column->addWidget(calendar);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  column->addWidget(buttons);
  // Stands guard for the dialog as well. Both are descendants of the page, so if the page is
  // destroyed during the wait this becomes null, and the function returns before it touches
  // either.
  QPointer<QCalendarWidget> picked = calendar;
  const int result = co_await DialogHelper::run(dialog);
  if (!picked) co_return;
  const QDate chosen = picked->selectedDate();
  // Reached after OK and Cancel alike, so a dialog that was cancelled doesn't stay behind as a
  // hidden child of the page.
  dialog->deleteLater();
  if (result == QDialog::Accepted && p && p->lessonPlan()) p->setDateLabel(formatPrepDate(chosen));
}
