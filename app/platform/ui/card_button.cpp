#include "platform/ui/card_button.h"

#include <QBoxLayout>

#include "platform/ui/style_role.h"

CardButton::CardButton(Rows rows, QWidget *parent)
    : QPushButton(parent),
      content_(rows == Rows::stacked ? static_cast<QBoxLayout *>(new QVBoxLayout(this)) : new QHBoxLayout(this)) {
  setCursor(Qt::PointingHandCursor);
  setStyleRole(this, StyleRole::card);
  content_->setContentsMargins(14, 10, 14, 10);
  // A button is one line high by default: the card grows with its rows instead.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void CardButton::passPressesToCard(const QList<QWidget *> &keep) {
  for (QWidget *child : findChildren<QWidget *>()) {
    bool kept = false;
    for (QWidget *k : keep) kept |= child == k || k->isAncestorOf(child);
    if (!kept) child->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
}

QSize CardButton::sizeHint() const { return content_->sizeHint(); }

QSize CardButton::minimumSizeHint() const { return content_->minimumSize(); }

bool CardButton::hasHeightForWidth() const { return content_->hasHeightForWidth(); }

int CardButton::heightForWidth(int width) const { return content_->totalHeightForWidth(width); }

#include "moc_card_button.cpp"
