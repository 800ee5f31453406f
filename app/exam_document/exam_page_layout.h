// The teacher's page layout of one exam: page pins, the page count asked for, per-block and
// per-question layout tweaks, and where the last distribution put each block. The exam being
// edited owns one and hands it the blocks of every document build.
#pragma once
#include "exam_document/exam_layout_snapshot.h"
#include "exam_document/exam_page_distribution.h"
#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class ExamPageLayout {
 public:
  explicit ExamPageLayout(BlockHeightEstimate estimateHeight);

  QMap<QString, int> manualBlockPages;
  QMap<QString, int> autoBlockPages;
  std::optional<int> manualPageCount;
  QMap<QString, QuestionLayoutAdjustment> blockAdjustments;
  QMap<int, QuestionLayoutAdjustment> questionAdjustments;
  QList<ExamBlockItem> lastGeneratedBlocks;  // of the last document build, in document order

  // Pin, else automatic page, else the block's default page.
  int getBlockPage(const QString &key, qint64 defaultPage) const;
  int totalPagesCount() const;

  void setBlockPage(const QString &key, qint64 page);
  void moveBlockToNextPage(const QString &key, qint64 defaultPage);
  void moveBlockToPrevPage(const QString &key, qint64 defaultPage);
  void addPage();
  void removePage();
  void resetBlockPages();

  // By key, else by question number, else all zeros.
  QuestionLayoutAdjustment getAdjustmentForBlock(const QString &key) const;
  void updateBlockAdjustment(const QString &key,
                             const std::function<QuestionLayoutAdjustment(QuestionLayoutAdjustment)> &change);
  void resetBlockAdjustment(const QString &key);

  // Places lastGeneratedBlocks on pages again and refreshes autoBlockPages.
  QList<ExamPageBlocks> redistribute();

  // The estimate of the next redistributions, for a caller whose scale has changed.
  void setHeightEstimate(BlockHeightEstimate estimateHeight) { estimateHeight_ = std::move(estimateHeight); }

  ExamLayoutSnapshot snapshot() const;
  void restore(const ExamLayoutSnapshot &snapshot);

  // Equal layout choices and placements; the block list and the estimate follow from the
  // exam that owns the layout, so they take no part.
  bool operator==(const ExamPageLayout &other) const {
    return manualBlockPages == other.manualBlockPages && autoBlockPages == other.autoBlockPages &&
           manualPageCount == other.manualPageCount && blockAdjustments == other.blockAdjustments &&
           questionAdjustments == other.questionAdjustments;
  }

 private:
  void redistributeWhenBuilt();

  BlockHeightEstimate estimateHeight_;
};
