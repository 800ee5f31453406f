/*
 * Draws the page layout bar from the page state and turns its buttons into exam edits. A click
 * goes through changeLayout, nudgeSelectedBlock or a page setter; when the page reports an exam or
 * view change, rebuild discards the content widget and makes a new one. The builders keep no state
 * of their own: they read the selected block key, the exam and its adjustments each time, so the
 * selection is settled before they run. Dragging is the exception, editing quietly on each move
 * and announcing the change on release.
 */
#include "exam_generator/question_layout_controller.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/blocks_manager_sheet.h"
#include "exam_generator/exam_layout_actions.h"
#include "exam_generator/exam_layout_texts.h"
#include "exam_pdf/exam_page_fitter.h"
#include "platform/core/arabic_count.h"
#include "platform/core/bidi_text.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/note_label.h"
#include "platform/ui/surface_look.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/styled_label.h"

using namespace exam_generator;

namespace {

// Offset added per click of an arrow button, in the points its tooltip names. Three clicks down
// add 24 to offsetY.
constexpr double kShift = 8.0;
// Added to a font scale delta per click, for the block and for its passage text alike: two clicks
// on A+ take a delta of 0 to 0.16.
constexpr double kFontStep = 0.08;
constexpr double kLineStep = 0.8;
// Share of the pointer's movement that reaches the block: a drag of 10 pixels changes offsetY by
// 8.
constexpr double kDragFactor = 0.8;

// The drag handle: every vertical move shifts the block at once, with no history step and no
// rebuild; the preview follows when the drag ends.
class LayoutDragHandle : public QLabel {
 public:
  LayoutDragHandle(AiExamGeneratorPageState &page, QWidget *parent)
      : QLabel(QStringLiteral(u"⇕ اسحب"), parent), page_(&page) {
    setObjectName(QStringLiteral("layoutDrag"));
    setCursor(Qt::SizeVerCursor);
    setToolTip(QStringLiteral(u"اسحب لأعلى أو لأسفل لتحريك البلوك"));
  }

 protected:
  // The base class is not called, so the press stays accepted and is not handed on to the parent.
  // Any mouse button starts a drag.
  void mousePressEvent(QMouseEvent *event) override {
    lastY_ = event->position().y();
    dragging_ = true;
  }
  void mouseMoveEvent(QMouseEvent *event) override {
    if (!dragging_ || !page_ || !page_->exam()) return;
    // Measured from the previous event, not from the press, because each step is added to an
    // offset that already holds the earlier ones. Moving from y 10 to 15 adds 4, and back to 12
    // takes off 2.4, which leaves 1.6, or 0.8 times the net 2 pixels.
    const double dy = event->position().y() - lastY_;
    lastY_ = event->position().y();
    const QString key = page_->selectedLayoutBlockKey();
    page_->editExamQuietly([&](EditableExamState &exam) {
      exam.updateBlockAdjustment(
          key, [dy](QuestionLayoutAdjustment a) { return a.copyWith({.offsetY = a.offsetY + dy * kDragFactor}); });
    });
  }
  void mouseReleaseEvent(QMouseEvent *) override {
    if (!dragging_) return;
    // Cleared before the change is announced, as that can rebuild the bar and retire this very
    // handle. The handle survives until its event handler returns because rebuild deletes old
    // content with deleteLater.
    dragging_ = false;
    if (page_) page_->markExamChanged();
  }

 private:
  QPointer<AiExamGeneratorPageState> page_;
  // Pointer height at the last press or move, in the handle's own coordinates; it means something
  // only while dragging_ is set.
  double lastY_ = 0;
  bool dragging_ = false;
};

QWidget *sideScroller(QWidget *row, QWidget *parent) {
  auto *scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The height is read from the row once, so the row must be filled before it is passed in. The
  // extra 12 leave space for the horizontal scroll bar: a row 28 high gets a 40 high area.
  scroll->setFixedHeight(row->sizeHint().height() + 12);
  // The scroll area takes ownership of the row, replacing the parent it was created with.
  scroll->setWidget(row);
  return scroll;
}

// A copy: reading the page count may build the document again and replace the block list.
std::optional<ExamBlockItem> blockOf(AiExamGeneratorPageState &page, const QString &key) {
  // An unknown key gives nullopt, and the callers then fall back to page 1 and unknownBlockLabel,
  // or leave the passage toolbar out.
  for (const ExamBlockItem &block : page.activeBlocks()) {
    if (block.key == key) return block;
  }
  return std::nullopt;
}

QHBoxLayout *rowOf(QWidget *widget) {
  auto *row = new QHBoxLayout(widget);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  return row;
}

}  // namespace

QuestionLayoutController::QuestionLayoutController(AiExamGeneratorPageState &page, bool isDark, QWidget *parent)
    : QWidget(parent), page_(&page), isDark_(isDark), column_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("questionLayoutController"));
  setAttribute(Qt::WA_StyledBackground);
  column_->setContentsMargins(10, 6, 10, 6);
  // It draws the exam's blocks while the bar is open.
  page.onChange(ExamPageConcern::exam | ExamPageConcern::view, this, [this] { rebuild(); });
  // Does nothing if the bar starts closed; the page's view change then brings the first build when
  // it opens.
  rebuild();
}

void QuestionLayoutController::changeEvent(QEvent *event) {
  QWidget::changeEvent(event);
  // Palette changes that do not switch between light and dark are ignored. isDark_ is updated
  // before rebuild because the builders pick their status colours by it.
  if (event->type() == QEvent::PaletteChange && AppTheme::isDark() != isDark_) {
    isDark_ = AppTheme::isDark();
    rebuild();
  }
}

// Makes the selected key name a block that exists. With blocks A and C, a selection of C stays,
// while a selection of a removed B becomes A. Without an exam or blocks the selection is left as
// it is.
void QuestionLayoutController::settleSelection(AiExamGeneratorPageState &page) {
  if (!page.exam()) return;
  const QList<ExamBlockItem> &blocks = page.activeBlocks();
  if (blocks.isEmpty()) return;
  for (const ExamBlockItem &item : blocks) {
    if (item.key == page.selectedLayoutBlockKey()) return;
  }
  page.settleLayoutBlock(blocks.first().key);
}

void QuestionLayoutController::rebuild() {
  // A closed bar is not rebuilt, which spares the work on each exam change; its old content stays
  // until the bar is open at the next change.
  if (!page_ || !page_->exam() || !page_->showLayoutController()) return;
  if (content_) {
    // Hidden at once so that old and new content never show together, but deleted later: rebuild
    // is often reached from a click on a button inside this content, and that button must outlive
    // its own signal.
    content_->hide();
    content_->deleteLater();
  }
  styleSurface(this, {.fill = [](const ThemeColors &c) { return c.surface; },
                      .lines = Qt::BottomEdge,
                      .line = [](const ThemeColors &c) { return c.outlineVariant; }});
  // Comes before the builders, since each of them reads the selected key from the page.
  settleSelection(*page_);
  content_ = new QWidget(this);
  auto *column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(buildHeaderRow(content_));
  column->addWidget(buildBlockToolbar(content_));
  // The passage toolbar is null for a block without passage text, and the bar then has one row
  // fewer.
  if (QWidget *passage = buildPassageToolbar(content_)) column->addWidget(passage);

  const EditableExamState &exam = *page_->exam();
  const QString key = page_->selectedLayoutBlockKey();
  const std::optional<ExamBlockItem> item = blockOf(*page_, key);
  const QuestionLayoutAdjustment adjustment = exam.getAdjustmentForBlock(key);
  const int total = page_->totalPagesCount();
  // A right-to-left mark first: the line starts with an English block label, which would
  // otherwise turn the whole line left to right.
  const QString line = QChar(0x200F) + layoutStatusLine(item ? item->label : unknownBlockLabel(key), adjustment,
                                                        exam.getBlockPage(key, item ? item->defaultPage : 1), total);
  // The whole line always shows, wrapped when the bar is narrow: an adjusted block's line is
  // framed in the warning colours.
  QLabel *status = nullptr;
  if (isAdjusted(adjustment)) {
    auto *note = new NoteLabel(line, content_);
    note->setStatus(&StatusColors::warning);
    status = note;
  } else {
    status = captionLabel(line, content_, true);
  }
  status->setObjectName(QStringLiteral("layoutStatusLine"));
  status->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
  column->addWidget(status);
  column_->addWidget(content_);
}

QWidget *QuestionLayoutController::buildHeaderRow(QWidget *parent) {
  AiExamGeneratorPageState &page = *page_;
  const EditableExamState &exam = *page.exam();
  // Read before the chip loop on purpose: counting the pages may rebuild the document and replace
  // the block list, which would invalidate the list the loop is walking.
  const int total = page_->totalPagesCount();
  auto *header = new QWidget(parent);
  QHBoxLayout *row = rowOf(header);
  auto *title = new QToolButton(header);
  title->setObjectName(QStringLiteral("layoutCollapse"));
  title->setText(QStringLiteral(u"تخطيط الصفحات: ⌃"));
  title->setAutoRaise(true);
  // Content is built only for an open bar, so in practice this toggle closes it.
  connect(title, &QToolButton::clicked, this,
          [this] { page_->setLayoutControllerShown(!page_->showLayoutController()); });
  row->addWidget(title);

  auto *chips = new QWidget(header);
  QHBoxLayout *chipRow = rowOf(chips);
  const StatusRole selected = statusColors(isDark_).info;
  for (const ExamBlockItem &item : page_->activeBlocks()) {
    auto *chip = new QToolButton(chips);
    chip->setObjectName(QStringLiteral("layoutChip_") + item.key);
    chip->setText(
        bidi::rightToLeftButtonText(blockChipLabel(item.label, exam.getBlockPage(item.key, item.defaultPage))));
    chip->setCheckable(true);
    chip->setChecked(item.key == page.selectedLayoutBlockKey());
    if (chip->isChecked()) applyAccentLook(chip, selected.accent, AccentLook::filled, {}, 6);
    // The chip is checkable, so a click on the selected one has just unchecked it although the
    // selection has not changed; rebuilding draws it checked again. The key is copied into the
    // handler because item refers into a list that may be replaced before the click.
    connect(chip, &QToolButton::clicked, this, [this, key = item.key] {
      if (page_->selectedLayoutBlockKey() == key) {
        rebuild();  // the chip stays the selected one
        return;
      }
      page_->selectLayoutBlock(key);
    });
    chipRow->addWidget(chip);
  }
  chipRow->addStretch(1);
  row->addWidget(sideScroller(chips, header), 1);

  // The handler's type is left open so that each button can pass its own lambda. Using the
  // controller as the connection's context ends the connection with it.
  const auto addButton = [&](const QString &text, const QString &name, const QString &tip, auto handler) {
    auto *button = new QToolButton(header);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(tip);
    connect(button, &QToolButton::clicked, this, handler);
    row->addWidget(button);
  };
  addButton(QStringLiteral("▤"), QStringLiteral("layoutManagerButton"),
            QStringLiteral(u"مدير البلوكات والصفحات (") + arabicCount(total, arabic_nouns::page) + u')',
            [this] { openBlocksManagerModal(*page_, window(), isDark_); });
  addButton(QStringLiteral("+"), QStringLiteral("layoutAddPage"), QStringLiteral(u"إضافة صفحة جديدة للأوراق"),
            [this] { changeLayout(*page_, [](EditableExamState &e) { e.addPage(); }); });
  // A single page cannot be removed: the button is missing until there are two.
  if (total >= 2)
    addButton(QStringLiteral("−"), QStringLiteral("layoutRemovePage"), QStringLiteral(u"حذف آخر صفحة من الامتحان"),
              [this] { changeLayout(*page_, [](EditableExamState &e) { e.removePage(); }); });
  addButton(QStringLiteral("✕"), QStringLiteral("layoutHide"),
            QStringLiteral(u"إخفاء شريط تخطيط الصفحات لتكبير معاينة A4"),
            [this] { page_->setLayoutControllerShown(false); });
  return header;
}

QWidget *QuestionLayoutController::buildBlockToolbar(QWidget *parent) {
  AiExamGeneratorPageState &page = *page_;
  const EditableExamState &exam = *page.exam();
  const QString key = page.selectedLayoutBlockKey();
  const std::optional<ExamBlockItem> item = blockOf(*page_, key);
  // The page assumed where the exam has none of its own for the block. The same value goes to
  // getBlockPage and to both move actions, so the badge and the moves share one starting point.
  const qint64 defaultPage = item ? item->defaultPage : 1;
  const int blockPage = exam.getBlockPage(key, defaultPage);
  const StatusColors status = statusColors(isDark_);

  auto *bar = new QWidget(parent);
  QHBoxLayout *row = rowOf(bar);
  StatusChip *badge = StatusChip::container((item ? item->label : unknownBlockLabel(key)) + QStringLiteral(u" [ص") +
                                                QString::number(blockPage) + QStringLiteral("]"),
                                            &StatusColors::info, bar, 14);
  badge->setObjectName(QStringLiteral("layoutBlockBadge"));
  row->addWidget(badge);

  // Returns the button so that undo and redo can be disabled and coloured afterwards. Handlers run
  // long after this function has returned, so they capture key and defaultPage by value.
  const auto button = [&](const QString &text, const QString &name, const QString &tip, auto handler) {
    auto *b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(text);
    if (!tip.isEmpty()) b->setToolTip(tip);
    connect(b, &QToolButton::clicked, this, handler);
    row->addWidget(b);
    return b;
  };
  // Makes a click handler from a set of changes. The block is not captured: nudgeSelectedBlock
  // gets just the page and the delta, so the move applies to the selection at the time of the
  // click.
  const auto nudge = [this](QuestionLayoutChanges delta) {
    return [this, delta] { nudgeSelectedBlock(*page_, delta); };
  };
  const auto caption = [&](const QString &text) { row->addWidget(new QLabel(text, bar)); };

  // A block on page 1 has no previous page, so the button is left out. On page 3 the two tooltips
  // name pages 2 and 4.
  if (blockPage > 1)
    button(QStringLiteral("→"), QStringLiteral("layoutPrevPage"),
           QStringLiteral(u"نقل هذا البلوك للصفحة السابقة (ص") + QString::number(blockPage - 1) + QStringLiteral(")"),
           [this, key, defaultPage] {
             changeLayout(*page_, [&](EditableExamState &e) { e.moveBlockToPrevPage(key, defaultPage); });
           });
  // The page arrows follow right-to-left reading, where left means forward. There is no upper
  // limit here: the button is offered on the last page too.
  button(QStringLiteral("←"), QStringLiteral("layoutNextPage"),
         QStringLiteral(u"نقل هذا البلوك للصفحة التالية (ص") + QString::number(blockPage + 1) + QStringLiteral(")"),
         [this, key, defaultPage] {
           changeLayout(*page_, [&](EditableExamState &e) { e.moveBlockToNextPage(key, defaultPage); });
         });
  // The shift arrows are physical directions, unlike the page arrows: a negative offsetY moves up
  // and a negative offsetX moves left.
  button(QStringLiteral("▲"), QStringLiteral("layoutShiftUp"), QStringLiteral(u"تحريك لأعلى (8pt)"),
         nudge({.offsetY = -kShift}));
  button(QStringLiteral("▼"), QStringLiteral("layoutShiftDown"), QStringLiteral(u"تحريك لأسفل (8pt)"),
         nudge({.offsetY = kShift}));
  button(QStringLiteral("◀"), QStringLiteral("layoutShiftLeft"), QStringLiteral(u"إزاحة لليسار (8pt)"),
         nudge({.offsetX = -kShift}));
  button(QStringLiteral("▶"), QStringLiteral("layoutShiftRight"), QStringLiteral(u"إزاحة لليمين (8pt)"),
         nudge({.offsetX = kShift}));
  row->addWidget(new LayoutDragHandle(page, bar));
  caption(QStringLiteral(u"خط:"));
  button(QStringLiteral("A-"), QStringLiteral("layoutFontSmaller"), {}, nudge({.fontScaleDelta = -kFontStep}));
  button(QStringLiteral("A+"), QStringLiteral("layoutFontLarger"), {}, nudge({.fontScaleDelta = kFontStep}));
  caption(QStringLiteral(u"سطور:"));
  button(QStringLiteral("↕-"), QStringLiteral("layoutLinesTighter"), {}, nudge({.lineSpacingDelta = -kLineStep}));
  button(QStringLiteral("↕+"), QStringLiteral("layoutLinesLooser"), {}, nudge({.lineSpacingDelta = kLineStep}));

  QToolButton *undo = button(QStringLiteral("↶"), QStringLiteral("layoutUndo"), QStringLiteral(u"تراجع عن آخر تعديل"),
                             [this] { undoLayout(*page_); });
  // Evaluated while building, so the buttons are right only as long as a change to the history is
  // followed by a rebuild.
  undo->setEnabled(canUndoLayout(page));
  QToolButton *redo = button(QStringLiteral("↷"), QStringLiteral("layoutRedo"), QStringLiteral(u"إعادة تطبيق التعديل"),
                             [this] { redoLayout(*page_); });
  redo->setEnabled(canRedoLayout(page));
  for (QToolButton *b : {undo, redo}) {
    if (b->isEnabled()) applyAccentLook(b, status.info.accent, AccentLook::text, {}, 6);
  }

  auto *autoFit = new QToolButton(bar);
  autoFit->setObjectName(QStringLiteral("layoutAutoFit"));
  autoFit->setText(QStringLiteral("⚡"));
  autoFit->setToolTip(QStringLiteral(u"الملاءمة التلقائية لصفحات الامتحان (Auto-Fit)"));
  // A click opens the menu directly; the button itself has no action, so nothing changes until a
  // density is chosen.
  autoFit->setPopupMode(QToolButton::InstantPopup);
  auto *menu = new QMenu(autoFit);
  const struct {
    const char16_t *label;
    AutoFitDensity density;
  } densities[] = {{u"ملاءمة متوازنة (الموصى بها) ⚡", AutoFitDensity::balanced},
                   {u"ملاءمة مضغوطة (لتفادي أي فيضان)", AutoFitDensity::compact},
                   {u"ملاءمة واسعة مريحة (للصفوف الصغيرة)", AutoFitDensity::relaxed}};
  for (const auto &d : densities) {
    QAction *action = menu->addAction(QString::fromUtf16(d.label));
    if (d.density == AutoFitDensity::balanced) {
      QFont bold = action->font();
      bold.setBold(true);
      action->setFont(bold);
    }
    // Copied out of the local table, which no longer exists when the menu entry is triggered.
    const AutoFitDensity density = d.density;
    connect(action, &QAction::triggered, this, [this, density] {
      changeLayout(*page_, [density](EditableExamState &e) {
        // The new adjustments are worked out from the exam first and then put in place as a set,
        // so this reaches beyond the selected block. It runs through changeLayout like the other
        // edits, as one change.
        e.replaceQuestionAdjustments(ExamLayoutAutofit::calculateAutoFit(density, e));
      });
    });
  }
  autoFit->setMenu(menu);
  row->addWidget(autoFit);
  button(QStringLiteral("⟲"), QStringLiteral("layoutReset"), QStringLiteral(u"إعادة ضبط هذا البلوك للافتراضي"),
         [this, key] { changeLayout(*page_, [&](EditableExamState &e) { e.resetBlockAdjustment(key); }); });
  row->addStretch(1);
  // Wrapped last, once the row holds all its buttons, because sideScroller fixes the height from
  // the row's size hint.
  return sideScroller(bar, parent);
}

QWidget *QuestionLayoutController::buildPassageToolbar(QWidget *parent) {
  const EditableExamState &exam = *page_->exam();
  const QString key = page_->selectedLayoutBlockKey();
  const std::optional<ExamBlockItem> item = blockOf(*page_, key);
  // An unknown block, a missing passage and one made up of spaces alone are treated alike: no
  // toolbar.
  if (!item || item->block.passageOrDialogueText.value_or(QString()).trimmed().isEmpty()) return nullptr;
  const QuestionLayoutAdjustment a = exam.getAdjustmentForBlock(key);
  // Exactly zero counts as unchanged, which is the value the reset button below writes. The
  // block's own font and line changes do not count here.
  const bool passageAdjusted = a.passageFontScaleDelta != 0 || a.passageLineSpacingDelta != 0;

  auto *bar = new QWidget(parent);
  bar->setObjectName(QStringLiteral("layoutPassageToolbar"));
  QHBoxLayout *row = rowOf(bar);
  row->addWidget(new QLabel(QStringLiteral(u"نص القطعة نفسه:"), bar));
  const auto button = [&](const QString &text, const QString &name, auto handler) {
    auto *b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(text);
    connect(b, &QToolButton::clicked, this, handler);
    row->addWidget(b);
  };
  const auto nudge = [this](QuestionLayoutChanges delta) {
    return [this, delta] { nudgeSelectedBlock(*page_, delta); };
  };
  row->addWidget(new QLabel(QStringLiteral(u"خط النص:"), bar));
  button(QStringLiteral("A-"), QStringLiteral("passageFontSmaller"), nudge({.passageFontScaleDelta = -kFontStep}));
  button(QStringLiteral("A+"), QStringLiteral("passageFontLarger"), nudge({.passageFontScaleDelta = kFontStep}));
  row->addWidget(new QLabel(QStringLiteral(u"سطور النص:"), bar));
  button(QStringLiteral("↕-"), QStringLiteral("passageLinesTighter"), nudge({.passageLineSpacingDelta = -kLineStep}));
  button(QStringLiteral("↕+"), QStringLiteral("passageLinesLooser"), nudge({.passageLineSpacingDelta = kLineStep}));
  // Takes both deltas, since the passage is scaled by the block's font change as well as its own;
  // the figure can therefore differ from the normal size while passageAdjusted is false.
  const QString percent = QStringLiteral(u"خط القطعة: ") +
                          QString::number(fontPercent(a.fontScaleDelta, a.passageFontScaleDelta)) + QStringLiteral("%");
  // A changed passage font shows as a chip in the info colours.
  QLabel *badge =
      passageAdjusted ? StatusChip::container(percent, &StatusColors::info, bar, 14) : new QLabel(percent, bar);
  badge->setObjectName(QStringLiteral("passageFontBadge"));
  row->addWidget(badge);
  if (passageAdjusted)
    button(QStringLiteral("⟲"), QStringLiteral("passageReset"), [this, key] {
      changeLayout(*page_, [&](EditableExamState &e) {
        e.updateBlockAdjustment(key, [](QuestionLayoutAdjustment current) {
          // Names the two passage fields alone, so the block's offsets, font and line spacing keep
          // their current values. The reset in the block toolbar acts on the block's whole
          // adjustment instead.
          return current.copyWith({.passageFontScaleDelta = 0.0, .passageLineSpacingDelta = 0.0});
        });
      });
    });
  row->addStretch(1);
  return bar;
}

#include "moc_question_layout_controller.cpp"
