// A document built and written off the window's thread, the one way every PDF of the app that
// can grow to many pages is made: the fonts are loaded and the inputs copied on the calling
// thread first; `build` then lays the document out and writes it on a worker, where every page
// laid out and written is told to the progress and a cancel stops it at the next page.
//
// The bytes stay in memory until the caller saves them through the file facility (one atomic
// write), so a cancel or a failure leaves no file and no part of one.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/work_progress.h"

namespace pdf {

// The bytes `build` gave; nothing when the user cancelled. A failure of `build` is thrown here.
QCoro::Task<std::optional<QByteArray>> buildOffThread(std::function<QByteArray()> build,
                                                      std::shared_ptr<WorkProgress> progress = {});

// The same for a builder that answers bytes only: empty bytes when cancelled.
QCoro::Task<QByteArray> bytesOffThread(std::function<QByteArray()> build, std::shared_ptr<WorkProgress> progress);

}  // namespace pdf
