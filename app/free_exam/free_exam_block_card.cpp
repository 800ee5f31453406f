#include "free_exam/free_exam_block_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/keyboard_press.h"
#include "platform/core/arabic_count.h"
#include "free_exam/free_exam_builder_page.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/drag_reorder.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"

namespace {}  // namespace

QString FreeExamBlockCard::summaryOf(const FreeExamBlock &block) {
  QString line = arabicCount(block.items.size(), arabic_nouns::item);
  if (block.imageBase64) line += QStringLiteral(u" • مرفق صورة 📷");
  if (!block.wordBank.isEmpty())
    line += QStringLiteral(u" • ") + arabicCount(block.wordBank.size(), arabic_nouns::helpingWord);
  return line;
}

FreeExamBlockCard::Shown FreeExamBlockCard::shownOf(const FreeExamBlock &block) {
  return {block.type, block.marks, block.title, summaryOf(block)};
}

void FreeExamBlockCard::setPlace(int index, const QString &numberText) {
  index_ = index;
  setObjectName(QStringLiteral("freeExamBlockCard_%1").arg(index));
  badge_->setText(QStringLiteral(u"⠿ ") + numberText);
}

FreeExamBlockCard::FreeExamBlockCard(FreeExamBuilderPage &page, int index, const QString &numberText, QWidget *parent)
    : CardFrame(parent), page_(page), index_(index) {
  const FreeExamBlock &block = page.project().blocks[index];
  shown_ = shownOf(block);
  keyboard_press::pressableByKeyboard(this, [this] { openEditor(); });
  const QColor accent = FreeQuestionTypeX::color(block.type);
  setObjectName(QStringLiteral("freeExamBlockCard_%1").arg(index));
  setStyleRole(this, StyleRole::card);
  setCursor(Qt::PointingHandCursor);
  setBorder(fixed(accent, 0.45));

  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(10, 8, 10, 8);
  StatusChip *badge = StatusChip::filledAccent(QStringLiteral(u"⠿ ") + numberText, accent, this, 14);
  badge->setObjectName(QStringLiteral("blockNumber"));
  badge->setToolTip(QStringLiteral(u"اسحب لتغيير الترتيب"));
  drag_reorder::makeHandle(badge, this, [this] { return index_; });
  badge_ = badge;
  row->addWidget(badge);

  auto *texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto *top = new QHBoxLayout;
  QLabel *type =
      textLabel(FreeQuestionTypeX::glyph(block.type) + QLatin1Char(' ') + FreeQuestionTypeX::label(block.type),
                TextRole::label, this);
  type->setObjectName(QStringLiteral("blockType"));
  setLabelColor(type, fixed(accent));
  top->addWidget(type);
  if (block.type != FreeQuestionType::sectionNote) {
    auto *marks = new StatusChip(arabicCount(block.marks, arabic_nouns::mark), accent, this);
    marks->setObjectName(QStringLiteral("blockMarks"));
    top->addWidget(marks);
  }
  top->addStretch();
  texts->addLayout(top);
  auto *title = new QLabel(block.title, this);
  title->setObjectName(QStringLiteral("blockTitle"));
  title->setLayoutDirection(Qt::LeftToRight);
  title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  title->setTextFormat(Qt::PlainText);
  texts->addWidget(title);
  auto *summary = new QLabel(shown_.summary, this);
  summary->setObjectName(QStringLiteral("blockSummary"));
  setStyleRole(summary, StyleRole::secondaryText);
  texts->addWidget(summary);
  row->addLayout(texts, 1);

  const auto action = [&](const char *name, const QString &tip, const QString &glyph) {
    auto *b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setText(glyph);
    b->setAutoRaise(true);
    row->addWidget(b);
    return b;
  };
  QToolButton *duplicate = action("blockDuplicate", QStringLiteral(u"تكرار"), QStringLiteral(u"⧉"));
  QToolButton *remove = action("blockDelete", QStringLiteral(u"حذف"), QStringLiteral(u"🗑"));
  setStyleRole(remove, StyleRole::dangerText);
  // The card's place is read at the click: a kept card may have moved since it was made.
  QPointer<FreeExamBuilderPage> target(&page);
  connect(duplicate, &QToolButton::clicked, this, [this, target] {
    const int at = index_;
    if (target)
      QMetaObject::invokeMethod(
          target,
          [target, at] {
            if (target) target->duplicateBlock(at);
          },
          Qt::QueuedConnection);
  });
  connect(remove, &QToolButton::clicked, this, [this, target] {
    const int at = index_;
    if (target)
      QMetaObject::invokeMethod(
          target,
          [target, at] {
            if (target) target->deleteBlock(at);
          },
          Qt::QueuedConnection);
  });
}

void FreeExamBlockCard::mouseReleaseEvent(QMouseEvent *event) {
  QFrame::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) openEditor();
}

void FreeExamBlockCard::openEditor() {
  const int index = index_;
  QPointer<FreeExamBuilderPage> target(&page_);
  // The list is rebuilt after an edit; the card must not be on the stack when that happens.
  QMetaObject::invokeMethod(
      &page_,
      [target, index] {
        if (target) runDetached(target->openEditBlockSheet(index));
      },
      Qt::QueuedConnection);
}

#include "moc_free_exam_block_card.cpp"
