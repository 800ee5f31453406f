/*
 * Draws the question editing step of the exam generator: an action strip, section chips, a
 * scrolling column of editors and a bottom bar, or a single pane when the grade has no question
 * sections. Everything passes through refresh(), which runs at construction, on exam or section
 * notices from the page state and on a theme switch. Buttons do not change the widgets themselves;
 * they call functions on the page state, whose notices lead back to refresh(). Strip, chips and
 * bar are made anew on every such pass, while the editors are kept until their section, revision
 * or view changes.
 */
#include "exam_editors/questions_editor_step.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "exam_editors/editor_palette.h"
#include "exam_editors/section_card.h"
#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/editor_decor.h"
#include "exam_generator/editor_sections.h"
#include "exam_generator/section_editor_dispatch.h"
#include "platform/ui/sideways_strip.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/icons.h"
#include "platform/ui/strip_reveal.h"
#include "platform/ui/style_role.h"

using namespace exam_generator;

namespace exam_editors {

namespace {

// Chips are made 10 less than this, so 34 high.
constexpr int kChipRowHeight = 44;

// Replaces what a holder shows; the old content goes once the tap that led here has finished.
void replaceContent(QWidget *holder, QWidget *content) {
  QLayout *layout = holder->layout();
  // Clearing first keeps at most one content in the holder, and a null content simply leaves it
  // empty. The widget passed in must already have a layout, as those made by holder() do.
  clearLayout(layout);
  if (content) layout->addWidget(content);
}

// A fixed place in the step's column whose content can be swapped without disturbing the order of
// its neighbours. It has no margins, so the content sets its own.
QWidget *holder(QWidget *parent) {
  auto *widget = new QWidget(parent);
  auto *layout = new QVBoxLayout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  return widget;
}

// The widget members are children made once in the constructor and kept for the life of the step;
// only what they hold is replaced. The page state is not owned and may go first.
class QuestionsEditorStep : public QWidget {
 public:
  QuestionsEditorStep(AiExamGeneratorPageState &page, bool isDark, QWidget *parent)
      : QWidget(parent), page_(&page), isDark_(isDark) {
    setObjectName(QStringLiteral("questionsEditorStep"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    strip_ = holder(this);
    chips_ = holder(this);
    column->addWidget(strip_);
    column->addWidget(chips_);
    column->addWidget(thinDivider(this));
    editorScroll_ = clearScrollArea(this);
    editorScroll_->setObjectName(QStringLiteral("questionsEditorScroll"));
    editorScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both this area and the pane below take all the free height, which works because refresh()
    // shows only one of them at a time.
    column->addWidget(editorScroll_, 1);
    bar_ = holder(this);
    column->addWidget(bar_);
    pane_ = holder(this);
    column->addWidget(pane_, 1);

    // Must come after all the holders exist, since refresh() shows, hides and fills every one of
    // them.
    refresh();
    page.onChange(ExamPageConcern::exam | ExamPageConcern::sections, this, [this] { refresh(); });
    // Everything the step drew is drawn again in the colours of the new mode.
    AppTheme::onSwitch(this, [this] {
      isDark_ = AppTheme::isDark();
      // The key holds no colour, so without this reset refreshEditors() would find the same
      // section, revision and view and keep the editors in the old colours. The pane is emptied
      // for a like reason: refresh() fills it only when it is empty.
      editorsBuiltFor_ = {-1, -1, false};
      replaceContent(pane_, nullptr);
      refresh();
    });
  }

 private:
  // Works out the sections and controls afresh each time, then chooses between the question layout
  // and the single pane. It does nothing once the page state is gone.
  void refresh() {
    AiExamGeneratorPageState *page = page_.data();
    if (!page) return;
    const QList<ExamEditorSection> sections = getEditorSections(*page);
    const QuestionsStepControls controls = prepareQuestionsStep(*page, sections);
    const bool none = controls.questions.isEmpty();
    // The cast gives all four entries the type QWidget *, which a braced list in a range-for
    // needs.
    for (QWidget *part : {strip_, chips_, static_cast<QWidget *>(editorScroll_), bar_}) part->setVisible(!none);
    pane_->setVisible(none);
    if (none) {
      // A grade without question sections edits its header in the focused pane.
      if (!pane_->layout()->count()) replaceContent(pane_, buildFocusedBottomEditorPane(*page, isDark_, pane_));
      return;
    }
    replaceContent(strip_, buildStrip(controls));
    replaceContent(chips_, controls.showSectionChips ? buildChips(controls) : nullptr);
    // Needed after the loop above, which has just made every question part visible, the chips
    // included.
    chips_->setVisible(controls.showSectionChips);
    refreshEditors(controls);
    replaceContent(bar_, buildBar(controls));
  }

  // The action buttons sit in a sideways strip that takes the spare width. The settings button
  // stays outside it, so it does not scroll away with them.
  QWidget *buildStrip(const QuestionsStepControls &controls) {
    AiExamGeneratorPageState &page = *page_;
    const EditorPalette palette = editorPalette(isDark_);
    auto *strip = new QWidget(strip_);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(10, 6, 10, 6);
    auto *buttons = new QWidget(strip);
    auto *line = new QHBoxLayout(buttons);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    QPointer<AiExamGeneratorPageState> target = &page;
    // This helper borrows locals by reference and is used only during this call. The actions
    // passed to it run later, so they hold the guarded page pointer by value.
    auto add = [&](const QColor &color, const QString &icon, const QString &label, const QString &name,
                   const std::function<void()> &action) {
      QPushButton *button = miniActionButton(color, icon, label, action, buttons);
      button->setObjectName(name);
      line->addWidget(button);
    };
    add(palette.swapAll, QStringLiteral("shuffle"), QStringLiteral(u"تبديل الكل 🎲"), QStringLiteral("swapAllButton"),
        [target] {
          if (target) swapAllQuestions(*target);
        });
    if (controls.showSwapThisQuestion)
      add(palette.swapThis, QStringLiteral("swap_horiz"), QStringLiteral(u"تبديل هذا السؤال"),
          QStringLiteral("swapThisButton"), [target] {
            if (target) swapSelectedQuestion(*target);
          });
    // The icon depends on the present mode: "tab" while all sections are shown, "view_agenda"
    // while only one is.
    add(palette.view, page.showAllSections() ? QStringLiteral("tab") : QStringLiteral("view_agenda"),
        controls.viewToggleLabel, QStringLiteral("viewToggleButton"), [target] {
          if (target) toggleShowAllSections(*target);
        });
    line->addStretch(1);
    row->addWidget(sidewaysStrip(buttons, strip), 1);
    auto *settings = new QPushButton(QStringLiteral(u"الإعدادات"), strip);
    settings->setObjectName(QStringLiteral("settingsStepButton"));
    setStyleRole(settings, StyleRole::text);
    settings->setCursor(Qt::PointingHandCursor);
    connect(settings, &QPushButton::clicked, settings, [target] {
      if (target) openSetupStep(*target);
    });
    row->addWidget(settings);
    return strip;
  }

  // Makes one chip per question section, remembers the selected one and scrolls it into view. No
  // chip is selected when the page's index matches none of the sections.
  QWidget *buildChips(const QuestionsStepControls &controls) {
    // The kit's sideways strip: chips past the edge are reached by its scroll bar, not cut.
    auto *row = new QWidget(chips_);
    QScrollArea *scroll = sidewaysStrip(row, chips_);
    scroll->setObjectName(QStringLiteral("sectionChipStrip"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(10, 4, 10, 4);
    line->setSpacing(6);
    QPointer<AiExamGeneratorPageState> target = page_;
    QPushButton *selected = nullptr;
    for (const ExamEditorSection &section : controls.questions) {
      auto *chip = new QPushButton(row);
      chip->setObjectName(QStringLiteral("sectionChip"));
      chip->setProperty("sectionIdx", section.idx);
      chip->setCursor(Qt::PointingHandCursor);
      chip->setFixedHeight(kChipRowHeight - 10);
      const bool isSelected = section.idx == page_->selectedSectionIdx();
      styleSectionTab(chip, section, isSelected);
      // The index is copied because the section belongs to the controls, which do not outlive the
      // refresh that made this chip.
      connect(chip, &QPushButton::clicked, chip, [target, idx = section.idx] {
        if (target) selectEditorSection(*target, idx);
      });
      line->addWidget(chip);
      if (isSelected) selected = chip;
    }
    line->addStretch(1);
    // The selected chip comes into view once the new strip has its width: its scroll range
    // changes when it is laid out, which may be after the next turn of the event loop.
    QPointer<QPushButton> shown = selected;
    QPointer<QScrollArea> area = scroll;
    // A further refresh may remove the strip before this runs, and there may be no selected chip,
    // so both pointers are checked.
    const auto reveal = [area, shown] {
      if (area && shown) revealInStrip(area, shown);
    };
    // The range signal handles a late layout and also fires on later changes of width; the timer
    // covers a range that does not change again.
    connect(scroll->horizontalScrollBar(), &QScrollBar::rangeChanged, scroll, reveal);
    QTimer::singleShot(0, scroll, reveal);
    return scroll;
  }

  // The editors are built again when the exam, the section or the view changed; the scroll
  // position stays while the same section is shown.
  void refreshEditors(const QuestionsStepControls &controls) {
    AiExamGeneratorPageState &page = *page_;
    // From section 2 at revision 7, a step to revision 8 rebuilds the editors and keeps the scroll
    // position, while a move to section 3 rebuilds them without restoring it.
    const std::tuple<int, int, bool> wanted{page.selectedSectionIdx(), page.revision(), page.showAllSections()};
    // The key alone is not enough: an area that holds no widget yet is always filled.
    if (editorsBuiltFor_ == wanted && editorScroll_->widget()) return;
    // The revision is left out on purpose of this test, so an edit within the same view still
    // counts as the same view. It must be worked out before the key is overwritten below.
    const bool sameView = std::get<0>(editorsBuiltFor_) == page.selectedSectionIdx() &&
                          std::get<2>(editorsBuiltFor_) == page.showAllSections();
    // Read before the old editors are taken out, because setting a new widget sends the scroll bar
    // back to the start.
    const int scrolled = editorScroll_->verticalScrollBar()->value();
    editorsBuiltFor_ = wanted;
    auto *editors = new QWidget(editorScroll_);
    editors->setObjectName(QStringLiteral("questionsEditors"));
    auto *column = new QVBoxLayout(editors);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    if (page.showAllSections()) {
      for (const ExamEditorSection &section : controls.questions)
        column->addWidget(buildEditorForSection(page, isDark_, section.idx, editors));
    } else {
      column->addWidget(buildSelectedSectionEditor(page, isDark_, editors));
    }
    column->addStretch(1);
    // setWidget() would delete the old editors at once, and the tap that caused this refresh may
    // still be running in one of their buttons. Taking them out first lets deletion wait for the
    // event loop.
    if (QWidget *old = editorScroll_->takeWidget()) {
      old->hide();
      old->deleteLater();
    }
    editorScroll_->setWidget(editors);
    if (sameView) {
      QPointer<QScrollArea> area = editorScroll_;
      // Waits a turn so the new editors can be laid out and the bar can get its range. A value
      // beyond that range is held to its end, as when the edited content became shorter.
      QTimer::singleShot(0, editorScroll_, [area, scrolled] {
        if (area) area->verticalScrollBar()->setValue(scrolled);
      });
    }
  }

  // Offers the previous question when there is one to show, and at the far end either the preview
  // or the next question, never both.
  QWidget *buildBar(const QuestionsStepControls &controls) {
    const EditorPalette palette = editorPalette(isDark_);
    auto *bar = new QWidget(bar_);
    bar->setObjectName(QStringLiteral("questionsStepBar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    QPointer<AiExamGeneratorPageState> target = page_;
    // A copy shared by the click handlers, which run after the controls have gone; previous and
    // next move within this list.
    const QList<ExamEditorSection> sections = controls.questions;
    auto filled = [bar](const QString &label, const QColor &color, const QString &name) {
      auto *button = new QPushButton(label, bar);
      button->setObjectName(name);
      button->setCursor(Qt::PointingHandCursor);
      button->setMinimumHeight(38);
      applyAccentLook(button, color, AccentLook::filled, {}, 10, AccentPadding::roomy);
      return button;
    };
    if (controls.showPrevious) {
      auto *previous = new QPushButton(QStringLiteral(u"السؤال السابق"), bar);
      previous->setObjectName(QStringLiteral("previousQuestionButton"));
      setStyleRole(previous, StyleRole::text);
      previous->setCursor(Qt::PointingHandCursor);
      connect(previous, &QPushButton::clicked, previous, [target, sections] {
        if (target) selectPreviousQuestion(*target, sections);
      });
      row->addWidget(previous);
    }
    row->addStretch(1);
    if (controls.showPreview) {
      QPushButton *preview =
          filled(QStringLiteral(u"معاينة ورقة A4 النهائية ←"), palette.preview, QStringLiteral("previewStepButton"));
      preview->setIcon(Icons::icon(QStringLiteral("visibility"), palette.onAccent, 18));
      connect(preview, &QPushButton::clicked, preview, [target] {
        if (target) openA4PreviewStep(*target);
      });
      row->addWidget(preview);
    } else {
      QPushButton *next = filled(QStringLiteral(u"السؤال التالي"), palette.next, QStringLiteral("nextQuestionButton"));
      connect(next, &QPushButton::clicked, next, [target, sections] {
        if (target) selectNextQuestion(*target, sections);
      });
      row->addWidget(next);
    }
    return bar;
  }

  // Becomes null when the page state is destroyed, which is why refresh() and the click handlers
  // test it before use.
  QPointer<AiExamGeneratorPageState> page_;
  bool isDark_;
  QWidget *strip_;
  QWidget *chips_;
  QScrollArea *editorScroll_;
  QWidget *bar_;
  QWidget *pane_;
  // Section index, revision and the show-all flag of the editors now on screen, in that order;
  // refreshEditors() reads the first and third by position.
  std::tuple<int, int, bool> editorsBuiltFor_{-1, -1, false};
};

}  // namespace

// The parent owns the returned step through Qt. The page is only watched, not owned.
QWidget *buildQuestionsEditorStep(AiExamGeneratorPageState &page, bool isDark, QWidget *parent) {
  return new QuestionsEditorStep(page, isDark, parent);
}

}  // namespace exam_editors
