// Ties an open sheet or dialog to the outcome its caller awaits. The link is a child of the
// widget, so content deep inside can find it by walking up, and its destruction (the widget
// closed or destroyed with its window) resolves a still-open outcome as dismissed.
#pragma once
#include <QObject>
#include <QPointer>
#include <any>

#include "platform/ui/modal_outcome.h"

class ModalLink : public QObject {
  Q_OBJECT

 public:
  ModalLink(QObject *widget, ModalOutcome *outcome) : QObject(widget), outcome_(outcome) {}
  ~ModalLink() override {
    if (outcome_) outcome_->dismiss();
  }

  ModalOutcome *outcome() const { return outcome_; }

  // The link of the nearest ancestor of from (itself included) that carries one.
  static ModalLink *find(QObject *from) {
    for (QObject *o = from; o; o = o->parent()) {
      if (auto *link = o->findChild<ModalLink *>(QString(), Qt::FindDirectChildrenOnly)) return link;
    }
    return nullptr;
  }

 private:
  QPointer<ModalOutcome> outcome_;
};
