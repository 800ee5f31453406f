// A cloud call whose failure a screen shows as a sentence: the value, or the failure's Arabic
// sentence (the one boundary of cloud_error_text, which also logs the technical text in the
// caller's category).
//
//   const auto loaded = co_await cloud_attempt::run(lcArea(), Service::load(), QStringLiteral("Page load"));
//   if (!self) co_return;
//   if (!loaded) error_ = QStringLiteral(u"تعذر التحميل: ") + loaded.failure;
#pragma once
#include <QCoroTask>
#include <QString>
#include <optional>

#include "platform/cloud/cloud_error_text.h"

namespace cloud_attempt {

template <typename T>
struct Outcome {
  std::optional<T> value;
  QString failure;  // empty when the call succeeded
  explicit operator bool() const { return value.has_value(); }
};

template <typename T>
QCoro::Task<Outcome<T>> run(const QLoggingCategory &category, QCoro::Task<T> call, QString where) {
  Outcome<T> outcome;
  try {
    outcome.value = co_await std::move(call);
  } catch (...) {
    // Any failure: logged in the caller's category, and the caller reads its sentence.
    outcome.failure = cloud_error_text::forCurrentFailure(category, where);
  }
  co_return outcome;
}

}  // namespace cloud_attempt
