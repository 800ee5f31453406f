// Fills pages with question blocks up to their usable height, keeping the teacher's pins.
#pragma once
#include "exam_document/exam_block_item.h"
#include <QList>
#include <QMap>
#include <QString>
#include <functional>

// The printed height of a block in points; the PDF engine's estimate in the app, fixed values in tests.
using BlockHeightEstimate = std::function<double(const ExamQuestionBlock &)>;
// The same at a global font scale and line spacing; the PDF engine supplies it.
using ScaledBlockHeightEstimate =
    std::function<double(const ExamQuestionBlock &block, double fontScale, double lineSpacingDelta)>;

struct ExamPageBlocks {
  int page = 1;
  QList<ExamQuestionBlock> blocks;  // document order
};

namespace exam_pages {

inline constexpr double firstPageUsableHeight = 995.0;  // page 1 also carries the header
inline constexpr double laterPageUsableHeight = 1045.0;
inline constexpr double blockGap = 10.0;
inline constexpr int maxPage = 10;

// Stored pages (pins, default pages) are read within 1..maxPage, so a stray value never names page 0.
int clampPage(qint64 page);

}  // namespace exam_pages

// Places the blocks in order and rewrites autoBlockPages with where each went. Pages come back in
// the order they first received a block. An unpinned block never lands before an earlier block.
QList<ExamPageBlocks> calculatePageDistribution(const QList<ExamBlockItem> &blocks,
                                                const QMap<QString, int> &manualBlockPages,
                                                QMap<QString, int> &autoBlockPages,
                                                const BlockHeightEstimate &estimateHeight);
