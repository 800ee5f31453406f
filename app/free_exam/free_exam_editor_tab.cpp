#include "free_exam/free_exam_editor_tab.h"

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "free_exam/free_exam_block_card.h"
#include "free_exam/free_exam_builder_page.h"
#include "free_exam/free_exam_pdf_build.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/text_role.h"

namespace {
QList<FreeExamBlockCard *> cardsIn(QWidget *list) {
  return list->findChildren<FreeExamBlockCard *>(Qt::FindDirectChildrenOnly);
}
}  // namespace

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
  setAcceptDrops(true);
  connect(&page_, &FreeExamBuilderPage::projectChanged, this, [this] { rebuild(); });
  AppTheme::onSwitch(this, [this] { rebuild(); });  // the cards pick their colours when built
  rebuild();
}

QWidget *FreeExamEditorTab::headerCard() {
  const FreeExamProject &p = page_.project();
  const QColor accent = FreeExamColorThemeX::accent(p.colorTheme);
  auto *card = new QPushButton(list_);
  card->setObjectName(QStringLiteral("freeExamHeaderCard"));
  card->setProperty("role", "card");
  card->setCursor(Qt::PointingHandCursor);
  card->setMinimumHeight(72);
  auto *row = new QHBoxLayout(card);
  row->setContentsMargins(12, 8, 12, 8);
  auto *logo = new QLabel(card);
  logo->setFixedSize(44, 44);
  logo->setAlignment(Qt::AlignCenter);
  const std::optional<QImage> image =
      p.logoBase64 ? free_exam_pdf::decodeBase64Image(*p.logoBase64) : std::nullopt;
  if (image) {
    logo->setPixmap(QPixmap::fromImage(image->scaled(44, 44, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  } else {
    logo->setText(QStringLiteral(u"🏫"));
    logo->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px; font-size: 20px;")
                            .arg(styleSheetColor(withAlpha(accent, 0.14))));
  }
  row->addWidget(logo);
  auto *texts = new QVBoxLayout;
  auto *title = new QLabel(p.examTitle, card);
  setTextRole(title, TextRole::subtitle);
  auto *line = new QLabel(QStringList{p.gradeTitle, p.unitTitle, p.teacherName}.join(QStringLiteral(" • ")), card);
  line->setProperty("role", "secondaryText");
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
    QMetaObject::invokeMethod(target, [target] { if (target) runDetached(target->openHeaderAndStyleSheet()); },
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
  const auto add = [&](const char *name, const QString &text, std::function<QCoro::Task<>(FreeExamBuilderPage &)> run) {
    auto *b = new QPushButton(text, bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setCursor(Qt::PointingHandCursor);
    connect(b, &QPushButton::clicked, this, [target, run] { if (target) runDetached(run(*target)); });
    row->addWidget(b);
  };
  add("freeExamAddBlock", QStringLiteral(u"إضافة سؤال"), [](FreeExamBuilderPage &p) { return p.showAddBlockTypeSheet(); });
  add("freeExamAddPicture", QStringLiteral(u"سؤال بصورة"), [](FreeExamBuilderPage &p) { return p.addPictureQuestion(); });
  add("freeExamFromBank", QStringLiteral(u"من بنك الأسئلة"), [](FreeExamBuilderPage &p) { return p.showImportFromBankSheet(); });
  add("freeExamAi", QStringLiteral(u"توليد بالـ AI"), [](FreeExamBuilderPage &p) { return p.showAiQuestionHelperDialog(); });
  row->addStretch();
  scroll->setWidget(bar);
  return scroll;
}

void FreeExamEditorTab::rebuild() {
  clearLayout(listLayout_);
  listLayout_->addWidget(headerCard());
  const QList<FreeExamBlock> &blocks = page_.project().blocks;
  if (blocks.isEmpty()) {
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
    listLayout_->addWidget(empty);
  }
  int question = 0;
  for (int i = 0; i < blocks.size(); ++i) {
    const bool note = blocks[i].type == FreeQuestionType::sectionNote;
    const QString number = note ? QStringLiteral(u"قسم") : QStringLiteral("Q%1").arg(++question);
    listLayout_->addWidget(new FreeExamBlockCard(page_, i, number, list_));
  }
  listLayout_->addStretch();
}

int FreeExamEditorTab::dropIndexAt(int y, int draggedIndex) const {
  const QList<FreeExamBlockCard *> cards = cardsIn(list_);
  int slot = 0;
  for (FreeExamBlockCard *card : cards) {
    if (card->isHidden()) continue;
    const QPoint centre = card->mapTo(this, card->rect().center());
    if (y > centre.y()) ++slot;
  }
  // The slot counts the list with the dragged card; without it, slots after it move up one.
  return slot > draggedIndex ? slot - 1 : slot;
}

void FreeExamEditorTab::dragEnterEvent(QDragEnterEvent *event) {
  if (event->mimeData()->hasFormat(QString::fromLatin1(FreeExamBlockCard::dragMime))) event->acceptProposedAction();
}

void FreeExamEditorTab::dragMoveEvent(QDragMoveEvent *event) {
  if (event->mimeData()->hasFormat(QString::fromLatin1(FreeExamBlockCard::dragMime))) event->acceptProposedAction();
}

void FreeExamEditorTab::dropEvent(QDropEvent *event) {
  bool ok = false;
  const int from = event->mimeData()->data(QString::fromLatin1(FreeExamBlockCard::dragMime)).toInt(&ok);
  if (!ok) return;
  const int to = dropIndexAt(event->position().toPoint().y(), from);
  event->acceptProposedAction();
  if (to != from) page_.moveBlock(from, to);
}
