// The studio's frame (bar, selectors, tabs) and the redraw of each tab's controls from the
// page's state; the previews stay and only change their source.
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "classroom_prep/lesson_plan_pdf_builder.h"
#include "classroom_prep/weekly_assessment_pdf_builder.h"
#include "classroom_prep_screens/classroom_prep_studio_page.h"
#include "classroom_prep_screens/lesson_plan_cockpit.h"
#include "classroom_prep_screens/prep_studio_controls.h"
#include "curriculum/assessment_book_service.h"
#include "platform/core/arabic_count.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/busy_view.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/pdf_preview_control.h"
#include "platform/ui/scroll_column.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "worksheets/unified_curriculum_selector.h"

using namespace prep_controls;

namespace {

QLineEdit *psfEnglishField(const QString &objectName, QWidget *parent) {
  auto *field = new QLineEdit(parent);
  field->setObjectName(objectName);
  field->setLayoutDirection(Qt::LeftToRight);
  field->setAlignment(Qt::AlignLeft);
  return field;
}

}  // namespace

void ClassroomPrepStudioPage::buildFrame() {
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  appBar_ = new PageAppBar(QStringLiteral(u"التحضير والتقييم الأسبوعي والبطاقات"), this, PageAppBar::Back::none);
  QToolButton *copy = appBar_->addIconAction(QStringLiteral("article"), QStringLiteral(u"نسخ ملخص التحضير"),
                                             QStringLiteral("prepCopyAction"));
  connect(copy, &QToolButton::clicked, this, [this] { copyLessonPlanText(); });
  QToolButton *share = appBar_->addIconAction(QStringLiteral("share"), QStringLiteral(u"مشاركة PDF A4"),
                                              QStringLiteral("prepShareAction"));
  connect(share, &QToolButton::clicked, this, [this] { runDetached(shareCurrentTabPdf()); });
  copyAction_ = copy;
  shareAction_ = share;
  column->addWidget(appBar_);

  auto *top = new QWidget(this);
  auto *topColumn = new QVBoxLayout(top);
  topColumn->setContentsMargins(12, 8, 12, 4);
  selector_ = new UnifiedCurriculumSelector({}, top);
  topColumn->addWidget(selector_);
  lessonChips_ = new QWidget(top);
  new FlowLayout(lessonChips_);
  topColumn->addWidget(lessonChips_);
  column->addWidget(top);

  teacherEn_ = psfEnglishField(QStringLiteral("prepTeacherEn"), this);
  teacherEn_->setPlaceholderText(QStringLiteral("e.g. Mr. Zorvek Minaro"));
  school_ = psfEnglishField(QStringLiteral("prepSchool"), this);
  school_->setPlaceholderText(QStringLiteral("e.g. Al-Noor Prep School"));
  directorate_ = psfEnglishField(QStringLiteral("prepDirectorate"), this);
  directorate_->setPlaceholderText(QStringLiteral("e.g. East Cairo Directorate"));
  classLabel_ = new QLineEdit(QStringLiteral("Class 1/A"), this);
  classLabel_->setObjectName(QStringLiteral("prepClassLabel"));
  for (QLineEdit *field : {teacherEn_, school_, directorate_, classLabel_}) {
    field->hide();
    connect(field, &QLineEdit::textChanged, this, [this, field] { onFieldEdited(field); });
  }

  body_ = new QStackedWidget(this);
  body_->addWidget(busyView(QStringLiteral("prepLoading"), body_));
  tabs_ = new QTabWidget(body_);
  tabs_->setObjectName(QStringLiteral("prepTabs"));
  body_->addWidget(tabs_);
  column->addWidget(body_, 1);

  // Tab 0: the mode switch over the cockpit or the official sheet.
  auto *planTab = new QWidget;
  auto *planColumn = new QVBoxLayout(planTab);
  planColumn->setContentsMargins(12, 8, 12, 8);
  auto *switchRow = new QHBoxLayout;
  for (int mode = 0; mode < 2; ++mode) {
    auto *button = new QPushButton(
        mode == 0 ? QStringLiteral(u"الوضع التفاعلي والسبورة") : QStringLiteral(u"معاينة الدفتر الرسمي A4"), planTab);
    button->setObjectName(QStringLiteral("prepMode%1").arg(mode));
    connect(button, &QPushButton::clicked, this, [this, mode] { setLessonPlanViewMode(mode); });
    switchRow->addWidget(button, 1);
    modeButtons_.append(button);
  }
  planColumn->addLayout(switchRow);
  planModes_ = new QStackedWidget(planTab);
  const ScrollColumn cockpit = scrollColumn(planModes_, QMargins(0, 8, 0, 8));
  cockpitColumn_ = cockpit.column;
  cockpitScroll_ = cockpit.area;
  planModes_->addWidget(cockpit.area);
  // The controls and the A4 preview scroll together, so the pages keep a readable height.
  const ScrollColumn official = scrollColumn(planModes_, QMargins(0, 8, 0, 0));
  QVBoxLayout *officialColumn = official.column;
  officialControls_ = new QVBoxLayout;
  officialColumn->addLayout(officialControls_);
  planPreview_ = new PdfPreviewControl;
  planPreview_->setObjectName(QStringLiteral("prepPlanPreview"));
  officialColumn->addWidget(planPreview_, 1);
  planModes_->addWidget(official.area);
  planColumn->addWidget(planModes_, 1);
  tabs_->addTab(planTab, QStringLiteral(u"دفتر التحضير"));

  // Tab 1: the weekly sheet.
  const ScrollColumn weeklyTab = scrollColumn(nullptr, QMargins(12, 8, 12, 8));
  QVBoxLayout *weeklyColumn = weeklyTab.column;
  weeklyControls_ = new QVBoxLayout;
  weeklyColumn->addLayout(weeklyControls_);
  weeklyBody_ = new QStackedWidget;
  weeklyPreview_ = new PdfPreviewControl(weeklyBody_);
  weeklyPreview_->setObjectName(QStringLiteral("prepWeeklyPreview"));
  weeklyBody_->addWidget(weeklyPreview_);
  auto *empty = new QWidget(weeklyBody_);
  weeklyEmpty_ = new QVBoxLayout(empty);
  weeklyBody_->addWidget(empty);
  weeklyColumn->addWidget(weeklyBody_, 1);
  tabs_->addTab(weeklyTab.area, QStringLiteral(u"التقييم الأسبوعي"));

  // Tab 2: the flashcards.
  const ScrollColumn flashTab = scrollColumn(nullptr, QMargins(12, 8, 12, 8));
  QVBoxLayout *flashColumn = flashTab.column;
  flashControls_ = new QVBoxLayout;
  flashColumn->addLayout(flashControls_);
  flashPreview_ = new PdfPreviewControl;
  flashPreview_->setObjectName(QStringLiteral("prepFlashPreview"));
  flashColumn->addWidget(flashPreview_, 1);
  tabs_->addTab(flashTab.area, QStringLiteral(u"بطاقات الكلمات"));

  for (PdfPreviewControl *preview : {planPreview_, weeklyPreview_, flashPreview_}) preview->setMinimumHeight(760);
  tabs_->setCurrentIndex(inputs_.initialTab);
  connect(tabs_, &QTabWidget::currentChanged, this, [this] { refreshPreviews(); });
  rebuildControls();
}

void ClassroomPrepStudioPage::rebuildControls() {
  QPointer<ClassroomPrepStudioPage> self = this;
  copyAction_->setEnabled(!loading_ && lessonPlan_.has_value());
  shareAction_->setEnabled(!loading_);
  body_->setCurrentIndex(loading_ ? 0 : 1);

  CurriculumSelectorInputs selector;
  selector.gradeId = gradeId_;
  selector.currentUnitNumber = selectedUnit_;
  selector.currentLessonNumber = selectedLesson_;
  selector.showLesson = true;
  if (!unitOptions_.isEmpty()) selector.units = unitOptions_;
  selector.keyPrefix = QStringLiteral("prep");
  selector.onGradeChanged = [self](const QString &grade) {
    if (!self || grade == self->gradeId_) return;
    self->gradeId_ = grade;
    runDetached(self->loadData(false, false, false));
  };
  selector.onUnitChanged = [self](int unit) {
    if (!self || unit == self->selectedUnit_) return;
    self->selectedUnit_ = unit;
    runDetached(self->loadData(true, false, false));
  };
  selector.onLessonChanged = [self](int lesson) {
    if (self && lesson != self->selectedLesson_) self->selectLesson(lesson);
  };
  selector_->setInputs(selector);

  clearLayout(lessonChips_->layout());
  lessonChips_->setVisible(currentLesson_.has_value());
  if (currentLesson_) {
    QStringList chips{curriculumLessonTypeCaption(currentLesson_->type), currentLesson_->pages,
                      QStringLiteral(u"الأسبوع ") + QString::number(currentLesson_->teachingWeek)};
    if (!currentLesson_->skills.isEmpty()) chips.append(currentLesson_->skills.join(QStringLiteral(" \u2022 ")));
    for (const QString &chip : chips)
      lessonChips_->layout()->addWidget(new StatusChip(
          chip, [](const ThemeColors &t) { return t.primary; }, lessonChips_));
  }

  for (int mode = 0; mode < modeButtons_.size(); ++mode)
    applyAccentLook(qobject_cast<QPushButton *>(modeButtons_[mode]), kNavy,
                    mode == lessonPlanViewMode_ ? AccentLook::filled : AccentLook::neutral);
  planModes_->setCurrentIndex(lessonPlanViewMode_);

  // The cockpit keeps the four name fields: they are taken out before its cards are redrawn.
  for (QLineEdit *field : {teacherEn_, school_, directorate_, classLabel_}) {
    field->hide();
    field->setParent(this);
  }
  cockpitHeaderLine_ = nullptr;
  // The redrawn cards keep the place the teacher scrolled to (the AI card's wait row under the
  // chips just pressed, say): the column holds its height until the scroll is put back.
  QWidget *cards = cockpitScroll_->widget();
  const int scrolled = cockpitScroll_->verticalScrollBar()->value();
  cards->setMinimumHeight(cards->height());
  clearLayout(cockpitColumn_);
  if (lessonPlan_ && !loading_) LessonPlanCockpit::build(*this, cockpitColumn_);
  QTimer::singleShot(0, cards, [area = cockpitScroll_, cards, scrolled] {
    area->verticalScrollBar()->setValue(scrolled);
    cards->setMinimumHeight(0);
  });

  clearLayout(officialControls_);
  QList<QWidget *> officialRow = printThemePills(*this);
  QPushButton *notebook = pill(
      exportingNotebook_
          ? QStringLiteral(u"جارٍ التجميع...")
          : QStringLiteral(u"دفتر الوحدة (%1 A4)").arg(arabicCount(unitLessonCount(), arabic_nouns::lesson)),
      false, kNavy,
      [self] {
        if (self) runDetached(self->exportFullUnitNotebookPdf());
      },
      exportingNotebook_ ? QStringLiteral("progress") : QStringLiteral("menu_book"));
  notebook->setObjectName(QStringLiteral("prepOfficialNotebook"));
  notebook->setEnabled(!exportingNotebook_);
  officialRow.append(notebook);
  officialControls_->addWidget(pillRow(officialRow));
  officialControls_->addWidget(typographyRow(*this));

  // The weekly tab.
  clearLayout(weeklyControls_);
  if (weeklyLookup_) {
    auto *banner = new CardFrame;
    // Teal with a check for the book's own items, amber with an information mark otherwise.
    StatusRole StatusColors::*state = weeklyLookup_->isOfficial ? &StatusColors::teal : &StatusColors::warning;
    banner->setStatus(state);
    auto *bannerRow = new QHBoxLayout(banner);
    auto *mark = new IconBadge(22, banner);
    const IconBadge::ColorRole markColor = [state](const ThemeColors &c) {
      return (statusColors(c.dark).*state).accent;
    };
    mark->setAccent(markColor, IconBadge::Fill::tinted, 0.0);
    mark->setMarkColor(markColor);
    mark->setIconName(weeklyLookup_->isOfficial ? QStringLiteral("check_circle") : QStringLiteral("info"), 20);
    mark->setObjectName(QStringLiteral("prepWeeklyStatusIcon"));
    bannerRow->addWidget(mark, 0, Qt::AlignTop);
    const QString text = weeklyLookup_->isOfficial
                             ? QStringLiteral(u"متوفر من كتاب الأداءات والتقييمات الرسمي (%1 في الأسبوع %2)")
                                   .arg(arabicCount(weeklyLookup_->items.size(), arabic_nouns::clause))
                                   .arg(selectedWeek_)
                             : weeklyLookup_->noticeAr.value_or(QStringLiteral(u"لا يوجد بند رسمي لهذا الأسبوع"));
    auto *label = textLabel(text, TextRole::body, banner, true);
    label->setObjectName(QStringLiteral("prepWeeklyStatus"));
    bannerRow->addWidget(label);
    weeklyControls_->addWidget(banner);
  }
  const QList<int> official = AssessmentBookService::officialWeeksForGrade(gradeId_);
  QList<QWidget *> weeks;
  for (int n = 1; n <= 12; ++n) {
    QPushButton *b =
        pill(official.contains(n) ? QStringLiteral(u"أسبوع %1").arg(n) : QStringLiteral(u"أسبوع %1 (مقترح)").arg(n),
             n == selectedWeek_, kNavy, [self, n] {
               if (self) runDetached(self->selectWeek(n));
             });
    b->setObjectName(QStringLiteral("prepWeek%1").arg(n));
    weeks.append(b);
  }
  weeklyControls_->addWidget(pillRow(weeks));
  QList<QWidget *> weeklyRow = printThemePills(*this);
  QPushButton *key = pill(QStringLiteral(u"مفتاح الإجابة"), includeAnswerKey_, kTeal, [self] {
    if (self) self->toggleAnswerKey();
  });
  key->setObjectName(QStringLiteral("prepAnswerKey"));
  weeklyRow.append(key);
  if (weeklyLookup_ && !weeklyLookup_->isOfficial) {
    QPushButton *fallback = pill(QStringLiteral(u"بديل مقترح"), allowSuggestedFallback_, kIndigo, [self] {
      if (self) self->toggleSuggestedFallback();
    });
    fallback->setObjectName(QStringLiteral("prepFallback"));
    weeklyRow.append(fallback);
  }
  weeklyControls_->addWidget(pillRow(weeklyRow));
  weeklyControls_->addWidget(typographyRow(*this));
  const bool weeklyEmpty = weeklyLookup_ && weeklyLookup_->items.isEmpty() && !weeklyLookup_->isFallback;
  weeklyBody_->setCurrentIndex(weeklyEmpty ? 1 : 0);
  clearLayout(weeklyEmpty_);
  if (weeklyEmpty) {
    weeklyEmpty_->addStretch(1);
    weeklyEmpty_->addWidget(glyphLabel(QStringLiteral(u"📖"), 44, nullptr));
    auto *notice = textLabel(weeklyLookup_->noticeAr.value_or(QStringLiteral(u"لا يتوفر بند تقييم رسمي لهذا الأسبوع.")),
                             TextRole::body, nullptr, true);
    notice->setAlignment(Qt::AlignCenter);
    weeklyEmpty_->addWidget(notice);
    QPushButton *generate = pill(
        QStringLiteral(u"توليد بنود مقترحة من بنك الوحدة"), true, kIndigo,
        [self] {
          if (self) self->useSuggestedFallback();
        },
        QStringLiteral("auto_awesome"));
    generate->setObjectName(QStringLiteral("prepGenerateFallback"));
    weeklyEmpty_->addWidget(generate, 0, Qt::AlignCenter);
    weeklyEmpty_->addStretch(1);
  }

  // The flashcards tab.
  clearLayout(flashControls_);
  QList<QWidget *> layouts;
  const QStringList layoutLabels{QStringLiteral(u"مذاكرة (8/صفحة)"), QStringLiteral(u"سبورة عملاقة (4/صفحة)"),
                                 QStringLiteral(u"تسميع ذاتي (8/صفحة)")};
  for (FlashcardLayoutMode mode : allFlashcardLayoutModes()) {
    QPushButton *b = pill(layoutLabels.at(static_cast<int>(mode)), flashcardLayout_ == mode, kIndigo, [self, mode] {
      if (self) self->setFlashcardLayout(mode);
    });
    b->setObjectName(QStringLiteral("prepLayout%1").arg(static_cast<int>(mode)));
    layouts.append(b);
  }
  flashControls_->addWidget(pillRow(layouts));
  QList<QWidget *> scope = printThemePills(*this);
  QPushButton *lessonOnly = pill(
      currentLesson_ ? QStringLiteral(u"الدرس ") + QString::number(currentLesson_->number) : QStringLiteral(u"الدرس"),
      flashcardsLessonOnly_, kTeal, [self] {
        if (self) self->setFlashcardsLessonOnly(true);
      });
  lessonOnly->setObjectName(QStringLiteral("prepScopeLesson"));
  QPushButton *wholeUnit = pill(QStringLiteral(u"الوحدة كاملة"), !flashcardsLessonOnly_, kTeal, [self] {
    if (self) self->setFlashcardsLessonOnly(false);
  });
  wholeUnit->setObjectName(QStringLiteral("prepScopeUnit"));
  scope << lessonOnly << wholeUnit;
  for (int limit : {8, 16, 24, 0}) {
    QPushButton *b = pill(limit == 0 ? QStringLiteral(u"الكل") : arabicCount(limit, arabic_nouns::card),
                          flashcardLimit_ == limit, kNavy, [self, limit] {
                            if (self) self->setFlashcardLimit(limit);
                          });
    b->setObjectName(QStringLiteral("prepLimit%1").arg(limit));
    scope.append(b);
  }
  flashControls_->addWidget(pillRow(scope));
  flashControls_->addWidget(typographyRow(*this));
}

void ClassroomPrepStudioPage::refreshPreviews() {
  if (cockpitHeaderLine_ && lessonPlan_) cockpitHeaderLine_->setText(LessonPlanCockpit::headerLine(*lessonPlan_));
  if (loading_) return;
  if (lessonPlan_) {
    planPreview_->setDocumentName(lessonPlanFileName());
    planPreview_->setSource(lessonPlanPreviewKey(),
                            [plan = printedPlan()] { return LessonPlanPdfBuilder::buildPdfBytes(plan); });
  }
  weeklyPreview_->setDocumentName(QStringLiteral("WeeklyAssessment_%1_W%2.pdf").arg(gradeId_).arg(selectedWeek_));
  weeklyPreview_->setSource(
      weeklyPreviewKey(), [model = printedWeeklyModel()] { return WeeklyAssessmentPdfBuilder::buildPdfBytes(model); });
  flashPreview_->setDocumentName(flashcardsFileName());
  flashPreview_->setSource(flashcardsPreviewKey(),
                           [deck = flashcardDeck(true)] { return FlashcardsPdfBuilder::buildPdfBytes(deck); });
}
