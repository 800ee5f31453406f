/*
 * Writes the message that invites students to a teacher's app and lays out a one-page A4 poster
 * with the same link as a QR code. The poster is a coloured heading, a middle block with the code,
 * the link and any passcode, and a footer, stacked inside a frame. build() trims and cleans the
 * texts once and hands them to the block helpers, which leave out the tagline or passcode when it
 * is empty.
 */
#include "academy/teacher_app_poster.h"

#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_flex.h"
#include "platform/pdf/pdf_image.h"
#include "platform/pdf/shared_pdf_fonts.h"

namespace teacher_app_poster {

// The link stands alone on its line, with no text touching it. A blank app name gives a general
// one, and a blank passcode drops its whole paragraph, the empty line before it included.
QString invitationText(const QString &appName, const QString &link, const QString &passcode) {
  const QString name = appName.trimmed().isEmpty() ? QStringLiteral(u"تطبيقي التعليمي") : appName.trimmed();
  QString message = QStringLiteral(u"تطبيق ") + name + QStringLiteral(u" الرسمي للطلاب\n") +
                    QStringLiteral(u"الاختبارات الإلكترونية، المذكرات، المواعيد، ولوحة الشرف في مكان واحد.\n") +
                    QStringLiteral("\n") +
                    QStringLiteral(u"افتح الرابط ثم اضغط (تثبيت التطبيق) ليظهر بأيقونته على شاشة هاتفك:\n") + link +
                    QStringLiteral("\n");
  if (!passcode.trimmed().isEmpty())
    message +=
        QStringLiteral("\n") + QStringLiteral(u"رمز الدخول الخاص بطلابي: ") + passcode.trimmed() + QStringLiteral("\n");
  return message;
}

QString documentName(const QString &slug) { return QStringLiteral("teacher_app_qr_") + slug + QStringLiteral(".pdf"); }

namespace {
using namespace pdf;

BoxPtr posterCentered(const PdfFontSet &fonts, const QString &text, qreal size, bool bold, const QColor &color) {
  return SharedPdfFonts::smartText(fonts, text, size, TextAlign::center, bold, color);
}

// Expects name and tagline already cleaned by build(); the copies inside t are the raw ones, and
// only the theme is read from it.
BoxPtr posterTopBlock(const PdfFontSet &fonts, const TeacherAppPosterTexts &t, const QString &name,
                      const QString &tagline) {
  QList<BoxPtr> lines{posterCentered(fonts, QStringLiteral(u"التطبيق الرسمي للطلاب"), 13, true, Qt::white), gap(0, 6),
                      posterCentered(fonts, name, 24, true, Qt::white)};
  // The gap goes in with the tagline, so an empty one leaves no extra space under the name.
  if (!tagline.isEmpty()) {
    lines.push_back(gap(0, 6));
    lines.push_back(posterCentered(fonts, tagline, 12.5, false, QColor(0xEE, 0xEE, 0xEE)));
  }
  ContainerStyle box;
  box.fill = t.theme;
  box.radius = Corners::all(12);
  box.padding = Edges{20, 18, 20, 18};
  return container(column(lines), box);
}

BoxPtr posterMiddleBlock(const PdfFontSet &fonts, const TeacherAppPosterTexts &t, const QString &passcode) {
  ContainerStyle qrBox;
  qrBox.fill = Qt::white;
  qrBox.border = Border::all({2, t.theme});
  qrBox.radius = Corners::all(14);
  qrBox.padding = Edges::all(16);
  qrBox.alignX = Align::center;
  QrStyle qr;
  qr.size = 210;
  // The QR code and the printed line both use t.link as given, so what is scanned and what is
  // typed by hand agree. The line is set left to right, as a web address reads, though the text
  // around it is Arabic.
  QList<BoxPtr> lines{posterCentered(fonts, QStringLiteral(u"وجّه كاميرا هاتفك نحو الرمز لتثبيت التطبيق فوراً على شاشتك"),
                                     14, true, t.theme),
                      gap(0, 18), row({container(qrCode(t.link, qr), qrBox)}, {.main = MainAlign::center}), gap(0, 14),
                      text(t.link, SharedPdfFonts::enStyle(fonts, QColor(0x42, 0x42, 0x42), 12, true),
                           {.align = TextAlign::center, .direction = TextDirection::leftToRight})};
  // The gap and the box are added together, so a poster without a passcode ends at the link.
  if (!passcode.isEmpty()) {
    ContainerStyle pass;
    pass.fill = QColor(0xFF, 0xFB, 0xEB);
    pass.border = Border::all({1, QColor(0xD9, 0x77, 0x06)});
    pass.radius = Corners::all(8);
    pass.padding = Edges{14, 6, 14, 6};
    lines.push_back(gap(0, 10));
    lines.push_back(row({container(posterCentered(fonts, QStringLiteral(u"رمز الدخول للطلاب: ") + passcode, 12.5, true,
                                                  QColor(0x92, 0x40, 0x0E)),
                                   pass)},
                        {.main = MainAlign::center}));
  }
  return column(lines);
}

BoxPtr posterBottomBlock(const PdfFontSet &fonts) {
  // A container with no child, one unit high and filled grey, serves as the dividing line.
  ContainerStyle line;
  line.fill = QColor(0xE0, 0xE0, 0xE0);
  line.height = 1;
  return column({container(nullptr, line), gap(0, 6),
                 posterCentered(fonts, QStringLiteral(u"يعمل على هواتف أندرويد وآيفون • بدعم من منصة Tarnavelo"), 11,
                                false, QColor(0x75, 0x75, 0x75))});
}
}  // namespace

std::unique_ptr<pdf::Document> build(const PdfFontSet &fonts, const TeacherAppPosterTexts &texts) {
  const QString name = SharedPdfFonts::clean(texts.appName.trimmed());
  const QString tagline = SharedPdfFonts::clean(texts.tagline.trimmed());
  // Cleaned before the middle block tests it, so a passcode with nothing left after trimming and
  // cleaning prints no empty box.
  const QString passcode = SharedPdfFonts::clean(texts.passcode.trimmed());
  auto document = std::make_unique<pdf::Document>(pdf::PageFormat::a4Portrait(), pdf::Edges::all(28));
  document->setInfo({.title = name, .author = name, .creator = QStringLiteral("Tarnavelo")});
  const PdfFontSet &fontsCopy = fonts;
  // The page function captures by value, the font set behind the reference included, so it does
  // not depend on the caller's objects still existing when the page is drawn.
  const TeacherAppPosterTexts t = texts;
  document->addFixedPage([fontsCopy, t, name, tagline, passcode](int, int) -> pdf::BoxPtr {
    const pdf::PageFormat a4 = pdf::PageFormat::a4Portrait();
    pdf::ContainerStyle frame;
    frame.margin = pdf::Edges::all(28);
    frame.border = pdf::Border::all({3, t.theme});
    frame.radius = pdf::Corners::all(16);
    frame.padding = pdf::Edges::all(22);
    frame.alignY = pdf::Align::stretch;
    // The frame's margin of 28 on both sides makes the 56 taken off the width, and likewise the
    // height; change the margin and both must follow.
    frame.width = a4.size.width() - 56;
    frame.height = a4.size.height() - 56;
    // The two empty expanded boxes take up the spare height, holding the heading at the top and
    // the footer at the bottom with the QR block between them. A longer tagline or a passcode box
    // eats into that space.
    return pdf::container(pdf::column({posterTopBlock(fontsCopy, t, name, tagline), pdf::expanded(pdf::gap(0, 0)),
                                       posterMiddleBlock(fontsCopy, t, passcode), pdf::expanded(pdf::gap(0, 0)),
                                       posterBottomBlock(fontsCopy)}),
                          frame);
  });
  return document;
}

}  // namespace teacher_app_poster
