#include "worksheets/certificate_pdf_builder.h"

#include <utility>

#include "platform/core/ecma_regex.h"
#include "platform/pdf/pdf_branding_assets.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_off_thread.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_flex.h"
#include "platform/pdf/pdf_image.h"
#include "platform/pdf/shared_pdf_fonts.h"
#include "worksheets/worksheet_pdf_text.h"

namespace {

using pdf::BoxPtr;
using Theme = CertificateThemeStyleX;

constexpr int kDateDigits = 8;
constexpr qreal kMetricWidth = 148;

// The fixed texts of one language.
struct CertificateWords {
  QString brand, presentation, signature, verified, citation, groupPrefix, scoreLabel, performanceLabel, rankLabel,
      levelLabel, honors, excellent, topStudent, sealWithout, teacherFallback, language;
};

CertificateWords wordsFor(bool english) {
  if (english) {
    return {QString::fromUtf8("TARNAVELO  •  CERTIFICATE OF ACHIEVEMENT"),
            QStringLiteral("This certificate is proudly presented to"),
            QStringLiteral("Teacher Approval"),
            QStringLiteral("VERIFIED BY TARNAVELO"),
            QStringLiteral("In recognition of outstanding dedication and achievement in English."),
            QStringLiteral("Class / Group: "),
            QStringLiteral("Score / Points"),
            QStringLiteral("Performance"),
            QStringLiteral("Rank"),
            QStringLiteral("Level / Group"),
            QStringLiteral("Honors"),
            QStringLiteral("Excellent"),
            QStringLiteral("Top Student"),
            QStringLiteral("HONOR\nAWARD"),
            QStringLiteral("English Teacher"),
            QStringLiteral("ENGLISH")};
  }
  return {QStringLiteral(u"Tarnavelo  •  شهادة تقدير"),
          QStringLiteral(u"تُمنح هذه الشهادة بكل فخر واعتزاز إلى الطالب / الطالبة"),
          QStringLiteral(u"اعتماد المعلم"),
          QStringLiteral(u"موثقة عبر Tarnavelo"),
          QString(),
          QStringLiteral(u"الصف / المجموعة: "),
          QStringLiteral(u"الدرجة / النقاط"),
          QStringLiteral(u"مؤشر الأداء"),
          QStringLiteral(u"المركز"),
          QStringLiteral(u"الصف / المجموعة"),
          QStringLiteral(u"امتياز"),
          QStringLiteral(u"متميز"),
          QStringLiteral(u"متفوق"),
          QStringLiteral(u"شهادة\nتميز"),
          QStringLiteral(u"معلم اللغة الإنجليزية"),
          QStringLiteral(u"العربية")};
}

QString cleaned(const QString &text) { return SharedPdfFonts::clean(text); }
QString orFallback(const QString &text, const QString &fallback) {
  const QString c = cleaned(text);
  return c.isEmpty() ? fallback : c;
}

// One page's look: the theme's colours, with the black-and-white variants of ink saver.
struct Look {
  CertificateThemeStyle theme;
  bool ink;
  QColor primary, primaryDark, accentBlue, gold, goldDeep, soft, inkText, muted, line, cream, green;

  explicit Look(CertificateThemeStyle t) : theme(t), ink(t == CertificateThemeStyle::inkSaverBw) {
    primary = Theme::pdfPrimary(t);
    primaryDark = Theme::pdfPrimaryDark(t);
    accentBlue = Theme::pdfAccentBlue(t);
    gold = Theme::pdfGold(t);
    goldDeep = Theme::pdfGoldDeep(t);
    soft = ink ? QColor(Qt::white) : Theme::pdfSoftBg(t);
    inkText = ink ? QColor(Qt::black) : QColor(0x10243D);
    muted = ink ? QColor(0x616161) : QColor(0x6D7B8E);
    line = ink ? QColor(0xBDBDBD) : QColor(0xDCE5EF);
    cream = ink ? QColor(Qt::white) : QColor(0xFFF8E5);
    green = ink ? QColor(Qt::black) : QColor(0x178253);
  }
  QColor pick(const QColor &coloured, const QColor &inkSaver) const { return ink ? inkSaver : coloured; }
};

struct Shared {
  WorksheetPdfText text;
  std::optional<QImage> icon, photo;
  bool english = false;
  CertificateWords words;
  QString title, teacher, subtitle, institution, date, batchReason;
};

BoxPtr tile(const std::optional<QImage> &picture, BoxPtr stand, qreal side, qreal padding, const QColor &fill,
            const QColor &border, qreal borderWidth, qreal radius, qreal innerRadius) {
  BoxPtr inside = std::move(stand);
  if (picture) {
    pdf::ContainerStyle crop;
    crop.clip = true;
    crop.radius = pdf::Corners::all(innerRadius);
    inside = pdf::container(
        pdf::image(*picture, {.width = side - 2 * padding, .height = side - 2 * padding, .fit = pdf::ImageFit::cover}),
        crop);
  }
  pdf::ContainerStyle frame;
  frame.width = side;
  frame.height = side;
  frame.padding = pdf::Edges::all(padding);
  frame.fill = fill;
  frame.border = pdf::Border::all({.width = borderWidth, .color = border});
  frame.radius = pdf::Corners::all(radius);
  frame.alignX = pdf::Align::center;
  frame.alignY = pdf::Align::center;
  return pdf::container(inside, frame);
}

class CertificatePage {
 public:
  CertificatePage(const Shared &shared, const Look &look, const CertificateRecipient &recipient, int index)
      : s_(shared), look_(look), r_(recipient) {
    rank_ = CertificatePdfBuilder::inferRank(recipient);
    metrics_ = CertificatePdfBuilder::resolveMetrics(recipient, shared.english, rank_);
    serial_ = CertificatePdfBuilder::serialNumber(shared.date, recipient, index, rank_);
  }

  BoxPtr build() const {
    pdf::ContainerStyle outer;
    outer.margin = pdf::Edges::all(14);
    outer.fill = QColor(Qt::white);
    outer.border = pdf::Border::all({.width = 3.4, .color = look_.primary});
    outer.radius = pdf::Corners::all(16);
    outer.padding = pdf::Edges::all(7);
    outer.alignY = pdf::Align::stretch;  // the frames fill the page
    pdf::ContainerStyle inner;
    inner.fill = QColor(Qt::white);
    inner.border = pdf::Border::all({.width = 1.2, .color = look_.gold});
    inner.radius = pdf::Corners::all(12);
    inner.clip = true;
    inner.alignY = pdf::Align::stretch;
    const BoxPtr layers = pdf::stack({pdf::column({band(), pdf::expanded(body()), footer()}), seal()});
    return pdf::container(pdf::container(layers, inner), outer);
  }

 private:
  std::shared_ptr<pdf::RichText> smart(const QString &text, qreal size, const QColor &color, bool bold = false,
                                       std::optional<pdf::TextAlign> align = std::nullopt, int maxLines = 0) const {
    return s_.text.smart(text, size, color, bold, align, maxLines);
  }

  BoxPtr band() const {
    const QColor onBand = look_.pick(Qt::white, Qt::black);
    const BoxPtr monogram = s_.text.english(PdfBrandingAssets::teacherInitials(QString()), 15, onBand, true);
    const BoxPtr iconTile =
        tile(s_.icon, monogram, 44, 0, look_.pick(look_.accentBlue, Qt::white), look_.gold, 1.2, 10, 9);
    const BoxPtr brand = pdf::column(
        {s_.text.english(QStringLiteral("TARNAVELO"), 12.5, onBand, true), pdf::gap(0, 2),
         smart(s_.institution, 12, look_.pick(look_.gold, look_.primary), true, pdf::TextAlign::left), pdf::gap(0, 2),
         smart(s_.words.brand, 7.5, look_.pick(QColor(0xDDE9F7), look_.muted), true, pdf::TextAlign::left)},
        {.cross = pdf::Align::start});
    const BoxPtr teacher = pdf::column(
        {smart(s_.teacher, 13.5, onBand, true, pdf::TextAlign::right), pdf::gap(0, 2),
         smart(s_.subtitle, 9.2, look_.pick(QColor(0xF5D665), look_.muted), true, pdf::TextAlign::right),
         pdf::gap(0, 1),
         smart(s_.institution, 8.2, look_.pick(QColor(0xDDE9F7), look_.muted), false, pdf::TextAlign::right)},
        {.cross = pdf::Align::end});
    const BoxPtr initials =
        s_.text.english(PdfBrandingAssets::teacherInitials(s_.teacher), 16, look_.pick(Qt::white, look_.primary), true);
    const BoxPtr photoTile = tile(s_.photo ? s_.photo : s_.icon, initials, 56, 2,
                                  look_.pick(QColor(0x163D73), Qt::white), look_.gold, 1.6, 13, 11);
    pdf::ContainerStyle style;
    if (look_.ink) {
      style.fill = QColor(Qt::white);
    } else {
      style.fill = look_.primary;
      style.gradient =
          pdf::Gradient{pdf::Gradient::Direction::leftToRight, {{0, look_.primaryDark}, {1, look_.primary}}};
    }
    style.border.bottom = {.width = 2.8, .color = look_.gold};
    style.padding = pdf::Edges::symmetric(22, 14);
    return pdf::container(
        pdf::row({iconTile, pdf::gap(11), pdf::flex(brand), pdf::gap(11), pdf::flex(teacher), pdf::gap(11), photoTile},
                 {.cross = pdf::Align::center}),
        style);
  }

  BoxPtr metricBox(const QString &label, const QString &value, const QColor &color) const {
    pdf::ContainerStyle style;
    style.width = kMetricWidth;
    style.padding = pdf::Edges::all(10);
    style.fill = look_.soft;
    style.border = pdf::Border::all({.width = 1, .color = look_.line});
    style.radius = pdf::Corners::all(11);
    return pdf::container(pdf::column({smart(label, 8.6, look_.muted, true), pdf::gap(0, 5),
                                       smart(value, 15, color, true, std::nullopt, 1)}),
                          style);
  }

  BoxPtr body() const {
    QString citation = cleaned(r_.reason);
    if (citation.isEmpty()) citation = s_.english ? s_.words.citation : cleaned(s_.batchReason);
    const QString group = cleaned(r_.group);
    pdf::ContainerStyle bar;
    bar.width = 132;
    bar.height = 3.6;
    bar.fill = look_.gold;
    bar.radius = pdf::Corners::all(2);
    QList<BoxPtr> lines = {smart(s_.words.brand, 9, look_.goldDeep, true),
                           pdf::gap(0, 4),
                           smart(s_.title, 27, look_.primary, true),
                           pdf::gap(0, 7),
                           pdf::container(nullptr, bar),
                           pdf::gap(0, 13),
                           smart(s_.words.presentation, 11.2, look_.muted),
                           pdf::gap(0, 7),
                           smart(r_.name, 26, look_.inkText, true),
                           pdf::gap(0, 9),
                           pdf::padded(smart(citation, 11.2, look_.muted), pdf::Edges::symmetric(38, 0))};
    if (!group.isEmpty()) {
      lines << pdf::gap(0, 5)
            << smart(s_.words.groupPrefix + group, 9.8, look_.pick(QColor(0x7A651D), QColor(0x424242)), true);
    }
    lines << pdf::gap(0, 15)
          << pdf::row({metricBox(metrics_.scoreLabel, metrics_.score, look_.primary), pdf::gap(12),
                       metricBox(metrics_.performanceLabel, metrics_.performance, look_.green), pdf::gap(12),
                       metricBox(metrics_.thirdLabel, metrics_.third, look_.primary)},
                      {.main = pdf::MainAlign::center, .cross = pdf::Align::start});
    pdf::ContainerStyle style;
    style.padding = {34, 14, 34, 8};
    style.alignY = pdf::Align::center;
    return pdf::container(pdf::column(lines, {.cross = pdf::Align::center}), style);
  }

  BoxPtr footer() const {
    QString dateLine = QStringLiteral("DATE: ") + s_.date;
    if (!cleaned(r_.code).isEmpty()) dateLine += QString::fromUtf8("  •  ID: ") + cleaned(r_.code);
    pdf::ContainerStyle pill;
    pill.fill = look_.pick(look_.primary, Qt::white);
    if (look_.ink) pill.border = pdf::Border::all({.width = 1, .color = look_.primary});
    pill.radius = pdf::Corners::all(12);
    pill.padding = pdf::Edges::symmetric(14, 5);
    const BoxPtr left =
        pdf::column({s_.text.english(serial_, 7.4, look_.muted, true), pdf::gap(0, 2),
                     s_.text.english(dateLine, 7, look_.pick(QColor(0x8A96A6), QColor(0x616161))), pdf::gap(0, 7),
                     pdf::container(smart(s_.words.verified, 7.6, look_.pick(Qt::white, Qt::black), true), pill)},
                    {.cross = pdf::Align::start});
    pdf::ContainerStyle signatureLine;
    signatureLine.width = 175;
    signatureLine.height = 0.9;
    signatureLine.fill = look_.pick(QColor(0xAEB9C7), QColor(0x616161));
    const BoxPtr right = pdf::column(
        {smart(s_.words.signature, 8.5, look_.muted, true), pdf::gap(0, 6), pdf::container(nullptr, signatureLine),
         pdf::gap(0, 5), smart(s_.teacher, 11.2, look_.inkText, true), pdf::gap(0, 1),
         smart(s_.institution, 7.8, look_.muted), pdf::gap(0, 4),
         s_.text.english(QString::fromUtf8("A4 LANDSCAPE • 300 DPI • ") + s_.words.language, 6.4,
                         look_.pick(QColor(0x8A96A6), QColor(0x757575)))},
        {.cross = pdf::Align::end});
    pdf::ContainerStyle style;
    style.border.top = {.width = 1, .color = look_.line};
    style.padding = {26, 10, 26, 14};
    return pdf::container(pdf::row({left, right}, {.main = pdf::MainAlign::spaceBetween, .cross = pdf::Align::end}),
                          style);
  }

  BoxPtr seal() const {
    pdf::ContainerStyle ring;
    ring.width = 68;
    ring.height = 68;
    ring.fill = look_.cream;
    ring.border = pdf::Border::all({.width = 2.2, .color = look_.gold});
    ring.radius = pdf::Corners::all(34);
    ring.padding = pdf::Edges::all(5);
    pdf::ContainerStyle inner;
    inner.border = pdf::Border::all({.width = 0.9, .color = look_.pick(QColor(0xCBD5E1), QColor(0x757575))});
    inner.radius = pdf::Corners::all(29);
    inner.alignX = pdf::Align::center;
    inner.alignY = pdf::Align::center;
    inner.minHeight = 58;
    const BoxPtr text =
        smart(metrics_.seal, 8.6, look_.pick(QColor(0x8A6812), Qt::black), true, pdf::TextAlign::center);
    pdf::ContainerStyle place;
    place.padding = {0, 102, 26, 0};
    place.alignX = pdf::Align::end;
    return pdf::container(pdf::container(pdf::container(text, inner), ring), place);
  }

  const Shared &s_;
  const Look &look_;
  const CertificateRecipient r_;
  std::optional<int> rank_;
  CertificatePdfBuilder::Metrics metrics_;
  QString serial_;
};

QString firstCapture(const QString &pattern, const QString &text) {
  const auto match = text::ecmaRegex(pattern).match(text);
  return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

QString CertificatePdfBuilder::englishOrdinal(int n) {
  const int hundred = n % 100;
  QString suffix = QStringLiteral("th");
  if (hundred < 11 || hundred > 13) {
    switch (n % 10) {
      case 1:
        suffix = QStringLiteral("st");
        break;
      case 2:
        suffix = QStringLiteral("nd");
        break;
      case 3:
        suffix = QStringLiteral("rd");
        break;
      default:
        break;
    }
  }
  return QString::number(n) + suffix;
}

std::optional<int> CertificatePdfBuilder::inferRank(const CertificateRecipient &r) {
  if (r.rank && *r.rank > 0) return r.rank;
  const QString text = r.achievement + QLatin1Char(' ') + r.reason;
  QString digits = firstCapture(QStringLiteral("#(\\d+)"), text);
  if (digits.isEmpty()) digits = firstCapture(QStringLiteral(u"المركز\\s*(\\d+)"), text);
  if (!digits.isEmpty()) return digits.toInt();
  if (text.contains(QStringLiteral(u"الأول"))) return 1;
  if (text.contains(QStringLiteral(u"الثاني"))) return 2;
  if (text.contains(QStringLiteral(u"الثالث"))) return 3;
  return std::nullopt;
}

CertificatePdfBuilder::Metrics CertificatePdfBuilder::resolveMetrics(const CertificateRecipient &r, bool english,
                                                                     std::optional<int> rank) {
  const CertificateWords w = wordsFor(english);
  const QString achievement = cleaned(r.achievement);
  const QString percent = firstCapture(QStringLiteral("(\\d{1,3})\\s*%"), achievement);
  const QString fraction = firstCapture(QStringLiteral("(\\d+(?:\\.\\d+)?\\s*/\\s*\\d+(?:\\.\\d+)?)"), achievement);
  Metrics m;
  m.scoreLabel = w.scoreLabel;
  m.performanceLabel = w.performanceLabel;
  if (!cleaned(r.scoreText).isEmpty())
    m.score = cleaned(r.scoreText);
  else if (!fraction.isEmpty())
    m.score = fraction;
  else if (!percent.isEmpty())
    m.score = percent + QLatin1Char('%');
  else if (!achievement.isEmpty())
    m.score = achievement;
  else
    m.score = w.honors;
  if (!cleaned(r.percentText).isEmpty())
    m.performance = cleaned(r.percentText);
  else if (!percent.isEmpty())
    m.performance = percent + QLatin1Char('%');
  else
    m.performance = w.excellent;
  if (rank) {
    m.thirdLabel = w.rankLabel;
    m.third = english ? englishOrdinal(*rank) : QStringLiteral(u"المركز ") + QString::number(*rank);
    m.seal = english ? englishOrdinal(*rank).toUpper() + QStringLiteral("\nPLACE") : m.third;
  } else {
    m.thirdLabel = w.levelLabel;
    m.third = orFallback(r.group, w.topStudent);
    m.seal = percent.isEmpty() ? w.sealWithout : percent + QLatin1Char('%');
  }
  return m;
}

QString CertificatePdfBuilder::dateKey(const QString &dateText) {
  QString digits;
  for (QChar c : dateText)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
  return digits.leftJustified(kDateDigits, QLatin1Char('0'), true);
}

QString CertificatePdfBuilder::serialNumber(const QString &dateText, const CertificateRecipient &r, int index,
                                            std::optional<int> rank) {
  const QString code = r.code.trimmed().toUpper();
  const QString who = code.isEmpty() ? QStringLiteral("S%1").arg(index + 1, 2, 10, QLatin1Char('0')) : code;
  return QStringLiteral("CERT-TN-") + dateKey(dateText) + QLatin1Char('-') + who +
         (rank ? QStringLiteral("-R") + QString::number(*rank) : QString());
}

namespace {
// Outside the coroutine, whose frame must not hold this file's own types.
pdf::Document certificateDocument(const CertificateBatchConfig &config, const PdfFontSet &fonts,
                                  std::optional<QImage> icon, std::optional<QImage> photo) {
  auto shared = std::make_shared<Shared>();
  shared->text.fonts = fonts;
  shared->text.defaultAlign = pdf::TextAlign::center;
  shared->icon = std::move(icon);
  shared->photo = std::move(photo);
  shared->english = config.language == CertificateLanguage::english;
  shared->words = wordsFor(shared->english);
  shared->title = shared->english ? orFallback(config.titleEn, QStringLiteral("Certificate of Achievement"))
                                  : orFallback(config.titleAr, QStringLiteral(u"شهادة تقدير"));
  shared->teacher = orFallback(config.teacherName, shared->words.teacherFallback);
  shared->subtitle = orFallback(config.teacherSubtitle, shared->words.teacherFallback);
  shared->institution = orFallback(config.institution, QStringLiteral("Tarnavelo"));
  shared->date = cleaned(config.dateText);
  shared->batchReason = config.reason;
  QList<CertificateRecipient> recipients = config.recipients;
  if (recipients.isEmpty()) recipients << CertificateRecipient{QStringLiteral(u"الطالب المتفوق")};

  auto look = std::make_shared<const Look>(config.theme);
  pdf::Document doc(pdf::PageFormat::a4Landscape(), pdf::Edges::all(0));
  doc.setInfo({shared->title, shared->teacher, QStringLiteral("Tarnavelo")});
  for (int i = 0; i < recipients.size(); ++i) {
    auto page = std::make_shared<const CertificatePage>(*shared, *look, recipients[i], i);
    doc.addFixedPage([page, shared, look](int, int) { return page->build(); });
  }
  return doc;
}
}  // namespace

QCoro::Task<QByteArray> CertificatePdfBuilder::buildPdfBytes(CertificateBatchConfig config,
                                                             std::shared_ptr<WorkProgress> progress) {
  const PdfFontSet fonts = co_await SharedPdfFonts::load();
  std::optional<QImage> icon = co_await PdfBrandingAssets::loadAppIcon();
  std::optional<QImage> photo = co_await PdfBrandingAssets::loadTeacherPhoto(config.teacherPhoto);
  // One page per recipient: a class's batch is laid out and written off the window's thread.
  co_return co_await pdf::bytesOffThread(
      [config = std::move(config), fonts, icon = std::move(icon), photo = std::move(photo)] {
        pdf::Document doc = certificateDocument(config, fonts, icon, photo);
        return doc.toPdf();
      },
      std::move(progress));
}
