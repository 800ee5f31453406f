// The frame of every question editor: a badge with the marks beside the question's title and a
// one-line hint, the editor's small action buttons, a thin divider and the body with the
// question's English content, laid out left to right. The card is drawn from the exam as it is
// and built again by its host after every change.
#pragma once
#include <QColor>
#include "platform/ui/card_frame.h"
#include <functional>

#include "exam_editors/editor_context.h"

class QPushButton;
class QToolButton;
class QVBoxLayout;
class FlowLayout;

namespace exam_editors {

// The small tinted pill of the cards: icon and label in the colour, on a pale fill of it.
QPushButton *miniActionButton(const QColor &color, const QString &icon, const QString &label,
                              const std::function<void()> &action, QWidget *parent);
// Gives a mini action button another colour and icon (a listen button turning into "stop");
// without a tint it is only outlined (a chip that is not chosen).
void restyleMiniButton(QPushButton *button, const QColor &color, const QString &icon, bool tinted = true);
// A compact icon button of an item row, with its tooltip.
QToolButton *itemIconButton(const QColor &color, const QString &icon, const QString &tooltip,
                            const std::function<void()> &action, QWidget *parent);

class SectionCard : public CardFrame {
  Q_OBJECT
 public:
  // title: as printed on the paper; badge: usually the marks and " درجات".
  SectionCard(const EditorContext &context, const QString &title, const QString &badge, const QString &hint,
              QWidget *parent = nullptr);
  // The usual card of one question: its printed title and "<marks> درجات".
  SectionCard(const EditorContext &context, int question, const QString &hint, QWidget *parent = nullptr);

  QPushButton *addAction(const QString &icon, const QString &label, const std::function<void()> &action);
  QPushButton *addAction(const QColor &color, const QString &icon, const QString &label,
                         const std::function<void()> &action);
  // "رأس السؤال": the header sheet of the question's title and marks.
  QPushButton *addHeaderAction(int question);
  // A widget in the action row (a listen button, chips).
  void addActionWidget(QWidget *widget);

  QVBoxLayout *body() const { return body_; }
  QWidget *bodyWidget() const { return bodyWidget_; }
  QColor accent() const { return context_.section.color; }
  const EditorContext &context() const { return context_; }

 private:
  EditorContext context_;
  FlowLayout *actions_;
  QWidget *bodyWidget_;
  QVBoxLayout *body_;
};

}  // namespace exam_editors
