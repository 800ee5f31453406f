#include "library_screens/reader_jump_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "platform/ui/reading_direction.h"
#include "platform/ui/text_role.h"

ReaderJumpDialog::ReaderJumpDialog(int currentPage, int pageCount, QWidget *parent)
    : QDialog(parent), pageCount_(pageCount) {
  setObjectName(QStringLiteral("readerJumpDialog"));
  setLayoutDirection(Qt::RightToLeft);
  setWindowTitle(QStringLiteral(u"انتقال إلى صفحة"));
  setMinimumWidth(360);
  auto *column = new QVBoxLayout(this);
  auto *current =
      textLabel(QStringLiteral(u"الصفحة الحالية: %1 من %2").arg(currentPage).arg(pageCount), TextRole::label, this);
  current->setObjectName(QStringLiteral("jumpCurrentPage"));
  column->addWidget(current);
  if (pageCount > 1) {
    auto *row = new QHBoxLayout;
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("jumpSlider"));
    slider_->setRange(1, pageCount);
    slider_->setValue(std::clamp(currentPage, 1, pageCount));
    slider_->setTickPosition(QSlider::TicksBelow);
    // The first page at the reading start, as every ordered run of the interface.
    followReadingDirection(slider_);
    auto *value = textLabel(QString::number(slider_->value()), TextRole::label, this);
    value->setObjectName(QStringLiteral("jumpSliderValue"));
    value->setMinimumWidth(32);
    row->addWidget(slider_, 1);
    row->addWidget(value);
    column->addLayout(row);
    connect(slider_, &QSlider::valueChanged, value, [value](int page) { value->setText(QString::number(page)); });
  }
  column->addWidget(new QLabel(QStringLiteral(u"رقم الصفحة (1 - %1)").arg(pageCount), this));
  field_ = new QLineEdit(QString::number(currentPage), this);
  field_->setObjectName(QStringLiteral("jumpPageField"));
  field_->setInputMethodHints(Qt::ImhDigitsOnly);
  field_->setLayoutDirection(Qt::LeftToRight);
  column->addWidget(field_);
  if (slider_) {
    connect(slider_, &QSlider::sliderMoved, field_, [this](int page) { field_->setText(QString::number(page)); });
    connect(field_, &QLineEdit::textEdited, slider_, [this](const QString &text) {
      bool ok = false;
      const int page = text.trimmed().toInt(&ok);
      if (ok && page >= 1 && page <= pageCount_) slider_->setValue(page);
    });
  }
  auto *buttons = new QHBoxLayout;
  auto *go = new QPushButton(QStringLiteral(u"انتقال"), this);
  go->setObjectName(QStringLiteral("jumpGo"));
  go->setDefault(true);
  auto *cancel = new QPushButton(QStringLiteral(u"إلغاء"), this);
  cancel->setObjectName(QStringLiteral("jumpCancel"));
  buttons->addStretch(1);
  buttons->addWidget(cancel);
  buttons->addWidget(go);
  column->addLayout(buttons);
  connect(go, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<int> ReaderJumpDialog::target() const {
  bool ok = false;
  int page = field_->text().trimmed().toInt(&ok);
  if (!ok) {
    if (!slider_) return std::nullopt;
    page = slider_->value();
  }
  if (page < 1 || page > pageCount_) return std::nullopt;
  return page;
}

#include "moc_reader_jump_dialog.cpp"
