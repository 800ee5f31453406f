#include "worksheets/worksheet_form_dialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/text_limits.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/note_label.h"
#include "platform/ui/refusal_note.h"
#include "platform/ui/typed_length.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"

namespace worksheet_form {
namespace {

class FormDialog : public QDialog {
 public:
  FormDialog(QWidget *parent, const QString &title, const QList<FormField> &fields, const QString &confirmLabel,
             std::function<bool(const FormAnswers &)> acceptable, const std::optional<QString> &checkBox)
      : QDialog(parent), acceptable_(std::move(acceptable)) {
    setObjectName(QStringLiteral("worksheetForm"));
    setWindowTitle(title);
    setLayoutDirection(Qt::RightToLeft);
    setMinimumWidth(420);
    auto *column = new QVBoxLayout(this);
    auto *heading = new QLabel(title, this);
    setTextRole(heading, TextRole::subtitle);
    column->addWidget(heading);
    for (const FormField &field : fields) {
      // The field as a sentence names it: its label without the mark of a required field.
      const QString what = !field.what.isEmpty()                        ? field.what
                           : field.label.endsWith(QStringLiteral(" *")) ? field.label.chopped(2)
                                                                        : field.label;
      auto *caption = new QLabel(field.label, this);
      setStyleRole(caption, StyleRole::secondaryText);
      column->addWidget(caption);
      if (field.lines > 1) {
        auto *edit = new QPlainTextEdit(this);
        edit->setObjectName(field.objectName);
        edit->setFixedHeight(26 * field.lines + 16);
        column->addWidget(edit);
        readers_ << [edit] { return edit->toPlainText(); };
        if (field.most > 0) lineBounds_.append({qsizetype(readers_.size() - 1), what, field.most});
      } else {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(field.objectName);
        if (field.most > 0) typed_length::limit(edit, field.most, what);
        column->addWidget(edit);
        readers_ << [edit] { return edit->text(); };
      }
    }
    refusal_ = refusalNote(QStringLiteral("formRefusal"), this);
    column->addWidget(refusal_);
    if (checkBox) {
      check_ = new QCheckBox(*checkBox, this);
      check_->setObjectName(QStringLiteral("formCheck"));
      column->addWidget(check_);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral(u"إلغاء"), this);
    cancel->setObjectName(QStringLiteral("formCancel"));
    setStyleRole(cancel, StyleRole::text);
    auto *confirm = new QPushButton(confirmLabel, this);
    confirm->setObjectName(QStringLiteral("formConfirm"));
    confirm->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm, &QPushButton::clicked, this, [this] {
      FormAnswers answers;
      for (const auto &read : readers_) answers.texts << read();
      answers.checked = check_ && check_->isChecked();
      if (!withinBounds(answers)) return;
      if (!acceptable_ || acceptable_(answers)) DialogHelper::finish(this, answers);
    });
  }

 private:
  struct LineBound {
    qsizetype field;
    QString what;
    qsizetype most;
  };

  // A line past its field's bound keeps the form open, saying which; nothing is cut.
  bool withinBounds(const FormAnswers &answers) {
    QString refusal;
    for (const LineBound &bound : lineBounds_) {
      QStringList lines = answers.texts.at(bound.field).split(QLatin1Char('\n'));
      for (QString &line : lines) line = line.trimmed();
      refusal = text_limits::lineRefusal(bound.what, lines, bound.most);
      if (!refusal.isEmpty()) break;
    }
    showRefusal(refusal_, refusal);
    adjustSize();
    return refusal.isEmpty();
  }

  QList<LineBound> lineBounds_;
  NoteLabel *refusal_ = nullptr;
  std::function<bool(const FormAnswers &)> acceptable_;
  QList<std::function<QString()>> readers_;
  QCheckBox *check_ = nullptr;
};

}  // namespace

QCoro::Task<std::optional<FormAnswers>> ask(QWidget *parent, QString title, QList<FormField> fields,
                                            QString confirmLabel, std::function<bool(const FormAnswers &)> acceptable,
                                            std::optional<QString> checkBox) {
  co_return co_await DialogHelper::ask<FormAnswers>(
      new FormDialog(parent, title, fields, confirmLabel, std::move(acceptable), checkBox));
}

}  // namespace worksheet_form
