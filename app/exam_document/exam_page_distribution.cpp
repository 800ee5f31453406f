#include "exam_document/exam_page_distribution.h"
#include <algorithm>

namespace exam_pages {

int clampPage(qint64 page) { return int(std::clamp<qint64>(page, 1, maxPage)); }

}  // namespace exam_pages

namespace {

double usableHeight(int page) {
  return page == 1 ? exam_pages::firstPageUsableHeight : exam_pages::laterPageUsableHeight;
}

struct PageFill {
  ExamPageBlocks content;
  double usedHeight = 0.0;
};

PageFill *findPage(QList<PageFill> &pages, int page) {
  for (PageFill &fill : pages)
    if (fill.content.page == page) return &fill;
  return nullptr;
}

bool fits(const PageFill *fill, double height) {
  if (!fill || fill->content.blocks.isEmpty()) return true;  // an empty page takes any block
  return fill->usedHeight + exam_pages::blockGap + height <= usableHeight(fill->content.page);
}

}  // namespace

QList<ExamPageBlocks> calculatePageDistribution(const QList<ExamBlockItem> &blocks,
                                                const QMap<QString, int> &manualBlockPages,
                                                QMap<QString, int> &autoBlockPages,
                                                const BlockHeightEstimate &estimateHeight) {
  autoBlockPages.clear();
  QList<PageFill> pages;
  int floor = 1;
  for (const ExamBlockItem &item : blocks) {
    const double height = estimateHeight ? estimateHeight(item.block) : 0.0;
    int page = 0;
    const auto pin = manualBlockPages.constFind(item.key);
    if (pin == manualBlockPages.constEnd()) {
      page = std::max(floor, exam_pages::clampPage(item.defaultPage));
      while (!fits(findPage(pages, page), height)) ++page;
      floor = page;
    } else {
      page = exam_pages::clampPage(pin.value());
      floor = std::max(floor, page);
    }
    PageFill *fill = findPage(pages, page);
    if (!fill) {
      pages.append(PageFill{ExamPageBlocks{page, {}}, 0.0});
      fill = &pages.last();
    }
    fill->content.blocks.append(item.block);
    fill->usedHeight += height + (fill->content.blocks.size() > 1 ? exam_pages::blockGap : 0.0);
    autoBlockPages.insert(item.key, page);
  }
  QList<ExamPageBlocks> result;
  result.reserve(pages.size());
  for (const PageFill &fill : pages) result.append(fill.content);
  return result;
}
