// A document built as long work: on a worker, never on the thread that waits; every page laid
// out and written told to its progress up to the last; a cancel stopping it at the next page
// with nothing given back; a failure of the build thrown to the waiter.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <stdexcept>

#include "pdf_readback.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_off_thread.h"
#include "platform/pdf/pdf_text.h"
#include "platform/pdf/shared_pdf_fonts.h"
#include "support/coro.h"
#include "support/test_root.h"

namespace {

class OffThreadBuild : public PlatformTest {
 protected:
  void TearDown() override {
    WorkProgress::setStepHookForTesting({});
    PlatformTest::TearDown();
  }
};

// Sixty pages of flowing paragraphs.
QByteArray longDocument(const PdfFontSet &fonts) {
  pdf::Document doc;
  for (int i = 0; i < 60; ++i) {
    doc.add(SharedPdfFonts::smartText(fonts, QStringLiteral(u"فقرة رقم %1").arg(i), 12));
    doc.addPageBreak();
  }
  return doc.toPdf();
}

struct Outcome {
  std::optional<QByteArray> bytes;
  QString failure;
};

// The failure too comes back to the waiter, as an exception thrown where it awaits.
QCoro::Task<Outcome> awaitBuild(std::function<QByteArray()> build, std::shared_ptr<WorkProgress> progress) {
  Outcome out;
  try {
    out.bytes = co_await pdf::buildOffThread(std::move(build), std::move(progress));
  } catch (const std::exception &e) {
    out.failure = QString::fromUtf8(e.what());
  }
  co_return out;
}

TEST_F(OffThreadBuild, RunsOnAWorkerAndTellsEveryPageToTheLast) {
  const PdfFontSet fonts = runTask(SharedPdfFonts::load());
  std::atomic<bool> onWaitingThread{false};
  std::atomic<int> laidOut{0};
  WorkProgress::setStepHookForTesting([&](const WorkProgress &progress) {
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) onWaitingThread = true;
    if (progress.stage() == WorkProgress::Stage::layingOut) laidOut = std::max(laidOut.load(), progress.done());
  });
  const auto progress = std::make_shared<WorkProgress>();
  const Outcome built = runTask(awaitBuild([fonts] { return longDocument(fonts); }, progress));
  ASSERT_TRUE(built.bytes) << built.failure.toStdString();
  EXPECT_FALSE(onWaitingThread);
  EXPECT_EQ(laidOut.load(), 60);
  EXPECT_EQ(progress->stage(), WorkProgress::Stage::writing);
  EXPECT_EQ(progress->done(), 60);
  EXPECT_EQ(progress->total(), 60);
  EXPECT_TRUE(progress->isComplete());
  auto back = readBack(*built.bytes);
  ASSERT_TRUE(back->ok);
  EXPECT_EQ(back->doc.pageCount(), 60);
}

TEST_F(OffThreadBuild, ACancelStopsAtTheNextPageAndAFailureReachesTheWaiter) {
  const PdfFontSet fonts = runTask(SharedPdfFonts::load());
  const struct {
    const char *name;
    WorkProgress::Stage cancelAt;
  } stages[] = {{"while laying out", WorkProgress::Stage::layingOut}, {"while writing", WorkProgress::Stage::writing}};
  for (const auto &c : stages) {
    SCOPED_TRACE(c.name);
    const auto progress = std::make_shared<WorkProgress>();
    std::atomic<int> stepsAfterCancel{0};
    WorkProgress::setStepHookForTesting([&](const WorkProgress &at) {
      if (at.isCancelled()) ++stepsAfterCancel;
      if (at.stage() == c.cancelAt && at.done() == 7) progress->cancel();
    });
    const Outcome built = runTask(awaitBuild([fonts] { return longDocument(fonts); }, progress));
    EXPECT_FALSE(built.bytes);
    EXPECT_TRUE(built.failure.isEmpty()) << built.failure.toStdString();  // a cancel is no failure
    EXPECT_EQ(stepsAfterCancel.load(), 0);
    EXPECT_EQ(progress->stage(), c.cancelAt);
    EXPECT_EQ(progress->done(), 7);
  }
  WorkProgress::setStepHookForTesting({});

  const Outcome failed =
      runTask(awaitBuild([]() -> QByteArray { throw std::runtime_error("no room for the table"); }, {}));
  EXPECT_FALSE(failed.bytes);
  EXPECT_EQ(failed.failure, QStringLiteral("no room for the table"));
}

}  // namespace
