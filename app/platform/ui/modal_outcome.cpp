#include "platform/ui/modal_outcome.h"

void ModalOutcome::resolve(std::any value) {
  if (resolved_) return;
  resolved_ = true;
  value_ = std::move(value);
  emit resolvedSignal();
}

QCoro::Task<> ModalOutcome::wait() {
  if (resolved_) co_return;
  co_await qCoro(this, &ModalOutcome::resolvedSignal);
}

#include "moc_modal_outcome.cpp"
