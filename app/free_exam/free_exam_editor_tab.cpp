#include "free_exam/free_exam_editor_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "free_exam/free_exam_block_card.h"
#include "free_exam/free_exam_builder_page.h"
#include "free_exam/free_exam_pdf_build.h"
#include "platform/core/detached_task.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/drag_reorder.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"

FreeExamEditorTab::FreeExamEditorTab(FreeExamBuilderPage &page, QWidget *parent) : QWidget(parent), page_(page) {
  setObjectName(QStringLiteral("freeExamEditorTab"));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 8);
  auto *scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  list_ = new QWidget(scroll);
  list_->setObjectName(QStringLiteral("freeExamBlockList"));
  listLayout_ = new QVBoxLayout(list_);
  listLayout_->setSpacing(8);
  scroll->setWidget(list_);
  layout->addWidget(scroll, 1);
  layout->addWidget(actionBar());
  // A card dragged by its number badge goes where it is dropped.
  drag_reorder::acceptDrops(
      list_,
      [this] {
        QList<QWidget *> rows;
        for (FreeExamBlockCard *card : cards_) rows << card;
        return rows;
      },
      [this](int from, int to) { page_.moveBlock(from, to); });
  connect(&page_, &FreeExamBuilderPage::projectChanged, this, [this] { update(); });
  AppTheme::onSwitch(this, [this] { rebuild(); });  // the cards pick their colours when built
  rebuild();
}

QWidget *FreeExamEditorTab::headerCard() {
  const FreeExamProject &p = page_.project();
  const QColor accent = FreeExamColorThemeX::accent(p.colorTheme);
  auto *card = new QPushButton(list_);
  card->setObjectName(QStringLiteral("freeExamHeaderCard"));
  setStyleRole(card, StyleRole::card);
  card->setCursor(Qt::PointingHandCursor);
  card->setMinimumHeight(72);
  auto *row = new QHBoxLayout(card);
  row->setContentsMargins(12, 8, 12, 8);
  const std::optional<QImage> image = p.logoBase64 ? free_exam_pdf::decodeBase64Image(*p.logoBase64) : std::nullopt;
  QLabel *logo = nullptr;
  if (image) {
    logo = new QLabel(card);
    logo->setFixedSize(44, 44);
    logo->setAlignment(Qt::AlignCenter);
    logo->setPixmap(QPixmap::fromImage(image->scaled(44, 44, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  } else {
    // Without the school's logo, a school mark on the exam's accent.
    auto *mark = new IconBadge(44, card);
    mark->setCornerRadius(10);
    mark->setAccent(accent, IconBadge::Fill::tinted, 0.14);
    mark->setMark(QStringLiteral(u"🏫"), 20);
    logo = mark;
  }
  row->addWidget(logo);
  auto *texts = new QVBoxLayout;
  auto *title = new QLabel(p.examTitle, card);
  setTextRole(title, TextRole::subtitle);
  auto *line = new QLabel(QStringList{p.gradeTitle, p.unitTitle, p.teacherName}.join(QStringLiteral(" • ")), card);
  setStyleRole(line, StyleRole::secondaryText);
  texts->addWidget(title);
  texts->addWidget(line);
  row->addLayout(texts, 1);
  // Filled with the exam's own colour: its deep accents read on a light card but not on a dark one.
  auto *tag = new StatusChip(QStringLiteral(u"تعديل الهيدر والخط ✏️"), accent, card, 13);
  tag->setObjectName(QStringLiteral("freeExamHeaderTag"));
  tag->setFilled([](const ThemeColors &c) { return c.onBrand; });
  row->addWidget(tag, 0, Qt::AlignVCenter);
  QPointer<FreeExamBuilderPage> target(&page_);
  connect(card, &QPushButton::clicked, this, [target] {
    QMetaObject::invokeMethod(
        target,
        [target] {
          if (target) runDetached(target->openHeaderAndStyleSheet());
        },
        Qt::QueuedConnection);
  });
  return card;
}

QWidget *FreeExamEditorTab::actionBar() {
  auto *scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFixedHeight(56);
  auto *bar = new QWidget(scroll);
  auto *row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 4, 0, 4);
  QPointer<FreeExamBuilderPage> target(&page_);
  const auto add = [&](const char *name, const QString &text,
                       const std::function<QCoro::Task<>(FreeExamBuilderPage &)> &run) {
    auto *b = new QPushButton(text, bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setCursor(Qt::PointingHandCursor);
    connect(b, &QPushButton::clicked, this, [target, run] {
      if (target) runDetached(run(*target));
    });
    row->addWidget(b);
  };
  add("freeExamAddBlock", QStringLiteral(u"إضافة سؤال"),
      [](FreeExamBuilderPage &p) { return p.showAddBlockTypeSheet(); });
  add("freeExamAddPicture", QStringLiteral(u"سؤال بصورة"),
      [](FreeExamBuilderPage &p) { return p.addPictureQuestion(); });
  add("freeExamFromBank", QStringLiteral(u"من بنك الأسئلة"),
      [](FreeExamBuilderPage &p) { return p.showImportFromBankSheet(); });
  add("freeExamAi", QStringLiteral(u"توليد بالـ AI"),
      [](FreeExamBuilderPage &p) { return p.showAiQuestionHelperDialog(); });
  row->addStretch();
  scroll->setWidget(bar);
  return scroll;
}

namespace {
// Out of the list at once, deleted later: the card asking for the change may be on the stack.
void retire(QWidget *widget) {
  widget->hide();
  widget->setParent(nullptr);
  widget->deleteLater();
}
}  // namespace

FreeExamEditorTab::HeaderShown FreeExamEditorTab::headerShownOf(const FreeExamBuilderPage &page) {
  const FreeExamProject &p = page.project();
  return {p.examTitle, p.gradeTitle, p.unitTitle, p.teacherName, p.logoBase64, p.colorTheme};
}

QString FreeExamEditorTab::numberText(FreeQuestionType type, int questionNumber) {
  return type == FreeQuestionType::sectionNote ? QStringLiteral(u"قسم") : QStringLiteral("Q%1").arg(questionNumber);
}

void FreeExamEditorTab::rebuild() {
  clearLayout(listLayout_);
  headerCard_ = nullptr;
  headerShown_.reset();
  emptyPage_ = nullptr;
  cards_.clear();
  auto *empty = new QWidget(list_);
  empty->setObjectName(QStringLiteral("freeExamEmptyPage"));
  auto *column = new QVBoxLayout(empty);
  for (const QString &text : {QStringLiteral(u"📄"), QStringLiteral(u"ورقة الاختبار فارغة حالياً"),
                              QStringLiteral(u"ابدأ بإضافة سؤال جديد أو استيراد أسئلة من بنك المناهج أو توليدها "
                                             u"بالذكاء الاصطناعي من الشريط بالأسفل.")}) {
    auto *label = new QLabel(text, empty);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    column->addWidget(label);
  }
  emptyPage_ = empty;
  listLayout_->addWidget(empty);  // the header card goes before it
  listLayout_->addStretch();
  update();
}

void FreeExamEditorTab::update() {
  const HeaderShown header = headerShownOf(page_);
  if (!headerCard_ || headerShown_ != header) {
    if (headerCard_) retire(headerCard_);
    headerCard_ = headerCard();
    headerShown_ = header;
    listLayout_->insertWidget(0, headerCard_);
  }
  emptyPage_->setVisible(page_.project().blocks.isEmpty());
  updateCards();
}

// The cards of the common start and end of the old and new lists stay; only the stretch
// between them is made anew. Insert, delete, duplicate and edit touch one card, a move the
// cards between its two places; each step is linear in the list.
void FreeExamEditorTab::updateCards() {
  const QList<FreeExamBlock> &blocks = page_.project().blocks;
  const qsizetype oldCount = cards_.size();
  const qsizetype newCount = blocks.size();
  QList<FreeExamBlockCard::Shown> shown;
  shown.reserve(newCount);
  for (const FreeExamBlock &block : blocks) shown.append(FreeExamBlockCard::shownOf(block));
  qsizetype prefix = 0;
  while (prefix < oldCount && prefix < newCount && cards_.at(prefix)->shown() == shown.at(prefix)) ++prefix;
  qsizetype suffix = 0;
  while (suffix < oldCount - prefix && suffix < newCount - prefix &&
         cards_.at(oldCount - 1 - suffix)->shown() == shown.at(newCount - 1 - suffix))
    ++suffix;

  for (qsizetype i = prefix; i < oldCount - suffix; ++i) retire(cards_.at(i));
  QList<FreeExamBlockCard *> next;
  next.reserve(newCount);
  next.append(cards_.mid(0, prefix));
  // The header card and the empty page come before the cards in the layout.
  const int firstCardSlot = 2;
  int question = 0;
  for (qsizetype i = 0; i < prefix; ++i)
    if (blocks.at(i).type != FreeQuestionType::sectionNote) ++question;
  for (qsizetype i = prefix; i < newCount - suffix; ++i) {
    if (blocks.at(i).type != FreeQuestionType::sectionNote) ++question;
    auto *card = new FreeExamBlockCard(page_, static_cast<int>(i), numberText(blocks.at(i).type, question), list_);
    ++cardsMade_;
    listLayout_->insertWidget(firstCardSlot + static_cast<int>(i), card);
    next.append(card);
  }
  next.append(cards_.mid(oldCount - suffix));
  cards_ = std::move(next);
  // Kept cards after the change take their new places and numbers.
  for (qsizetype i = newCount - suffix; i < newCount; ++i) {
    if (blocks.at(i).type != FreeQuestionType::sectionNote) ++question;
    cards_.at(i)->setPlace(static_cast<int>(i), numberText(blocks.at(i).type, question));
  }
}
