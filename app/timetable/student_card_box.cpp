// The card itself: a navy header with the brand and the teacher, the student's details beside
// the QR panel, and a footer with the telephone, the card id and the academy's host.
#include <utility>

#include "platform/pdf/arabic_script.h"
#include "platform/pdf/pdf_branding_assets.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_effects.h"
#include "platform/pdf/pdf_flex.h"
#include "platform/pdf/pdf_image.h"
#include "timetable/student_cards_pdf_builder.h"
#include "timetable/student_qr_identity.h"

namespace {
using pdf::BoxPtr;

const QColor kCardNavy(0x0A2F62);
const QColor kCardBlue(0x124C8C);
const QColor kCardGold(0xE8AD22);
const QColor kCardInk(0x13233A);
const QColor kCardLabel(0x9A730F);
const QColor kCardGrey(0x6D7B8E);
const QColor kCardBorder(0xDCE4ED);

struct CardTextOptions {
  bool bold = false;
  QColor color = Qt::black;
  pdf::TextAlign align = pdf::TextAlign::right;
  bool forceLtr = false;
  int maxLines = 1;
};

// A text run of the card: cleaned, Arabic right to left in the Arabic style, anything else (or
// anything forced) left to right in the English one; "—" when empty; cut at its line limit.
BoxPtr cardText(const PdfFontSet &fonts, const QString &raw, qreal size, CardTextOptions o = {}) {
  QString text = SharedPdfFonts::clean(raw);
  if (text.isEmpty()) text = QStringLiteral(u"—");
  const bool arabic = !o.forceLtr && pdf::containsArabicScript(text);
  pdf::ParagraphOptions options;
  options.align = o.align;
  options.direction = arabic ? pdf::TextDirection::rightToLeft : pdf::TextDirection::leftToRight;
  options.maxLines = o.maxLines;
  pdf::ContainerStyle clip;
  clip.clip = true;
  return pdf::container(pdf::text(text,
                                  arabic ? SharedPdfFonts::arStyle(fonts, o.bold, o.color, size)
                                         : SharedPdfFonts::enStyle(fonts, o.color, size, o.bold),
                                  options),
                        clip);
}

BoxPtr englishText(const PdfFontSet &fonts, const QString &text, qreal size, const QColor &color, bool bold,
                   pdf::TextAlign align = pdf::TextAlign::left) {
  pdf::ParagraphOptions options;
  options.direction = pdf::TextDirection::leftToRight;
  options.align = align;
  options.maxLines = 1;
  return pdf::text(text, SharedPdfFonts::enStyle(fonts, color, size, bold), options);
}

BoxPtr framed(BoxPtr child, pdf::ContainerStyle style) { return pdf::container(std::move(child), std::move(style)); }

pdf::ContainerStyle lightBox(qreal height) {
  pdf::ContainerStyle style;
  style.height = height;
  style.fill = QColor(Qt::white);
  style.border = pdf::Border::all({.width = 0.45, .color = kCardBorder});
  style.radius = pdf::Corners::all(4);
  style.padding = pdf::Edges::symmetric(4.5, 2.5);
  style.alignY = pdf::Align::stretch;
  return style;
}

QString orFallback(const QString &text, const QString &fallback) {
  const QString cleaned = SharedPdfFonts::clean(text);
  return cleaned.isEmpty() ? fallback : cleaned;
}

class CardLayout {
 public:
  CardLayout(const StudentCardsPdfBuilder::CardAssets &assets, const TeacherGroup &group, const QString &code,
             const GroupStudent &student)
      : a_(assets), fonts_(assets.fonts), group_(group), code_(code), student_(student) {}

  BoxPtr build(bool outlined) const {
    const QSizeF size = StudentCardsPdfBuilder::cardSize();
    // The pale circle behind the content, its box 20 pt past the right edge and 24 pt past the
    // bottom.
    pdf::ContainerStyle circle;
    circle.width = 96;
    circle.height = 96;
    circle.radius = pdf::Corners::all(48);
    circle.fill = QColor(0xF5F8FC);
    pdf::ContainerStyle place;
    place.padding = {size.width() - 76, size.height() - 72, 0, 0};
    place.alignX = pdf::Align::start;
    const BoxPtr background = pdf::container(pdf::container(nullptr, circle), place);

    const BoxPtr content = pdf::column({header(), pdf::expanded(body()), footer()});
    pdf::ContainerStyle card;
    card.width = size.width();
    card.height = size.height();
    card.fill = QColor(Qt::white);
    if (outlined) card.border = pdf::Border::all({.width = 0.45, .color = QColor(0xBDBDBD)});
    card.clip = true;
    card.alignY = pdf::Align::stretch;
    return pdf::container(pdf::stack({background, content}), card);
  }

 private:
  BoxPtr text(const QString &t, qreal size, CardTextOptions o = {}) const { return cardText(fonts_, t, size, o); }

  BoxPtr picture(const QImage &image, qreal side, qreal radius) const {
    pdf::ContainerStyle round;
    round.width = side;
    round.height = side;
    round.radius = pdf::Corners::all(radius);
    round.clip = true;
    round.alignY = pdf::Align::stretch;
    return pdf::container(pdf::image(image, {.width = side, .height = side, .fit = pdf::ImageFit::cover}), round);
  }

  BoxPtr header() const {
    pdf::ContainerStyle tile;
    tile.width = 15.5;
    tile.height = 15.5;
    tile.fill = kCardBlue;
    tile.radius = pdf::Corners::all(3.8);
    tile.alignX = pdf::Align::center;
    tile.alignY = pdf::Align::center;
    const BoxPtr icon = a_.appIcon
                            ? picture(*a_.appIcon, 15.5, 3.5)
                            : englishText(fonts_, QStringLiteral("ME"), 5.5, Qt::white, true, pdf::TextAlign::center);
    const BoxPtr brand =
        pdf::row({framed(icon, tile), pdf::gap(4),
                  pdf::column({englishText(fonts_, QStringLiteral("TARNAVELO"), 6.1, Qt::white, true),
                               englishText(fonts_, QStringLiteral("STUDENT ACCESS CARD"), 3.3, kCardGold, true)},
                              {.cross = pdf::Align::start})},
                 {.cross = pdf::Align::center});

    const QString school = orFallback(a_.profile ? a_.profile->schoolName : QString(), QStringLiteral("Tarnavelo"));
    const QString teacher = orFallback(a_.teacherName, QStringLiteral(u"معلم اللغة الإنجليزية"));
    pdf::ContainerStyle names;
    names.width = 96;
    const BoxPtr nameColumn =
        framed(pdf::column({text(school, 5, {.bold = true, .color = Qt::white}),
                            text(teacher, 4.3, {.bold = true, .color = kCardGold}),
                            text(QStringLiteral(u"معلم اللغة الإنجليزية"), 3.1, {.color = QColor(0xDDE8F5)})},
                           {.cross = pdf::Align::stretch}),
               names);
    pdf::ContainerStyle photoFrame;
    photoFrame.width = 18;
    photoFrame.height = 18;
    photoFrame.fill = QColor(0x163D73);
    photoFrame.border = pdf::Border::all({.width = 0.75, .color = kCardGold});
    photoFrame.radius = pdf::Corners::all(4.5);
    photoFrame.padding = pdf::Edges::all(0.8);
    photoFrame.alignX = pdf::Align::center;
    photoFrame.alignY = pdf::Align::center;
    const BoxPtr photo = a_.teacherPhoto ? picture(*a_.teacherPhoto, 18 - 2 * (0.8 + 0.75), 3.8)
                                         : englishText(fonts_, PdfBrandingAssets::teacherInitials(a_.teacherName), 5.8,
                                                       Qt::white, true, pdf::TextAlign::center);
    const BoxPtr teacherSide =
        pdf::row({nameColumn, pdf::gap(4.5), framed(photo, photoFrame)}, {.cross = pdf::Align::center});

    pdf::ContainerStyle band;
    band.height = 27.5;
    band.fill = kCardNavy;
    band.border.bottom = {.width = 1.15, .color = kCardGold};
    band.padding = pdf::Edges::symmetric(7, 0);
    band.alignY = pdf::Align::center;
    return framed(pdf::row({brand, teacherSide}, {.main = pdf::MainAlign::spaceBetween, .cross = pdf::Align::center}),
                  band);
  }

  BoxPtr infoCell(const QString &label, const QString &value, qreal valueSize = 5.4, bool ltrValue = false) const {
    BoxPtr shown = text(value, valueSize, {.bold = true, .color = kCardInk, .forceLtr = ltrValue});
    // A full code is longer than its cell: it is scaled down to fit rather than cut.
    if (ltrValue) shown = pdf::scaleDown(shown);
    return framed(
        pdf::column({text(label, 3.4, {.bold = true, .color = kCardLabel}), pdf::expanded(pdf::gap(0, 0)), shown},
                    {.cross = pdf::Align::stretch}),
        lightBox(22.5));
  }

  BoxPtr body() const {
    const bool hasSchedule = !SharedPdfFonts::clean(group_.scheduleLabel).isEmpty();
    const BoxPtr nameBox =
        framed(pdf::column({text(QStringLiteral(u"اسم الطالب"), 3.6, {.bold = true, .color = kCardLabel}),
                            pdf::expanded(pdf::gap(0, 0)), text(student_.name, 8.4, {.bold = true, .color = kCardInk})},
                           {.cross = pdf::Align::stretch}),
               lightBox(25.5));
    const BoxPtr cells =
        pdf::row({pdf::flex(infoCell(QStringLiteral(u"المجموعة"), group_.name, 5), 32), pdf::gap(3),
                  pdf::flex(infoCell(QStringLiteral(u"الصف الدراسي"),
                                     orFallback(group_.gradeLabel, QStringLiteral(u"اللغة الإنجليزية")), 5),
                            34),
                  pdf::gap(3), pdf::flex(infoCell(QStringLiteral(u"كود الطالب"), code_, 6.1, true), 30)},
                 {.cross = pdf::Align::stretch});

    pdf::ContainerStyle bar;
    bar.width = 1.5;
    bar.height = 12;
    bar.fill = kCardGold;
    pdf::ContainerStyle strip = lightBox(18.5);
    strip.fill = QColor(0xFFF8E6);
    strip.border = pdf::Border::all({.width = 0.45, .color = QColor(0xE7C65E)});
    strip.alignY = pdf::Align::center;
    const BoxPtr schedule = framed(
        pdf::row(
            {pdf::container(nullptr, bar), pdf::gap(4),
             pdf::flex(pdf::column(
                 {text(hasSchedule ? QStringLiteral(u"مواعيد المجموعة") : QStringLiteral(u"حالة بطاقة المتابعة"), 3.3,
                       {.bold = true, .color = QColor(0x8F6A0A)}),
                  text(hasSchedule ? group_.scheduleLabel : QStringLiteral(u"بطاقة متابعة وحضور معتمدة لولي الأمر"),
                       4.8, {.bold = true, .color = kCardBlue})},
                 {.cross = pdf::Align::stretch}))},
            {.cross = pdf::Align::center}),
        strip);

    QString link = StudentQrIdentity::portalUrlFor(code_, a_.profile);
    for (const char *scheme : {"https://", "http://"})
      if (link.startsWith(QLatin1String(scheme))) link = link.mid(qsizetype(qstrlen(scheme)));
    const BoxPtr linkStrip =
        framed(pdf::column({text(QStringLiteral(u"رابط الدخول والمتابعة"), 3.0, {.bold = true, .color = kCardGrey}),
                            pdf::expanded(pdf::gap(0, 0)),
                            pdf::scaleDown(text(link, 4.5, {.bold = true, .color = kCardNavy, .forceLtr = true}))},
                           {.cross = pdf::Align::stretch}),
               lightBox(15.5));

    const BoxPtr info = pdf::column({nameBox, pdf::expanded(pdf::gap(0, 0)), cells, pdf::expanded(pdf::gap(0, 0)),
                                     schedule, pdf::expanded(pdf::gap(0, 0)), linkStrip},
                                    {.cross = pdf::Align::stretch});
    pdf::ContainerStyle area;
    area.padding = {7, 5, 7, 4};
    area.alignY = pdf::Align::stretch;
    return framed(pdf::row({pdf::flex(info), pdf::gap(5), qrPanel()}, {.cross = pdf::Align::stretch}), area);
  }

  BoxPtr qrPanel() const {
    const auto centre = pdf::TextAlign::center;
    pdf::ContainerStyle frame;
    frame.width = 45;
    frame.height = 45;
    frame.fill = QColor(Qt::white);
    frame.border = pdf::Border::all({.width = 0.85, .color = kCardGold});
    frame.radius = pdf::Corners::all(4);
    // The code fills the 39.4 pt square inside the frame's 2.8 pt margin.
    frame.padding = pdf::Edges::all(2.8 - 0.85);
    frame.alignX = pdf::Align::center;
    frame.alignY = pdf::Align::center;
    const QString payload = StudentQrIdentity::qrPayloadFor(code_, group_, a_.profile, student_);
    // A code that carries no link opens nothing from a phone's camera: it is not asked to be
    // scanned, only named for what it holds.
    const bool leadsSomewhere = !StudentQrIdentity::missingLinkNotice(a_.profile).has_value();
    const std::pair<QString, QString> scanPrompt =
        leadsSomewhere ? std::pair{QStringLiteral(u"امسح للدخول"), QStringLiteral(u"وجّه الكاميرا نحو الرمز")}
                       : std::pair{QStringLiteral(u"رمز كود الطالب"), QStringLiteral(u"يحمل كود الطالب واسمه")};
    const BoxPtr code = framed(pdf::qrCode(payload, {.size = 39.4,
                                                     .quietModules = 1,
                                                     .errorCorrection = pdf::QrErrorCorrection::low,
                                                     .color = QColor(0x071D40)}),
                               frame);

    pdf::ContainerStyle bar;
    bar.fill = kCardNavy;
    bar.radius = pdf::Corners::all(3.5);
    bar.padding = pdf::Edges::symmetric(1, 1.6);
    const BoxPtr safe = framed(
        text(QStringLiteral(u"متابعة آمنة وسريعة"), 3.2, {.bold = true, .color = Qt::white, .align = centre}), bar);

    pdf::ContainerStyle panel;
    panel.width = 56;
    panel.fill = QColor(Qt::white);
    panel.border = pdf::Border::all({.width = 0.45, .color = kCardBorder});
    panel.radius = pdf::Corners::all(5);
    panel.padding = pdf::Edges::all(3.5);
    panel.alignY = pdf::Align::stretch;
    return framed(
        pdf::column(
            {text(QStringLiteral(u"دخول ولي الأمر"), 3.6, {.bold = true, .color = kCardBlue, .align = centre}),
             pdf::expanded(pdf::gap(0, 0)), pdf::row({code}, {.main = pdf::MainAlign::center}),
             pdf::expanded(pdf::gap(0, 0)),
             text(scanPrompt.first, 5, {.bold = true, .color = kCardNavy, .align = centre}),
             text(scanPrompt.second, 2.9, {.color = kCardGrey, .align = centre}), pdf::expanded(pdf::gap(0, 0)), safe},
            {.cross = pdf::Align::stretch}),
        panel);
  }

  BoxPtr footer() const {
    QString phone;
    if (a_.profile)
      phone = SharedPdfFonts::clean(a_.profile->phone.trimmed().isEmpty() ? a_.profile->whatsapp : a_.profile->phone);
    if (phone.isEmpty()) phone = QStringLiteral("TARNAVELO");
    const BoxPtr middle = pdf::column(
        {text(QStringLiteral(u"بطاقة خاصة بمتابعة الطالب — يُرجى الاحتفاظ بها"), 2.8,
              {.color = kCardGrey, .align = pdf::TextAlign::center}),
         englishText(fonts_, QStringLiteral("CARD ID: ") + code_, 2.6, QColor(0x8A96A6), true, pdf::TextAlign::center)},
        {.cross = pdf::Align::stretch});
    pdf::ContainerStyle band;
    band.height = 15.5;
    band.border.top = {.width = 0.45, .color = QColor(0xE1E7EF)};
    band.padding = pdf::Edges::symmetric(7, 0);
    band.alignY = pdf::Align::center;
    return framed(
        pdf::row({englishText(fonts_, phone, 4.1, kCardNavy, true), pdf::flex(middle),
                  englishText(fonts_, StudentQrIdentity::webHostName(), 4.1, kCardBlue, true, pdf::TextAlign::right)},
                 {.cross = pdf::Align::center, .spacing = 4}),
        band);
  }

  const StudentCardsPdfBuilder::CardAssets &a_;
  const PdfFontSet &fonts_;
  const TeacherGroup &group_;
  const QString &code_;
  const GroupStudent &student_;
};

}  // namespace

pdf::BoxPtr StudentCardsPdfBuilder::buildCr80Card(const CardAssets &assets, const TeacherGroup &group,
                                                  const QString &code, const GroupStudent &student, bool outlined) {
  return CardLayout(assets, group, code, student).build(outlined);
}
