/*
 * Builds a scrolling bottom sheet whose switches and text fields work on values_, a copy of the
 * header and footer settings taken when the sheet is constructed. addItem lays out each item and
 * connects its controls to that copy, so typing and switching touch neither the page nor the exam.
 * save() hands the copy to saveFullHeaderValues and finishes the sheet, while the close button
 * only dismisses it. openEditFullHeaderModal sizes the sheet to its host's overlay area and starts
 * the coroutine that shows it.
 */
#include "exam_generator/full_header_sheet.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/editor_decor.h"
#include "exam_generator/english_text_field.h"
#include "exam_generator/header_metadata_editor.h"
#include "platform/core/detached_task.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/text_role.h"
#include "platform/ui/toggle_switch.h"
#include "platform/ui/style_role.h"

namespace exam_generator {

namespace {
constexpr int kMargin = 16;
// Decides the height on tall screens: at 800 the content gets min(640, 720 - 64 = 656) = 640.
// Below 640 the cap less the chrome is the smaller one, so 600 gives min(480, 540 - 64 = 476) =
// 476.
constexpr double kContentShareOfScreen = 0.8;
// The sheet's own handle and margins, which must fit beside the content under the sheet's cap.
constexpr int kSheetChrome = 64;
constexpr double kSheetCapShareOfScreen = 0.9;

// Takes the host as a QPointer by value, so the coroutine holds its own guarded copy. The bool
// result is dropped, because save() has already written the values before it finishes the sheet.
QCoro::Task<> showSheet(QPointer<QWidget> host, QWidget *sheet) { co_await BottomSheet::show<bool>(host, sheet); }
}  // namespace

// values_ is read from the page once, here. A change made to the page while the sheet is open does
// not appear in it, and saving writes the copied values over that change.
FullHeaderSheet::FullHeaderSheet(AiExamGeneratorPageState &page, int contentHeight, QWidget *parent)
    : QWidget(parent), page_(&page), values_(fullHeaderValuesOf(page)) {
  setObjectName(QStringLiteral("fullHeaderSheet"));
  setLayoutDirection(Qt::RightToLeft);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto *scroll = clearScrollArea(this);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFixedHeight(contentHeight);
  outer->addWidget(scroll);

  auto *content = new QWidget(scroll);
  // Installed on content right away, because addItem finds the parent for its widgets through this
  // layout's parentWidget().
  auto *column = new QVBoxLayout(content);
  column->setContentsMargins(kMargin, 0, kMargin, kMargin);
  column->setSpacing(8);

  auto *titleRow = new QHBoxLayout;
  auto *title = new QLabel(QStringLiteral(u"إعدادات الهيدر الإنجليزي والفوتر بالكامل"), content);
  setTextRole(title, TextRole::subtitle);
  auto *close = new QPushButton(QStringLiteral(u"×"), content);
  close->setObjectName(QStringLiteral("closeFullHeaderButton"));
  setStyleRole(close, StyleRole::text);
  close->setCursor(Qt::PointingHandCursor);
  connect(close, &QPushButton::clicked, this, [this] { BottomSheet::dismiss(this); });
  titleRow->addWidget(title, 1);
  titleRow->addWidget(close);
  column->addLayout(titleRow);
  column->addWidget(
      greyNote(QStringLiteral(u"حدد العناصر التي تريد إظهارها أو إخفاءها وعدّل نصوصها باللغة الإنجليزية:"), content));

  addItem(column, HeaderItem::grade, QStringLiteral(u"إظهار الصف الدراسي (Grade:)"), QStringLiteral("Grade (English)"));
  addItem(column, HeaderItem::unit, QStringLiteral(u"إظهار الوحدة (Unit:)"),
          QStringLiteral("Unit Title (English Only)"));
  addItem(column, HeaderItem::term, QStringLiteral(u"إظهار الفصل الدراسي (Term:)"), QStringLiteral("Term (English)"));
  // The teacher's name also prints in the footer, so it stays editable while the header hides it.
  addItem(column, HeaderItem::teacher, QStringLiteral(u"إظهار اسم المعلم في الهيدر (Teacher:)"),
          QStringLiteral("Teacher Name (English)"), true);
  addItem(column, HeaderItem::marks, QStringLiteral(u"إظهار الدرجة الكلية (Marks:)"), QStringLiteral("Total Marks"),
          false, totalMarksInput());

  column->addWidget(thinDivider(content));
  column->addWidget(new QLabel(QStringLiteral(u"إعدادات الفوتر (اليسار: اسم المعلم | اليمين: رقم الهاتف):"), content));
  // An empty field label gives a switch without a text field.
  addItem(column, HeaderItem::teacherInFooter, QStringLiteral(u"إظهار اسم المعلم ناحية اليسار في الفوتر"), QString());
  addItem(column, HeaderItem::phone, QStringLiteral(u"إظهار رقم الهاتف ناحية اليمين في الفوتر"),
          QStringLiteral("Phone Number (Right Footer)"));

  column->addWidget(thinDivider(content));
  column->addWidget(greyNote(QStringLiteral(u"عناصر اختيارية (محذوفة في الوضع الافتراضي):"), content));
  addItem(column, HeaderItem::school, QStringLiteral(u"إضافة اسم المدرسة / المؤسسة (اختياري)"),
          QStringLiteral("School Name (Optional)"));
  addItem(column, HeaderItem::footerMessage, QStringLiteral(u"إضافة رسالة التذييل (اختياري)"),
          QStringLiteral("Footer Message (Optional)"));

  auto *saveButton = new QPushButton(QStringLiteral(u"حفظ إعدادات الهيدر والفوتر وتحديث المعاينة"), content);
  saveButton->setObjectName(QStringLiteral("saveFullHeaderButton"));
  saveButton->setCursor(Qt::PointingHandCursor);
  connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
  column->addSpacing(8);
  column->addWidget(saveButton);
  column->addStretch(1);
  // Comes after the layout is in place, since QScrollArea needs the widget's layout to exist
  // before setWidget.
  scroll->setWidget(content);
}

// Adds one switch and, if it has a label, the field under it, both starting from values_. The
// column must already belong to a widget. Turning the switch off only hides the field: its text
// stays in values_, is saved all the same, and is back when the switch goes on again.
void FullHeaderSheet::addItem(QLayout *column, HeaderItem item, const QString &switchLabel, const QString &fieldLabel,
                              bool fieldAlwaysShown, const std::optional<TypedNumberInput> &number) {
  QWidget *content = column->parentWidget();
  auto *toggle = new ToggleSwitch(switchLabel, content);
  toggle->setChecked(values_.shown.value(item));
  column->addWidget(toggle);
  EnglishTextField *field = nullptr;
  if (!fieldLabel.isEmpty()) {
    field = new EnglishTextField(fieldLabel, QString(), number, content);
    // setText does not emit textEdited, so filling the field in does not write to values_; only
    // typing does.
    field->edit()->setText(values_.texts.value(item));
    field->setVisible(fieldAlwaysShown || toggle->isChecked());
    connect(field->edit(), &QLineEdit::textEdited, this, [this, item](const QString &t) { values_.texts[item] = t; });
    column->addWidget(field);
    fields_[item] = field;
  }
  // Connected after setChecked above, so the starting state does not run this handler. field is
  // null for an item without text.
  connect(toggle, &QCheckBox::toggled, this, [this, item, field, fieldAlwaysShown](bool on) {
    values_.shown[item] = on;
    if (field) field->setVisible(fieldAlwaysShown || on);
  });
}

// Writes first and closes second. If the page has been destroyed nothing is written, but the sheet
// still closes.
void FullHeaderSheet::save() {
  // A marks text that is no whole number leaves the total as it was; the other fields are saved.
  if (page_) saveFullHeaderValues(*page_, values_);
  BottomSheet::finish(this, true);
}

// Does nothing when the host has no overlay area. The height is worked out once and then fixed, so
// resizing the window does not change the height of an open sheet's content.
void openEditFullHeaderModal(AiExamGeneratorPageState &page, QWidget *host) {
  QWidget *area = OverlayHost::of(host);
  if (!area) return;
  const int contentHeight = static_cast<int>(
      qMin(area->height() * kContentShareOfScreen, area->height() * kSheetCapShareOfScreen - kSheetChrome));
  runDetached(showSheet(host, new FullHeaderSheet(page, contentHeight)));
}

}  // namespace exam_generator

#include "moc_full_header_sheet.cpp"
