#include <QSet>
#include <gtest/gtest.h>

#include "exam_pdf/exam_template_palette.h"
#include "exam_pdf/exam_template_presentation.h"
#include "exam_pdf/exam_template_type.h"

TEST(ExamTemplateType, PositionsRoundTripAndUnknownOnesFallBackToModernClean) {
  ASSERT_EQ(ExamTemplateTypes::all.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(ExamTemplateTypes::position(ExamTemplateTypes::fromPosition(i)), i);
    EXPECT_EQ(ExamTemplateTypes::all[static_cast<size_t>(i)], ExamTemplateTypes::fromPosition(i));
  }
  EXPECT_EQ(ExamTemplateTypes::fallback, ExamTemplateType::modernClean);
  for (int outside : {-1, 5, 99}) {
    EXPECT_EQ(ExamTemplateTypes::fromPosition(outside), ExamTemplateType::modernClean) << outside;
    EXPECT_EQ(ExamTemplateTypes::position(static_cast<ExamTemplateType>(outside)), 1) << outside;
  }
}

TEST(ExamTemplatePalette, EachDesignHasItsColoursModesAndRendererFlags) {
  using Mode = ExamBandMode;
  struct Row {
    ExamTemplateType type;
    QRgb questionAccent, primary;
    Mode header, footer;
    bool rounded, badge, bw, junior;
  };
  const Row rows[] = {
      {ExamTemplateType::classicMinistry, 0x8C6D1F, 0x1B365D, Mode::light, Mode::darkBanner, false, false, false,
       false},
      {ExamTemplateType::modernClean, 0x00ACC1, 0x0A2540, Mode::darkBanner, Mode::darkBanner, true, true, false, false},
      {ExamTemplateType::centerAcademy, 0xFFC107, 0x311B92, Mode::darkBanner, Mode::light, false, true, false, false},
      {ExamTemplateType::ecoPhotocopy, 0x000000, 0x000000, Mode::blackAndWhite, Mode::blackAndWhite, false, false, true,
       false},
      {ExamTemplateType::juniorCreative, 0xE65100, 0x00897B, Mode::light, Mode::light, false, true, false, true},
  };
  for (const Row &row : rows) {
    const ExamTemplatePalette &p = ExamTemplatePalettes::of(row.type);
    const int at = ExamTemplateTypes::position(row.type);
    EXPECT_EQ(p.questionAccent.rgb() & 0xFFFFFF, row.questionAccent) << at;
    EXPECT_EQ(p.primary.rgb() & 0xFFFFFF, row.primary) << at;
    EXPECT_EQ(p.headerMode, row.header) << at;
    EXPECT_EQ(p.footerMode, row.footer) << at;
    EXPECT_EQ(p.footerRoundedBottom, row.rounded) << at;
    EXPECT_EQ(p.roundBadge, row.badge) << at;
    EXPECT_EQ(p.blackAndWhiteQuestions, row.bw) << at;
    EXPECT_EQ(p.juniorCard, row.junior) << at;
  }
  // The photocopy design prints with black ink only.
  const ExamTemplatePalette &eco = ExamTemplatePalettes::of(ExamTemplateType::ecoPhotocopy);
  for (const QColor &c : {eco.headerAccent, eco.footerAccent, eco.questionAccent, eco.primary}) {
    EXPECT_EQ(c, QColor(Qt::black));
  }
  EXPECT_EQ(eco.lightBackground, QColor(Qt::white));
}

TEST(ExamTemplatePresentation, EveryDesignHasItsOwnColourNameAndTexts) {
  const std::pair<ExamTemplateType, const char16_t *> shortNames[] = {
      {ExamTemplateType::classicMinistry, u"أكاديمي رسمي"}, {ExamTemplateType::modernClean, u"عصري حديث"},
      {ExamTemplateType::centerAcademy, u"مؤسسي احترافي"},  {ExamTemplateType::ecoPhotocopy, u"طباعة اقتصادية"},
      {ExamTemplateType::juniorCreative, u"ابتدائي منظم"},
  };
  QSet<QRgb> colours;
  for (const auto &[type, shortName] : shortNames) {
    const ExamTemplatePresentation &look = ExamTemplatePresentations::of(type);
    EXPECT_EQ(look.shortName, QString::fromUtf16(shortName));
    EXPECT_FALSE(look.title.isEmpty());
    EXPECT_FALSE(look.englishLine.isEmpty());
    EXPECT_FALSE(look.description.isEmpty());
    colours.insert(look.color.rgb());
  }
  EXPECT_EQ(colours.size(), 5);
  EXPECT_EQ(ExamTemplatePresentations::of(ExamTemplateType::ecoPhotocopy).color, QColor(0x212121));
}
