#include "exam_generator/controllable_header_row.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSignalBlocker>

#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/whole_area_check_box.h"

namespace exam_generator {

namespace {
constexpr int kBoxSize = 28;
}

ControllableHeaderRow::ControllableHeaderRow(const QString &text, bool value, const QString &hint, const QString &label,
                                             const std::function<void(const QString &)> &onChanged,
                                             const std::function<void(bool)> &onToggle,
                                             const std::optional<TypedNumberInput> &number, QWidget *parent)
    : QWidget(parent), box_(new WholeAreaCheckBox(this)), field_(new EnglishTextField(label, hint, number, this)) {
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  box_->setFixedSize(kBoxSize, kBoxSize);
  box_->setAccessibleName(label);
  row->addWidget(box_, 0, Qt::AlignBottom);
  row->addWidget(field_, 1);
  sync(text, value);
  // textEdited and clicked fire for the teacher only, so sync never echoes back as an edit.
  connect(field_->edit(), &QLineEdit::textEdited, this, [onChanged](const QString &t) { onChanged(t); });
  connect(box_, &QCheckBox::clicked, this, [onToggle](bool checked) { onToggle(checked); });
}

void ControllableHeaderRow::sync(const QString &text, bool value) {
  const QSignalBlocker blocker(box_);
  box_->setChecked(value);
  field_->showText(text);
  field_->setMuted(!value);
}

ControllableHeaderRow *buildControllableHeaderRow(const QString &text, bool value, const QString &hint,
                                                  const QString &label, std::function<void(const QString &)> onChanged,
                                                  std::function<void(bool)> onToggle, QWidget *parent,
                                                  const std::optional<TypedNumberInput> &number) {
  return new ControllableHeaderRow(text, value, hint, label, std::move(onChanged), std::move(onToggle), number, parent);
}

}  // namespace exam_generator

#include "moc_controllable_header_row.cpp"
