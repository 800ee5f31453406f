/*
 * Builds the inline card that edits the header and footer items directly on the page state, with
 * no save step. row, chip and optionalField create the controls and file them by item in maps, and
 * their handlers send each edit to editHeaderText or setHeaderItemShown. In the other direction,
 * sync() copies the page's texts and switches into the filed controls, once at the end of the
 * constructor and again on every examChanged. The advanced button opens the full header sheet on
 * the same page.
 */
#include "exam_generator/header_metadata_editor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/controllable_header_row.h"
#include "exam_generator/editor_decor.h"
#include "exam_generator/header_items.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"

namespace exam_generator {

namespace {

// Holds a row's fixed texts as pointers to UTF-16 literals, which live as long as the program;
// row() turns them into QStrings.
struct InlineRowText {
  HeaderItem item;
  const char16_t *label;
  const char16_t *hint;
};

const InlineRowText kGradeRow{HeaderItem::grade, u"الصف (Grade:)", u"e.g. 6th Primary (English 6)"};
const InlineRowText kUnitRow{HeaderItem::unit, u"الوحدة (Unit:)", u"e.g. Unit 1: Resources Around Us"};
const InlineRowText kTermRow{HeaderItem::term, u"الترم (Term:)", u"First Term 2026/2027"};
const InlineRowText kMarksRow{HeaderItem::marks, u"الدرجة (Marks:)", u"30"};
const InlineRowText kTeacherRow{HeaderItem::teacher, u"المعلم (Teacher:)",
                                u"Mr. / Mrs. ... (Appears in Header & Left Footer)"};
const InlineRowText kPhoneRow{HeaderItem::phone, u"الهاتف يمين الفوتر", u"0100-000-0000"};

// Gives the stem of the widgets' object names, such as "phoneRow" or "schoolChip", so changing a
// string renames the widget for anything that finds it by name. There is no default case, so a
// compiler that checks enum switches can point out an item added later; the return after the
// switch serves only a value outside the enum.
QString objectNameOf(HeaderItem item) {
  switch (item) {
    case HeaderItem::grade:
      return QStringLiteral("grade");
    case HeaderItem::unit:
      return QStringLiteral("unit");
    case HeaderItem::term:
      return QStringLiteral("term");
    case HeaderItem::marks:
      return QStringLiteral("marks");
    case HeaderItem::teacher:
      return QStringLiteral("teacher");
    case HeaderItem::teacherInFooter:
      return QStringLiteral("teacherInFooter");
    case HeaderItem::phone:
      return QStringLiteral("phone");
    case HeaderItem::school:
      return QStringLiteral("school");
    case HeaderItem::footerMessage:
      return QStringLiteral("footerMessage");
  }
  return {};
}

class HeaderMetadataEditor : public QFrame {
 public:
  HeaderMetadataEditor(AiExamGeneratorPageState &page, QWidget *parent) : QFrame(parent), page_(&page) {
    setObjectName(QStringLiteral("headerMetadataEditor"));
    setStyleRole(this, StyleRole::card);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);

    auto *titleRow = new QHBoxLayout;
    auto *title =
        new QLabel(QStringLiteral(u"التحكم الكامل في الهيدر (بالإنجليزي) والفوتر (إضافة / حذف / تعديل)"), this);
    title->setWordWrap(true);
    setTextRole(title, TextRole::label);
    auto *advanced = new QPushButton(QStringLiteral(u"إعدادات متقدمة"), this);
    advanced->setObjectName(QStringLiteral("advancedHeaderButton"));
    setStyleRole(advanced, StyleRole::text);
    advanced->setCursor(Qt::PointingHandCursor);
    // The page is checked when the click arrives, since it may be destroyed before this widget is.
    connect(advanced, &QPushButton::clicked, this, [this] {
      if (page_) openEditFullHeaderModal(*page_, this);
    });
    titleRow->addWidget(title, 1);
    titleRow->addWidget(advanced, 0, Qt::AlignTop);
    column->addLayout(titleRow);

    column->addWidget(row(kGradeRow));
    column->addWidget(row(kUnitRow));
    auto *termAndMarks = new QHBoxLayout;
    termAndMarks->setSpacing(8);
    // The stretches 3 and 2 share the width: 500 pixels without the spacing split into about 300
    // and 200, as far as the rows' minimum widths allow.
    termAndMarks->addWidget(row(kTermRow), 3);
    termAndMarks->addWidget(row(kMarksRow, totalMarksInput()), 2);
    column->addLayout(termAndMarks);
    column->addWidget(row(kTeacherRow));

    column->addWidget(thinDivider(this));
    column->addWidget(
        greyNote(QStringLiteral(u"إعدادات الفوتر (يسار الصفحة: اسم المعلم  |  يمين الصفحة: رقم الهاتف)"), this));
    auto *footerRow = new QHBoxLayout;
    footerRow->setSpacing(8);
    footerRow->addWidget(chip(HeaderItem::teacherInFooter, QStringLiteral(u"اسم المعلم يسار الفوتر")), 0,
                         Qt::AlignBottom);
    footerRow->addWidget(row(kPhoneRow), 1);
    column->addLayout(footerRow);

    column->addWidget(thinDivider(this));
    auto *optionalRow = new QHBoxLayout;
    optionalRow->setSpacing(8);
    optionalRow->addWidget(greyNote(QStringLiteral(u"عناصر اختيارية (محذوفة افتراضياً):"), this));
    // These two chips only change the switch on the page; it is sync() that then shows or hides
    // the matching field below.
    optionalRow->addWidget(chip(HeaderItem::school, QStringLiteral(u"إضافة اسم المدرسة")));
    optionalRow->addWidget(chip(HeaderItem::footerMessage, QStringLiteral(u"إضافة رسالة التذييل")));
    optionalRow->addStretch(1);
    column->addLayout(optionalRow);

    // Must exist before the optionalField calls, which make it the parent of their fields. As one
    // container it also lets sync() hide the whole line at once.
    optionalFields_ = new QWidget(this);
    auto *fieldsRow = new QHBoxLayout(optionalFields_);
    fieldsRow->setContentsMargins(0, 0, 0, 0);
    fieldsRow->setSpacing(8);
    fieldsRow->addWidget(optionalField(HeaderItem::school, QStringLiteral("School / Institute Name (Optional)")));
    fieldsRow->addWidget(optionalField(HeaderItem::footerMessage, QStringLiteral("Footer Message (Optional)")));
    column->addWidget(optionalFields_);

    // The rows got their values when they were built, but the chips and optional fields have none
    // until this first call. It must follow the creation of optionalFields_, which sync() uses
    // without a check.
    sync();
    // With this as the context object, the connection ends when the editor is destroyed.
    connect(&page, &AiExamGeneratorPageState::examChanged, this, [this] { sync(); });
  }

 private:
  // Fits only items that have a page text: pageText is dereferenced unchecked, so teacherInFooter
  // has a chip instead. The page is not checked here either, which holds because rows are built
  // only in the constructor, from a live page. The handlers run later, so they check page_ and
  // capture the item by value.
  ControllableHeaderRow *row(const InlineRowText &text, const std::optional<TypedNumberInput> &number = std::nullopt) {
    const HeaderItem item = text.item;
    const HeaderItemFields &f = headerItemFields(item);
    const AiExamGeneratorPageState *page = page_.data();
    auto *r = buildControllableHeaderRow(
        page->text(*f.pageText), page->headerVisibility().*f.shown, QString::fromUtf16(text.hint),
        QString::fromUtf16(text.label),
        [this, item](const QString &t) {
          if (page_) editHeaderText(*page_, item, t);
        },
        [this, item](bool shown) {
          if (page_) setHeaderItemShown(*page_, item, shown);
        },
        this, number);
    r->setObjectName(objectNameOf(item) + QStringLiteral("Row"));
    rows_[item] = r;
    return r;
  }

  QPushButton *chip(HeaderItem item, const QString &label) {
    auto *c = new QPushButton(label, this);
    c->setObjectName(objectNameOf(item) + QStringLiteral("Chip"));
    c->setCheckable(true);
    setStyleRole(c, StyleRole::chip);
    c->setCursor(Qt::PointingHandCursor);
    // clicked, unlike toggled, is not emitted by setChecked, so sync() does not send the state
    // back to the page through here. A checkable button has already flipped when the signal
    // arrives, so shown is the new state.
    connect(c, &QPushButton::clicked, this, [this, item](bool shown) {
      if (page_) setHeaderItemShown(*page_, item, shown);
    });
    chips_[item] = c;
    return c;
  }

  // The field starts empty and gets its text and visibility from sync(). Only typing emits
  // textEdited, so a text set by code does not come back as an edit.
  EnglishTextField *optionalField(HeaderItem item, const QString &label) {
    auto *field = new EnglishTextField(label, QString(), std::nullopt, optionalFields_);
    field->setObjectName(objectNameOf(item) + QStringLiteral("Field"));
    connect(field->edit(), &QLineEdit::textEdited, this, [this, item](const QString &t) {
      if (page_) editHeaderText(*page_, item, t);
    });
    optionalFieldOf_[item] = field;
    return field;
  }

  // Reads the page, not the exam. A marks text that the exam refused is therefore passed to its
  // row as it was typed, not as the exam's total.
  void sync() {
    const AiExamGeneratorPageState *page = page_.data();
    if (!page) return;
    for (auto it = rows_.cbegin(); it != rows_.cend(); ++it) {
      const HeaderItemFields &f = headerItemFields(it.key());
      it.value()->sync(page->text(*f.pageText), page->headerVisibility().*f.shown);
    }
    for (auto it = chips_.cbegin(); it != chips_.cend(); ++it) {
      // Keeps toggled from going out while the page's state is copied into the chip.
      const QSignalBlocker blocker(it.value());
      it.value()->setChecked(page->headerVisibility().*headerItemFields(it.key()).shown);
    }
    // The container shows when at least one optional item is on: with the school on and the footer
    // message off, the line appears with the school field alone. With both off it is hidden, so it
    // takes no room in the column.
    bool anyOptional = false;
    for (auto it = optionalFieldOf_.cbegin(); it != optionalFieldOf_.cend(); ++it) {
      const HeaderItemFields &f = headerItemFields(it.key());
      it.value()->showText(page->text(*f.pageText));
      it.value()->setVisible(page->headerVisibility().*f.shown);
      anyOptional = anyOptional || page->headerVisibility().*f.shown;
    }
    optionalFields_->setVisible(anyOptional);
  }

  // Becomes null when the page is destroyed, which is why the handlers and sync() test it first.
  QPointer<AiExamGeneratorPageState> page_;
  // The three maps are filled during construction and only read afterwards. They do not own the
  // widgets, which are deleted through their Qt parents.
  QMap<HeaderItem, ControllableHeaderRow *> rows_;
  QMap<HeaderItem, QPushButton *> chips_;
  QMap<HeaderItem, EnglishTextField *> optionalFieldOf_;
  QWidget *optionalFields_ = nullptr;
};

}  // namespace

// The parent owns the returned widget; with a null parent that falls to the caller.
QWidget *buildHeaderAndMetadataEditor(AiExamGeneratorPageState &page, QWidget *parent) {
  return new HeaderMetadataEditor(page, parent);
}

}  // namespace exam_generator
