// The fields of one choice question in an edit sheet: the question, four options, each with a
// radio button that makes it the right one.
#pragma once
#include <QList>
#include <QWidget>

#include "exam_document/exam_item_edits.h"

class QLineEdit;
class QRadioButton;

namespace exam_editors {

class ChoiceFields : public QWidget {
  Q_OBJECT
 public:
  // How the options are laid out: one under the other with the radio button beside each field,
  // or side by side in equal cells, each with its radio button (carrying the label) above it.
  enum class OptionLayout { rows, cells };
  // optionLabel: the label of option field k, given its letter ("a) ", "Option a").
  ChoiceFields(const QString &questionLabel, const QString &caption, const exam_edits::ChoiceDraft &draft,
               const std::function<QString(const QString &letter)> &optionLabel, QWidget *parent = nullptr,
               OptionLayout layout = OptionLayout::rows);

  exam_edits::ChoiceDraft draft() const;
  QLineEdit *questionField() const { return question_; }
  QLineEdit *optionField(int k) const { return options_.value(k); }
  QRadioButton *radio(int k) const { return radios_.value(k); }

 private:
  QLineEdit *question_;
  QList<QLineEdit *> options_;
  QList<QRadioButton *> radios_;
};

}  // namespace exam_editors
