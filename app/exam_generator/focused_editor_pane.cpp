// The focused editor pane: a strip of section tabs over the selected section's editor.
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/editor_decor.h"
#include "exam_generator/editor_sections.h"
#include "exam_generator/header_metadata_editor.h"
#include "exam_generator/section_editor_dispatch.h"
#include "exam_generator/section_editor_kind.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/strip_reveal.h"

namespace exam_generator {

namespace {
constexpr int kEditorStripHeight = 40;
// Room under the tabs for the strip's scroll bar, so that it never covers them.
constexpr int kStripScrollBar = 14;
constexpr int kTabGap = 6;

class FocusedEditorPane : public QWidget {
 public:
  FocusedEditorPane(AiExamGeneratorPageState &page, bool isDark, QWidget *parent)
      : QWidget(parent), page_(&page), isDark_(isDark) {
    setObjectName(QStringLiteral("focusedEditorPane"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    strip_ = clearScrollArea(this);
    QScrollArea *strip = strip_;
    strip->setObjectName(QStringLiteral("sectionTabStrip"));
    strip->setFixedHeight(kEditorStripHeight + kStripScrollBar);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *tabsHolder = new QWidget(strip);
    tabs_ = new QHBoxLayout(tabsHolder);
    tabs_->setContentsMargins(8, 4, 8, 4);
    tabs_->setSpacing(kTabGap);
    tabs_->addStretch(1);
    strip->setWidget(tabsHolder);
    column->addWidget(strip);

    column->addWidget(thinDivider(this));

    auto *editorScroll = clearScrollArea(this);
    editorScroll->setObjectName(QStringLiteral("sectionEditorScroll"));
    editorScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *editorHolder = new QWidget(editorScroll);
    editor_ = new QVBoxLayout(editorHolder);
    editor_->setContentsMargins(10, 10, 10, 10);
    editor_->addStretch(1);
    editorScroll->setWidget(editorHolder);
    column->addWidget(editorScroll, 1);

    refresh();
    page.onChange(ExamPageConcern::exam | ExamPageConcern::sections, this, [this] { refresh(); });
    // The tabs restyle and the section's card is drawn again in the colours of the new mode.
    AppTheme::onSwitch(this, [this] {
      isDark_ = AppTheme::isDark();
      shownRevision_ = -1;
      refresh();
    });
  }

 private:
  void refresh() {
    AiExamGeneratorPageState *page = page_.data();
    if (!page) return;
    const QList<ExamEditorSection> sections = getEditorSections(*page);
    // An index the new list lacks (after a change of grade or level) falls back to the header.
    if (page->selectedSectionIdx() >= sections.size()) page->settleSelectedSection(0);
    refreshTabs(sections);
    refreshEditor();
  }

  // The tabs are kept and restyled rather than rebuilt: the tab being clicked is still
  // delivering its click when the page reports the change.
  void refreshTabs(const QList<ExamEditorSection> &sections) {
    while (tabButtons_.size() > sections.size()) {
      QPushButton *extra = tabButtons_.takeLast();
      extra->hide();
      extra->deleteLater();
    }
    while (tabButtons_.size() < sections.size()) {
      auto *tab = new QPushButton(tabs_->parentWidget());
      tab->setCursor(Qt::PointingHandCursor);
      tab->setFixedHeight(kEditorStripHeight - 8);
      tab->setObjectName(QStringLiteral("sectionTab"));
      connect(tab, &QPushButton::clicked, this, [this, tab] {
        if (page_) selectEditorSection(*page_, tab->property("sectionIdx").toInt());
      });
      tabs_->insertWidget(static_cast<int>(tabButtons_.size()), tab);
      tabButtons_ << tab;
    }
    QPointer<QPushButton> selected;
    for (qsizetype i = 0; i < sections.size(); ++i) {
      const ExamEditorSection &s = sections.at(i);
      tabButtons_[i]->setProperty("sectionIdx", s.idx);
      styleSectionTab(tabButtons_[i], s, s.idx == page_->selectedSectionIdx());
      if (s.idx == page_->selectedSectionIdx()) selected = tabButtons_[i];
    }
    // A section chosen elsewhere (the questions step, a grade change) scrolls into view once
    // the strip has laid out its tabs.
    QTimer::singleShot(0, this, [this, selected] {
      if (selected) revealInStrip(strip_, selected);
    });
  }

  // The header editor stays while its section is selected, so typing in it keeps the focus;
  // a question's card is built again whenever its section or the exam changed.
  void refreshEditor() {
    AiExamGeneratorPageState *page = page_.data();
    const int idx = page->selectedSectionIdx();
    const bool header = !page->exam() || sectionEditorKind(*page->exam(), idx) == SectionEditorKind::header;
    if (header) {
      dropCard();
      if (!headerEditor_) {
        headerEditor_ = buildHeaderAndMetadataEditor(*page, editor_->parentWidget());
        editor_->insertWidget(0, headerEditor_);
      }
      headerEditor_->show();
      shownIdx_ = -1;
      return;
    }
    if (headerEditor_) headerEditor_->hide();
    if (card_ && shownIdx_ == idx && shownRevision_ == page->revision()) return;
    dropCard();
    card_ = buildEditorForSection(*page, isDark_, idx, editor_->parentWidget());
    editor_->insertWidget(0, card_);
    shownIdx_ = idx;
    shownRevision_ = page->revision();
  }

  // Later, not now: the card's own swap button may be the one delivering this change.
  void dropCard() {
    if (!card_) return;
    card_->hide();
    card_->deleteLater();
    card_ = nullptr;
  }

  QPointer<AiExamGeneratorPageState> page_;
  bool isDark_;
  QScrollArea *strip_ = nullptr;
  QHBoxLayout *tabs_ = nullptr;
  QList<QPushButton *> tabButtons_;
  QVBoxLayout *editor_ = nullptr;
  QPointer<QWidget> headerEditor_;
  QPointer<QWidget> card_;
  int shownIdx_ = -1;
  int shownRevision_ = -1;
};
}  // namespace

QWidget *buildFocusedBottomEditorPane(AiExamGeneratorPageState &page, bool isDark, QWidget *parent) {
  return new FocusedEditorPane(page, isDark, parent);
}

}  // namespace exam_generator
