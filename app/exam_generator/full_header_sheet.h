// The full header sheet: every header and footer item as a switch with its English text, on
// copies of its own. Only its save button writes them into the page and the exam, trimmed;
// closing it any other way leaves both as they were.
#pragma once
#include <QMap>
#include <QPointer>
#include <QWidget>

#include "exam_generator/header_items.h"

class QCheckBox;

namespace exam_generator {
class EnglishTextField;

class FullHeaderSheet : public QWidget {
  Q_OBJECT
 public:
  // contentHeight: the scrolling content's height, a share of the screen it opens on.
  FullHeaderSheet(AiExamGeneratorPageState &page, int contentHeight, QWidget *parent = nullptr);

 private:
  void addItem(QLayout *column, HeaderItem item, const QString &switchLabel, const QString &fieldLabel,
               bool fieldAlwaysShown = false, const std::optional<TypedNumberInput> &number = std::nullopt);
  void save();

  QPointer<AiExamGeneratorPageState> page_;
  FullHeaderValues values_;
  QMap<HeaderItem, EnglishTextField *> fields_;
};
}  // namespace exam_generator
