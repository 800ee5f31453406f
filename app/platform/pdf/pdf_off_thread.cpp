#include "platform/pdf/pdf_off_thread.h"

#include "platform/core/off_thread_work.h"
#include "platform/pdf/pdf_text.h"

namespace pdf {

QCoro::Task<std::optional<QByteArray>> buildOffThread(std::function<QByteArray()> build,
                                                      std::shared_ptr<WorkProgress> progress) {
  co_return co_await runOffThread<QByteArray>(
      [build = std::move(build)] {
        // The document's texts are laid out once per width however often its pages are fitted.
        const LaidTextScope keepLaidTexts;
        return build();
      },
      std::move(progress));
}

QCoro::Task<QByteArray> bytesOffThread(std::function<QByteArray()> build, std::shared_ptr<WorkProgress> progress) {
  co_return (co_await buildOffThread(std::move(build), std::move(progress))).value_or(QByteArray());
}

}  // namespace pdf
