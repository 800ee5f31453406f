#include "free_exam/free_exam_block_sheets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "free_exam/free_exam_header_sheet.h"
#include "free_exam/free_exam_pdf_build.h"
#include "free_exam/free_exam_sheet_frame.h"
#include "free_exam/free_exam_slider_value.h"
#include "platform/core/arabic_count.h"
#include "platform/core/detached_task.h"
#include "platform/ui/labelled_field.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/clear_layout.h"
#include "platform/core/typed_number.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"

namespace {

// A block's marks as the teacher types them: a whole number, up to the bound a stored block's
// marks are read with. Anything else is no mark and saves as 0.
constexpr NumberRule kBlockMarksRule{.most = 1'000'000'000, .wholeOnly = true};

// "6 أسطر": the ruled lines a block asks of the student.

using Type = FreeQuestionType;

bool oneOf(Type t, std::initializer_list<Type> types) {
  return std::find(types.begin(), types.end(), t) != types.end();
}

QString bodyLabel(Type t) {
  switch (t) {
    case Type::boxFill:
      return QStringLiteral(u"النص بالفراغات (1)... (2)...");
    case Type::comprehension:
      return QStringLiteral(u"نص قطعة الفهم (Passage)");
    case Type::imagePrompt:
      return QStringLiteral(u"تعليمة السؤال على الصورة");
    case Type::writing:
      return QStringLiteral(u"عنوان البراجراف / الإيميل");
    case Type::sectionNote:
      return QStringLiteral(u"النص / الحوار");
    default:
      return {};
  }
}

// The caption of a text the type does not ask for but the block holds (a converted block, say):
// it is shown all the same, since it prints.
QString heldBodyLabel() { return QStringLiteral(u"النص المطبوع مع السؤال"); }

QPlainTextEdit *multiLine(const QString &text, int lines, QWidget *parent) {
  auto *edit = new QPlainTextEdit(text, parent);
  edit->setLayoutDirection(Qt::LeftToRight);
  edit->setFixedHeight(edit->fontMetrics().lineSpacing() * lines + 14);
  return edit;
}

// The items section: rebuilt whenever an item is added or removed or a chip changes.
struct ItemsEditor {
  std::shared_ptr<FreeExamBlock> block;
  QWidget *box;
  QVBoxLayout *layout;
  QLabel *heading;

  void rebuild() {
    clearLayout(layout);
    heading->setText(QStringLiteral(u"الفقرات الفرعية (%1)").arg(block->items.size()));
    for (int i = 0; i < block->items.size(); ++i) layout->addWidget(card(i));
  }

  QWidget *card(int index) {
    const Type type = block->type;
    const QColor accent = FreeQuestionTypeX::color(type);
    auto *card = new QFrame(box);
    card->setObjectName(QStringLiteral("itemCard_%1").arg(index));
    setStyleRole(card, StyleRole::card);
    auto *column = new QVBoxLayout(card);
    auto *top = new QHBoxLayout;
    StatusChip *badge = StatusChip::filledAccent(QString::number(index + 1), accent, card, 14);
    badge->setAlignment(Qt::AlignCenter);
    auto *prompt = new QLineEdit(block->items[index].prompt, card);
    prompt->setObjectName(QStringLiteral("itemPrompt"));
    prompt->setLayoutDirection(Qt::LeftToRight);
    auto *promptColumn = new QVBoxLayout;
    fieldLabel(QStringLiteral(u"نص النقطة"), prompt, promptColumn);
    promptColumn->addWidget(prompt);
    auto state = block;
    QObject::connect(prompt, &QLineEdit::textChanged, card,
                     [state, index](const QString &t) { state->items[index].prompt = t; });
    auto *remove = new QToolButton(card);
    remove->setObjectName(QStringLiteral("itemRemove"));
    remove->setText(QStringLiteral(u"🗑"));
    setStyleRole(remove, StyleRole::dangerText);
    ItemsEditor self = *this;
    QObject::connect(remove, &QToolButton::clicked, box, [self, index]() mutable {
      self.block->items.removeAt(index);
      QMetaObject::invokeMethod(
          self.box, [self]() mutable { self.rebuild(); }, Qt::QueuedConnection);
    });
    top->addWidget(badge);
    top->addLayout(promptColumn, 1);
    top->addWidget(remove);
    column->addLayout(top);

    FreeExamSubItem &item = block->items[index];
    if (type == Type::mcq || !item.options.isEmpty()) {
      // Two options to a row, each sharing the card's width: four side by side do not fit the
      // sheet, and a field cut off at the edge hides what it holds.
      auto *options = new QGridLayout;
      for (int k = 0; k < item.options.size(); ++k) {
        auto *option = new QLineEdit(item.options[k], card);
        option->setObjectName(QStringLiteral("itemOption_%1").arg(k));
        option->setLayoutDirection(Qt::LeftToRight);
        auto *optionColumn = new QVBoxLayout;
        fieldLabel(QStringLiteral(u"خيار ") + QChar(char16_t(u'a' + k % 4)), option, optionColumn);
        optionColumn->addWidget(option);
        option->setMinimumWidth(80);
        QObject::connect(option, &QLineEdit::textChanged, card,
                         [state, index, k](const QString &t) { state->items[index].options[k] = t; });
        options->addLayout(optionColumn, k / 2, k % 2);
      }
      column->addLayout(options);
    }
    const bool trueOrFalse = item.correctAnswer.isEmpty() ||
                             item.correctAnswer.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                             item.correctAnswer.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
    if (type == Type::trueFalse && trueOrFalse) {
      auto *row = new QHBoxLayout;
      row->addWidget(new QLabel(QStringLiteral(u"الإجابة الصحيحة: "), card));
      auto *chips = new ChoiceChips({QStringLiteral("True"), QStringLiteral("False")}, ChoiceChips::Mode::single, card);
      chips->setObjectName(QStringLiteral("itemTrueFalse"));
      const QString answer = item.correctAnswer;
      if (answer.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) chips->setSelected({0});
      if (answer.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) chips->setSelected({1});
      QObject::connect(chips, &ChoiceChips::selectionChanged, card, [state, index](const QList<int> &s) {
        if (!s.isEmpty())
          state->items[index].correctAnswer = s.first() == 0 ? QStringLiteral("True") : QStringLiteral("False");
      });
      row->addWidget(chips);
      row->addStretch();
      column->addLayout(row);
    } else {
      auto *answer = new QLineEdit(item.correctAnswer, card);
      answer->setObjectName(QStringLiteral("itemAnswer"));
      answer->setLayoutDirection(Qt::LeftToRight);
      fieldLabel(QStringLiteral(u"الإجابة النموذجية (لنموذج الإجابة)"), answer, column);
      QObject::connect(answer, &QLineEdit::textChanged, card,
                       [state, index](const QString &t) { state->items[index].correctAnswer = t; });
      column->addWidget(answer);
    }
    return card;
  }
};

}  // namespace

namespace free_exam_block_sheets {

QStringList splitWordBank(const QString &text) {
  static const QRegularExpression separators(QStringLiteral(u"[,،\\n\\r]+"));
  QStringList out;
  for (const QString &piece : text.split(separators)) {
    const QString word = piece.trimmed();
    if (!word.isEmpty()) out << word;
  }
  return out;
}

QStringList splitLines(const QString &text) {
  QStringList out;
  for (const QString &line : text.split(QLatin1Char('\n'))) {
    const QString entry = line.trimmed();
    if (!entry.isEmpty()) out << entry;
  }
  return out;
}

qint64 parseMarks(const QString &text) {
  return static_cast<qint64>(typed_number::read(QString(), text, kBlockMarksRule).value.value_or(0));
}

FreeExamSubItem newItemFor(FreeQuestionType type) {
  FreeExamSubItem item;
  item.prompt = QStringLiteral("New question item...");
  if (type == FreeQuestionType::mcq)
    item.options = {QStringLiteral("opt A"), QStringLiteral("opt B"), QStringLiteral("opt C"), QStringLiteral("opt D")};
  if (type == FreeQuestionType::trueFalse) item.correctAnswer = QStringLiteral("True");
  return item;
}

QCoro::Task<std::optional<FreeQuestionType>> chooseType(QWidget *host) {
  auto *content = new QWidget;
  content->setObjectName(QStringLiteral("freeExamTypeChooser"));
  content->setLayoutDirection(Qt::RightToLeft);
  auto *layout = new QVBoxLayout(content);
  auto *title = new QLabel(QStringLiteral(u"اختر نوع السؤال أو البلوك لإضافته"), content);
  setTextRole(title, TextRole::subtitle);
  layout->addWidget(title);
  auto *grid = new QGridLayout;
  const QList<FreeQuestionType> &types = FreeQuestionTypeX::all();
  for (int i = 0; i < types.size(); ++i) {
    const FreeQuestionType type = types[i];
    const QColor accent = FreeQuestionTypeX::color(type);
    auto *tile =
        new QPushButton(FreeQuestionTypeX::glyph(type) + QLatin1Char(' ') + FreeQuestionTypeX::label(type), content);
    tile->setObjectName(QStringLiteral("typeTile_") + FreeQuestionTypeX::name(type));
    tile->setMinimumHeight(48);
    applyAccentLook(tile, accent, AccentLook::tinted, {}, 12);
    QObject::connect(tile, &QPushButton::clicked, content, [content, type] { BottomSheet::finish(content, type); });
    grid->addWidget(tile, i / 2, i % 2);
  }
  layout->addLayout(grid);
  co_return co_await BottomSheet::show<FreeQuestionType>(host, content);
}

namespace {
QWidget *buildEditSheet(QWidget *host, const FreeExamBlock &original, const ImagePicker &pickImage) {
  auto block = std::make_shared<FreeExamBlock>(original.copy());
  const Type type = block->type;
  FreeExamSheetFrame frame =
      makeFreeExamSheetFrame(host, QStringLiteral(u"✎"), QStringLiteral(u"تحرير: ") + FreeQuestionTypeX::label(type),
                             QStringLiteral(u"✓ حفظ"), 0.86);
  QWidget *content = frame.content;
  content->setObjectName(QStringLiteral("freeExamBlockEditSheet"));
  QVBoxLayout *body = frame.body;
  QWidget *inner = body->parentWidget();

  auto *titleRow = new QHBoxLayout;
  auto *title = new QLineEdit(block->title, inner);
  title->setObjectName(QStringLiteral("blockTitleField"));
  title->setPlaceholderText(QStringLiteral(u"عنوان السؤال (English)"));
  title->setLayoutDirection(Qt::LeftToRight);
  titleRow->addWidget(title, 3);
  QLineEdit *marks = nullptr;
  if (type != Type::sectionNote) {
    marks = new QLineEdit(QString::number(block->marks), inner);
    marks->setObjectName(QStringLiteral("blockMarksField"));
    marks->setPlaceholderText(QStringLiteral(u"الدرجة"));
    marks->setToolTip(QStringLiteral(u"الدرجة"));
    marks->setInputMethodHints(Qt::ImhDigitsOnly);
    marks->setMinimumWidth(64);
    titleRow->addWidget(marks, 1, Qt::AlignTop);
  }
  body->addWidget(captionLabel(QStringLiteral(u"عنوان السؤال (English) والدرجة"), inner, true));
  body->addLayout(titleRow);
  auto *instruction = new QLineEdit(block->instructionAr, inner);
  instruction->setObjectName(QStringLiteral("blockInstructionField"));
  fieldLabel(QStringLiteral(u"تعليمة عربية اختيارية أسفل العنوان"), instruction, body);
  body->addWidget(instruction);

  // The picture box.
  auto *imageBox = new CardFrame(inner, 10);
  imageBox->setObjectName(QStringLiteral("blockImageBox"));
  imageBox->setFill([](const ThemeColors &c) { return withAlpha(c.warning, 0.12); });
  imageBox->setBorder({});
  auto *imageLayout = new QVBoxLayout(imageBox);
  auto *imageButtons = new QHBoxLayout;
  imageButtons->addWidget(new QLabel(QStringLiteral(u"صورة مرفقة مع السؤال (اختياري)"), imageBox), 1);
  auto *gallery = new QPushButton(QStringLiteral(u"🖼 المعرض"), imageBox);
  gallery->setObjectName(QStringLiteral("blockImageGallery"));
  auto *camera = new QPushButton(QStringLiteral(u"📷 كاميرا"), imageBox);
  imageButtons->addWidget(gallery);
  imageButtons->addWidget(camera);
  imageLayout->addLayout(imageButtons);
  auto *picture = new QLabel(imageBox);
  picture->setObjectName(QStringLiteral("blockImagePreview"));
  picture->setAlignment(Qt::AlignCenter);
  auto *removePicture = new QToolButton(imageBox);
  removePicture->setObjectName(QStringLiteral("blockImageRemove"));
  removePicture->setText(QStringLiteral(u"🗑"));
  imageLayout->addWidget(removePicture, 0, Qt::AlignLeft);
  imageLayout->addWidget(picture);
  const auto showPicture = [block, picture, removePicture] {
    const bool has = block->imageBase64 && !block->imageBase64->isEmpty();
    const std::optional<QImage> image = has ? free_exam_pdf::decodeBase64Image(*block->imageBase64) : std::nullopt;
    picture->setVisible(has);
    removePicture->setVisible(has);
    // A stored picture that does not decode (an imported file, say) shows a note, not a crash.
    if (image)
      picture->setPixmap(QPixmap::fromImage(image->scaledToHeight(110, Qt::SmoothTransformation)));
    else
      picture->setText(has ? QStringLiteral(u"تعذر عرض الصورة المحفوظة") : QString());
  };
  showPicture();
  QPointer<QWidget> alive(content);
  const auto pick = [block, pickImage, showPicture, alive] {
    runDetached(free_exam_header_sheet::pickInto(
        pickImage,
        [block, showPicture](const QString &picked) {
          block->imageBase64 = picked;
          showPicture();
        },
        alive));
  };
  QObject::connect(gallery, &QPushButton::clicked, content, pick);
  QObject::connect(camera, &QPushButton::clicked, content, pick);
  QObject::connect(removePicture, &QToolButton::clicked, content, [block, showPicture] {
    block->imageBase64.reset();
    showPicture();
  });
  body->addWidget(imageBox);

  QLineEdit *wordBank = nullptr;
  if (oneOf(type, {Type::boxFill, Type::writing}) || !block->wordBank.isEmpty()) {
    wordBank = new QLineEdit(block->wordBank.join(QStringLiteral(", ")), inner);
    wordBank->setObjectName(QStringLiteral("blockWordBankField"));
    wordBank->setLayoutDirection(Qt::LeftToRight);
    body->addWidget(captionLabel(type == Type::writing ? QStringLiteral(u"كلمات إرشادية للموضوع (افصل بفاصلة ,)")
                                                       : QStringLiteral(u"كلمات الصندوق (افصل بفاصلة ,)"),
                                 inner, true));
    body->addWidget(wordBank);
  }
  QPlainTextEdit *bodyText = nullptr;
  if (!bodyLabel(type).isEmpty() || !block->bodyText.trimmed().isEmpty()) {
    body->addWidget(captionLabel(bodyLabel(type).isEmpty() ? heldBodyLabel() : bodyLabel(type), inner, true));
    bodyText = multiLine(block->bodyText, type == Type::comprehension ? 6 : 3, inner);
    bodyText->setObjectName(QStringLiteral("blockBodyField"));
    body->addWidget(bodyText);
  }
  if (oneOf(type, {Type::writing, Type::imagePrompt})) {
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral(u"عدد السطور المسطرة للطالب:"), inner));
    auto *slider = new QSlider(Qt::Horizontal, inner);
    slider->setObjectName(QStringLiteral("blockLinesSlider"));
    slider->setRange(0, 6);  // 0, 2, 4 ... 12
    slider->setValue(static_cast<int>(std::clamp<qint64>(block->writingLines, 0, 12) / 2));
    auto *count = new QLabel(QString::number(block->writingLines), inner);
    count->setObjectName(QStringLiteral("blockLinesCount"));
    // Until the slider moves, it names the block's own number of lines (3 stays 3).
    free_exam_slider_value::show(slider, [slider, block](int place) {
      return arabicCount(place == slider->value() ? block->writingLines : place * 2, arabic_nouns::ruledLine);
    });
    QObject::connect(slider, &QSlider::sliderMoved, content, [block, count](int v) {
      block->writingLines = v * 2;
      count->setText(QString::number(block->writingLines));
    });
    QObject::connect(slider, &QSlider::actionTriggered, content, [slider, block, count](int) {
      block->writingLines = slider->sliderPosition() * 2;
      count->setText(QString::number(block->writingLines));
    });
    row->addWidget(slider, 1);
    row->addWidget(count);
    body->addLayout(row);
  }
  QPlainTextEdit *matching = nullptr;
  if (type == Type::matching || !block->matchRightItems.isEmpty()) {
    body->addWidget(captionLabel(QStringLiteral(u"عناصر العمود (B) المبعثرة (كل عنصر في سطر)"), inner, true));
    matching = multiLine(block->matchRightItems.join(QLatin1Char('\n')), 5, inner);
    matching->setObjectName(QStringLiteral("blockMatchingField"));
    body->addWidget(matching);
  }
  if (!oneOf(type, {Type::writing, Type::sectionNote})) {
    auto *itemsBox = new QWidget(inner);
    itemsBox->setObjectName(QStringLiteral("blockItems"));
    auto *itemsLayout = new QVBoxLayout(itemsBox);
    itemsLayout->setContentsMargins(0, 0, 0, 0);
    auto *headingRow = new QHBoxLayout;
    auto *heading = new QLabel(inner);
    heading->setObjectName(QStringLiteral("blockItemsHeading"));
    setTextRole(heading, TextRole::label);
    auto *addItem = new QPushButton(QStringLiteral(u"+ إضافة نقطة"), inner);
    addItem->setObjectName(QStringLiteral("blockAddItem"));
    headingRow->addWidget(heading, 1);
    headingRow->addWidget(addItem);
    body->addLayout(headingRow);
    body->addWidget(itemsBox);
    ItemsEditor items{block, itemsBox, itemsLayout, heading};
    items.rebuild();
    QObject::connect(addItem, &QPushButton::clicked, itemsBox, [items, type]() mutable {
      items.block->items.append(newItemFor(type));
      items.rebuild();
    });
  }
  body->addWidget(
      captionLabel(QStringLiteral(u"نموذج الإجابة الإضافي / فقرة الحل (يظهر في نموذج الإجابة)"), inner, true));
  auto *note = multiLine(block->modelAnswerNote, 3, inner);
  note->setObjectName(QStringLiteral("blockNoteField"));
  body->addWidget(note);
  body->addStretch();

  QObject::connect(frame.action, &QPushButton::clicked, content,
                   [content, block, title, marks, instruction, wordBank, bodyText, matching, note] {
                     FreeExamBlock saved = *block;
                     saved.title = title->text().trimmed();
                     if (saved.title.isEmpty()) saved.title = FreeQuestionTypeX::defaultTitle(saved.type);
                     saved.instructionAr = instruction->text().trimmed();
                     if (marks) saved.marks = parseMarks(marks->text());
                     if (wordBank) saved.wordBank = splitWordBank(wordBank->text());
                     if (bodyText) saved.bodyText = bodyText->toPlainText();
                     saved.modelAnswerNote = note->toPlainText().trimmed();
                     if (matching) saved.matchRightItems = splitLines(matching->toPlainText());
                     BottomSheet::finish(content, saved);
                   });
  return content;
}
}  // namespace

QCoro::Task<std::optional<FreeExamBlock>> edit(QWidget *host, const FreeExamBlock &original, ImagePicker pickImage) {
  QWidget *content = buildEditSheet(host, original, std::move(pickImage));
  co_return co_await BottomSheet::show<FreeExamBlock>(host, content);
}

}  // namespace free_exam_block_sheets
