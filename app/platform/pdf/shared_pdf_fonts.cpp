#include "platform/pdf/shared_pdf_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QRegularExpression>

#include "platform/core/asset_bundle.h"
#include "platform/pdf/arabic_script.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_flex.h"

namespace {

struct Slot {
  std::optional<PdfFont> font;
  int fontId = -1;
};

struct Slots {
  Slot tahomaRegular, tahomaBold, cairo;
};

Slots &fontSlots() {
  static Slots s;
  return s;
}

void release(Slot &slot) {
  if (slot.fontId >= 0) QFontDatabase::removeApplicationFont(slot.fontId);
  slot = Slot{};
}

// Registers the asset with the text engine; false when it is missing or not a font.
bool loadInto(Slot &slot, const QString &asset, PdfFont::Source source, bool bold) {
  const std::optional<QByteArray> bytes = AssetBundle::load(asset);
  if (!bytes || bytes->isEmpty()) return false;
  const int id = QFontDatabase::addApplicationFontFromData(*bytes);
  const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
  if (families.isEmpty()) {
    if (id >= 0) QFontDatabase::removeApplicationFont(id);
    return false;
  }
  release(slot);
  slot.fontId = id;
  slot.font = PdfFont{source, families.first(), bold};
  return true;
}

PdfFont builtin(bool bold) {
  return {bold ? PdfFont::Source::builtinBold : PdfFont::Source::builtinRegular,
          QFontDatabase::systemFont(QFontDatabase::GeneralFont).family(), bold};
}

QStringList familiesOf(std::initializer_list<const PdfFont *> fonts) {
  QStringList families;
  for (const PdfFont *f : fonts)
    if (!families.contains(f->family)) families.append(f->family);
  return families;
}

bool isRemovedSymbol(char32_t c) { return (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF); }

// Fills the empty slots; a slot whose asset failed stays empty and is tried again next time.
PdfFontFaces fillFontSlots() {
  Slots &s = fontSlots();
  if (!s.tahomaRegular.font || !s.tahomaBold.font) {
    if (loadInto(s.tahomaRegular, QStringLiteral("assets/fonts/tahoma.ttf"), PdfFont::Source::tahomaRegular, false))
      loadInto(s.tahomaBold, QStringLiteral("assets/fonts/tahomabd.ttf"), PdfFont::Source::tahomaBold, true);
  }
  if (!s.cairo.font) loadInto(s.cairo, QStringLiteral("assets/fonts/cairo.ttf"), PdfFont::Source::cairo, false);
  return {s.tahomaRegular.font, s.tahomaBold.font, s.cairo.font};
}

const QColor kPageCounterGrey(0x61, 0x61, 0x61);
const QColor kRuleGrey(0xE0, 0xE0, 0xE0);

}  // namespace

QCoro::Task<PdfFontFaces> SharedPdfFonts::loadFaces() { co_return fillFontSlots(); }

PdfFont SharedPdfFonts::builtinSans(bool bold) { return builtin(bold); }

PdfFont SharedPdfFonts::builtinSerif(bool bold) {
  QFont serif;
  serif.setStyleHint(QFont::Serif);
  serif.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Noto Serif"), QStringLiteral("DejaVu Serif"),
                     QStringLiteral("Liberation Serif")});
  return {bold ? PdfFont::Source::builtinBold : PdfFont::Source::builtinRegular, QFontInfo(serif).family(), bold};
}

QCoro::Task<PdfFontSet> SharedPdfFonts::load() {
  const PdfFontFaces faces = fillFontSlots();
  // The Tahoma pair serves only whole: half of it gives way to Cairo for both weights.
  const bool tahoma = faces.tahomaRegular && faces.tahomaBold;
  const PdfFont regular = tahoma ? *faces.tahomaRegular : faces.cairo ? *faces.cairo : builtin(false);
  const PdfFont bold = tahoma ? *faces.tahomaBold : faces.cairo ? *faces.cairo : builtin(true);
  co_return PdfFontSet{bold, regular, bold, regular};
}

QString SharedPdfFonts::clean(const QString &text) {
  QString kept;
  kept.reserve(text.size());
  for (char32_t c : text.toUcs4())
    if (!isRemovedSymbol(c)) kept += QString::fromUcs4(&c, 1);
  static const QRegularExpression blanks(QStringLiteral("[ \\t]{2,}"));
  kept.replace(blanks, QStringLiteral(" "));
  return kept.trimmed();
}

pdf::TextStyle SharedPdfFonts::arStyle(const PdfFontSet &fonts, bool bold, const QColor &color, qreal size) {
  pdf::TextStyle style;
  style.families = familiesOf({bold ? &fonts.arBold : &fonts.arReg, &fonts.enReg, &fonts.enBold});
  style.bold = bold;
  style.color = color;
  style.size = size;
  return style;
}

pdf::TextStyle SharedPdfFonts::enStyle(const PdfFontSet &fonts, const QColor &color, qreal size, bool bold) {
  pdf::TextStyle style;
  style.families = familiesOf({bold ? &fonts.enBold : &fonts.enReg, &fonts.arReg, &fonts.arBold});
  style.bold = bold;
  style.color = color;
  style.size = size;
  return style;
}

std::shared_ptr<pdf::RichText> SharedPdfFonts::smartText(const PdfFontSet &fonts, const QString &text, qreal size,
                                                         std::optional<pdf::TextAlign> align, bool bold,
                                                         const QColor &color) {
  const QString cleaned = clean(text);
  const bool arabic = pdf::containsArabicScript(cleaned);
  pdf::ParagraphOptions options;
  options.direction = arabic ? pdf::TextDirection::rightToLeft : pdf::TextDirection::leftToRight;
  options.align = align.value_or(arabic ? pdf::TextAlign::right : pdf::TextAlign::left);
  return pdf::text(cleaned, arabic ? arStyle(fonts, bold, color, size) : enStyle(fonts, color, size, bold), options);
}

pdf::BoxPtr SharedPdfFonts::rtlLabelLtrValue(const PdfFontSet &fonts, const QString &label, const QColor &labelColor,
                                             const QColor &valueColor, const QString &value, qreal size,
                                             pdf::Align alignment) {
  const QString cleanValue = clean(value);
  const bool arabicValue = pdf::containsArabicScript(cleanValue);
  pdf::ParagraphOptions valueOptions;
  valueOptions.direction = arabicValue ? pdf::TextDirection::rightToLeft : pdf::TextDirection::leftToRight;
  pdf::ParagraphOptions labelOptions;
  labelOptions.direction = pdf::TextDirection::rightToLeft;
  auto valueText = pdf::text(
      cleanValue, arabicValue ? arStyle(fonts, true, valueColor, size) : enStyle(fonts, valueColor, size, true),
      valueOptions);
  auto labelText = pdf::text(clean(label), arStyle(fonts, true, labelColor, size), labelOptions);
  pdf::ContainerStyle place;
  place.alignX = alignment;
  return pdf::container(pdf::row({valueText, pdf::gap(4), labelText}, {.cross = pdf::Align::center}), place);
}

pdf::BoxPtr SharedPdfFonts::sectionAccentBar(const PdfFontSet &fonts, const QColor &accent, const QColor &background,
                                             const QString &arabicTitle, const QString &englishTitle,
                                             const std::optional<QString> &badgeText) {
  QList<pdf::BoxPtr> children;
  if (!englishTitle.trimmed().isEmpty()) {
    children.append(pdf::flex(pdf::text(clean(englishTitle), enStyle(fonts, accent, 10.4, true),
                                        {.direction = pdf::TextDirection::leftToRight})));
  }
  if (!arabicTitle.trimmed().isEmpty()) {
    if (!children.isEmpty()) children.append(pdf::gap(8));
    children.append(
        pdf::flex(pdf::text(clean(arabicTitle), arStyle(fonts, true, accent, 10.2),
                            {.align = pdf::TextAlign::right, .direction = pdf::TextDirection::rightToLeft})));
  }
  if (badgeText && !badgeText->trimmed().isEmpty()) {
    children.append(pdf::gap(8));
    pdf::ContainerStyle badge;
    badge.padding = pdf::Edges::symmetric(6, 2);
    badge.border = pdf::Border::all({.width = 0.7, .color = accent});
    badge.radius = pdf::Corners::all(4);
    children.append(pdf::container(
        pdf::text(clean(*badgeText), enStyle(fonts, accent, 8.8, true), {.direction = pdf::TextDirection::leftToRight}),
        badge));
  }
  pdf::ContainerStyle bar;
  bar.fill = background;
  bar.border.left = {.width = 3, .color = accent};
  bar.border.bottom = {.width = 0.5, .color = kRuleGrey};
  bar.padding = {8, 5, 8, 5};
  bar.margin = {0, 10, 0, 6};
  return pdf::container(pdf::row(children, {.main = pdf::MainAlign::spaceBetween, .cross = pdf::Align::center}), bar);
}

pdf::BoxPtr SharedPdfFonts::runningHeader(const PdfFontSet &fonts, int pageNumber, int pageCount, const QColor &color,
                                          const QString &title) {
  auto counter = pdf::text(
      QStringLiteral("Page ") + QString::number(pageNumber) + QStringLiteral(" / ") + QString::number(pageCount),
      enStyle(fonts, kPageCounterGrey, 8.8), {.direction = pdf::TextDirection::leftToRight});
  auto strip = pdf::row({pdf::flex(smartText(fonts, title, 9, std::nullopt, true, color)), pdf::gap(8), counter},
                        {.main = pdf::MainAlign::spaceBetween, .cross = pdf::Align::center});
  pdf::ContainerStyle style;
  style.padding.bottom = 4;
  style.border.bottom = {.width = 1, .color = color};
  style.margin.bottom = 8;
  return pdf::container(strip, style);
}

void SharedPdfFonts::resetForTesting() {
  Slots &s = fontSlots();
  release(s.tahomaRegular);
  release(s.tahomaBold);
  release(s.cairo);
}
