#include "exam_generator/blocks_manager_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/exam_layout_actions.h"
#include "exam_generator/exam_layout_texts.h"
#include "platform/core/arabic_count.h"
#include "platform/core/bidi_text.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"

using namespace exam_generator;

namespace {
constexpr double kSheetHeightShare = 0.82;

QPushButton *toolButton(const QString &text, const QString &name, QWidget *parent) {
  auto *button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}
}  // namespace

BlocksManagerSheet::BlocksManagerSheet(AiExamGeneratorPageState &page, QWidget *parent)
    : ExamScrollSheet(QStringLiteral(u"نظام البلوكات وتوزيع صفحات الامتحان"), parent), page_(&page) {
  setObjectName(QStringLiteral("blocksManagerSheet"));
  // A sheet of its own height, the page cards scrolling inside it, so that it does not jump as
  // pages come and go.
  BottomSheet::setHeightShare(this, kSheetHeightShare);
  setTitleIcon(QStringLiteral("dashboard_customize"), [](const ThemeColors &c) { return c.primary; });
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("blocksManagerSummary"));
  setStyleRole(summary_, StyleRole::secondaryText);
  summary_->setWordWrap(true);
  body()->addWidget(summary_);
  connect(&page, &AiExamGeneratorPageState::examChanged, this, &BlocksManagerSheet::rebuild);
  rebuild();
}

void BlocksManagerSheet::rebuild() {
  if (!page_ || !page_->exam()) return;
  // The tapped button lives in the old content: it goes once its click has finished.
  if (content_) {
    content_->hide();
    content_->deleteLater();
  }
  const int pages = page_->totalPagesCount();
  summary_->setText(QStringLiteral(u"إجمالي الصفحات: ") + arabicCount(pages, arabic_nouns::page) +
                    QStringLiteral(u" • يمكنك نقل أي بلوك لأي صفحة بحرية تامة"));
  content_ = new QWidget(this);
  auto *column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(buildToolbar(content_, pages));
  for (int p = 1; p <= pages; ++p) column->addWidget(buildPageCard(content_, p));
  body()->insertWidget(1, content_);
}

QWidget *BlocksManagerSheet::buildToolbar(QWidget *parent, int pages) {
  auto *bar = new QWidget(parent);
  auto *row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  QPushButton *add = toolButton(QStringLiteral(u"إضافة صفحة (+)"), QStringLiteral("managerAddPage"), bar);
  connect(add, &QPushButton::clicked, this,
          [this] { changeLayout(*page_, [](EditableExamState &e) { e.addPage(); }); });
  row->addWidget(add);
  if (pages >= 2) {
    QPushButton *remove = toolButton(QStringLiteral(u"حذف صفحة (-)"), QStringLiteral("managerRemovePage"), bar);
    setStyleRole(remove, StyleRole::danger);
    connect(remove, &QPushButton::clicked, this,
            [this] { changeLayout(*page_, [](EditableExamState &e) { e.removePage(); }); });
    row->addWidget(remove);
  }
  row->addStretch(1);
  QPushButton *reset = toolButton(QStringLiteral(u"إعادة التوزيع الافتراضي"), QStringLiteral("managerResetPages"), bar);
  setStyleRole(reset, StyleRole::text);
  connect(reset, &QPushButton::clicked, this,
          [this] { changeLayout(*page_, [](EditableExamState &e) { e.resetBlockPages(); }); });
  row->addWidget(reset);
  return bar;
}

QWidget *BlocksManagerSheet::buildPageCard(QWidget *parent, int p) {
  auto *card = new CardFrame(parent);
  card->setObjectName(QStringLiteral("managerPage%1").arg(p));
  card->setFill([](const ThemeColors &c) { return c.background; });
  auto *column = new QVBoxLayout(card);
  column->setContentsMargins(12, 10, 12, 10);
  column->setSpacing(6);

  const QList<ExamBlockItem> blocks = page_->activeBlocks();
  const EditableExamState &exam = *page_->exam();
  QList<ExamBlockItem> onPage;
  for (const ExamBlockItem &item : blocks) {
    if (exam.getBlockPage(item.key, item.defaultPage) == p) onPage << item;
  }
  auto *head = new QHBoxLayout;
  StatusChip *chip =
      StatusChip::container(QStringLiteral(u"📄 الصفحة رقم ") + QString::number(p), &StatusColors::info, card, 14);
  head->addWidget(chip);
  auto *count = new QLabel(u'(' + arabicCount(onPage.size(), arabic_nouns::blockOrQuestion) + u')', card);
  count->setObjectName(QStringLiteral("managerPageCount"));
  setStyleRole(count, StyleRole::secondaryText);
  head->addWidget(count);
  head->addStretch(1);
  column->addLayout(head);

  if (onPage.isEmpty()) {
    auto *note = new QLabel(QStringLiteral(u"هذه الصفحة فارغة حالياً. يمكنك نقل أي سؤال إليها بحرية."), card);
    note->setObjectName(QStringLiteral("managerEmptyNote"));
    setStyleRole(note, StyleRole::secondaryText);
    column->addWidget(note);
  }
  for (const ExamBlockItem &item : onPage) {
    auto *row = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto *label = new QLabel(bidi::rightToLeftLine(item.label), card);
    setTextRole(label, TextRole::label);
    texts->addWidget(label);
    const QString summary = blockSummaryLine(exam.getAdjustmentForBlock(item.key));
    if (!summary.isEmpty()) {
      auto *line = new QLabel(summary, card);
      line->setObjectName(QStringLiteral("managerBlockSummary"));
      setStyleRole(line, StyleRole::secondaryText);
      texts->addWidget(line);
    }
    row->addLayout(texts, 1);
    const QString key = item.key;
    const qint64 defaultPage = item.defaultPage;
    if (p > 1) {
      auto *up = new QToolButton(card);
      up->setObjectName(QStringLiteral("managerUp_") + key);
      up->setText(QStringLiteral("▲"));
      up->setToolTip(QStringLiteral(u"انقل للصفحة السابقة (") + QString::number(p) + QStringLiteral(" -> ") +
                     QString::number(p - 1) + QStringLiteral(")"));
      connect(up, &QToolButton::clicked, this, [this, key, defaultPage] {
        changeLayout(*page_, [&](EditableExamState &e) { e.moveBlockToPrevPage(key, defaultPage); });
      });
      row->addWidget(up);
    }
    auto *down = new QToolButton(card);
    down->setObjectName(QStringLiteral("managerDown_") + key);
    down->setText(QStringLiteral("▼"));
    down->setToolTip(QStringLiteral(u"انقل للصفحة التالية (") + QString::number(p) + QStringLiteral(" -> ") +
                     QString::number(p + 1) + QStringLiteral(")"));
    connect(down, &QToolButton::clicked, this, [this, key, defaultPage] {
      changeLayout(*page_, [&](EditableExamState &e) { e.moveBlockToNextPage(key, defaultPage); });
    });
    row->addWidget(down);
    column->addLayout(row);
  }
  return card;
}

namespace exam_generator {
void openBlocksManagerModal(AiExamGeneratorPageState &page, QWidget *host, bool) {
  if (!page.exam()) return;
  ExamScrollSheet::open(host, new BlocksManagerSheet(page));
}
}  // namespace exam_generator

#include "moc_blocks_manager_sheet.cpp"
