/*
 * Turns a teacher's profile into a one-page A4 poster. content() first reduces the inputs to
 * cleaned, ready-to-print strings and decides what is left out; Poster then only lays those
 * strings out, with colours taken from Palette. buildPosterPdf() ties the steps together: it waits
 * for the fonts, makes the content, wraps it in a document and renders the bytes. A rule about
 * what may be printed therefore belongs in content(), and a rule about how it looks in Poster.
 */
#include "teacher_profile/teacher_qr_poster_pdf_builder.h"

#include "platform/core/arabic_count.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_flex.h"
#include "platform/pdf/pdf_image.h"
#include "platform/pdf/pdf_table.h"
#include "platform/pdf/pdf_wrap.h"
#include "platform/pdf/shared_pdf_fonts.h"
#include "services/app_identity.h"
#include "teacher_accounts/center_schedule.h"

namespace {
using pdf::BoxPtr;

QString cleaned(const QString &text) { return SharedPdfFonts::clean(text); }

// The printed poster's inks: fixed colours (or black on white), whatever the screen's theme is.
struct Palette {
  bool bw;
  QColor primary, accent, panel;
  explicit Palette(bool blackAndWhite)
      : bw(blackAndWhite),
        primary(blackAndWhite ? QColor(Qt::black) : QColor(0x0B2C59)),
        accent(blackAndWhite ? QColor(0x424242) : QColor(0xB45309)),
        panel(blackAndWhite ? QColor(Qt::white) : QColor(0xF8FAFC)) {}
  // For colours outside the three inks: pick(white, black) gives white text on the coloured header
  // and black text in the black and white print.
  QColor pick(const QColor &colour, const QColor &mono) const { return bw ? mono : colour; }
};

class Poster {
 public:
  Poster(const TeacherQrPosterContent &content, const PdfFontSet &fonts, const Palette &palette)
      : c_(content), fonts_(fonts), p_(palette) {}

  BoxPtr build() const {
    // The identity and the QR block are always present; contact and schedule bring their own gap
    // with them, so a part left out leaves no double space.
    QList<BoxPtr> parts{identity(), pdf::gap(0, 14), qrBlock()};
    if (c_.showContact) parts << pdf::gap(0, 12) << contact();
    if (!c_.schedules.isEmpty()) parts << pdf::gap(0, 14) << scheduleTable();
    // The empty expanded part takes the height left over and so pushes the rule and the footer to
    // the bottom of the frame. Both containers below stretch vertically to give the column that
    // height.
    parts << pdf::expanded(pdf::gap(0, 0)) << rule() << pdf::gap(0, 6) << footer();
    pdf::ContainerStyle inner;
    inner.border = pdf::Border::all({.width = 1, .color = p_.accent});
    inner.radius = pdf::Corners::all(12);
    inner.padding = pdf::Edges::all(18);
    inner.alignY = pdf::Align::stretch;
    // The second border lies around the first with a padding of 5 between them, which makes the
    // double frame.
    pdf::ContainerStyle outer;
    outer.margin = pdf::Edges::all(24);
    outer.border = pdf::Border::all({.width = 2.6, .color = p_.primary});
    outer.radius = pdf::Corners::all(16);
    outer.padding = pdf::Edges::all(5);
    outer.alignY = pdf::Align::stretch;
    return pdf::container(pdf::container(pdf::column(parts), inner), outer);
  }

 private:
  std::shared_ptr<pdf::RichText> text(const QString &t, qreal size, const QColor &color, bool bold = false,
                                      std::optional<pdf::TextAlign> align = std::nullopt) const {
    return SharedPdfFonts::smartText(fonts_, t, size, align, bold, color);
  }

  BoxPtr identity() const {
    const auto centre = pdf::TextAlign::center;
    QList<BoxPtr> lines{text(QStringLiteral(u"بطاقة المعلم الرسمية • منصة Tarnavelo"), 10.5,
                             p_.pick(QColor(0xFDE68A), p_.primary), true, centre),
                        pdf::gap(0, 4), text(c_.name, 21, p_.pick(Qt::white, Qt::black), true, centre)};
    // The English name bypasses text() and is set as a left-to-right paragraph in the English
    // style, still centred like the lines around it.
    if (!c_.englishName.isEmpty()) {
      pdf::ParagraphOptions ltr;
      ltr.direction = pdf::TextDirection::leftToRight;
      ltr.align = centre;
      lines << pdf::gap(0, 3)
            << pdf::text(c_.englishName,
                         SharedPdfFonts::enStyle(fonts_, p_.pick(Qt::white, QColor(0x424242)), 12.5, true), ltr);
    }
    if (!c_.schoolLine.isEmpty())
      lines << pdf::gap(0, 4) << text(c_.schoolLine, 10.5, p_.pick(QColor(0xE2E8F0), QColor(0x424242)), false, centre);
    pdf::ContainerStyle style;
    style.padding = pdf::Edges::symmetric(16, 14);
    style.radius = pdf::Corners::all(12);
    // The black and white print replaces the solid fill with a border, because the name is then
    // drawn in black and would vanish on a primary fill, which is black too.
    if (p_.bw) {
      style.fill = QColor(Qt::white);
      style.border = pdf::Border::all({.width = 1.4, .color = p_.primary});
    } else {
      style.fill = p_.primary;
    }
    return pdf::container(pdf::column(lines, {.cross = pdf::Align::stretch}), style);
  }

  // The colour matters only in the colour print; otherwise both the border and the label turn
  // black.
  BoxPtr pill(const QString &label, const QColor &colour) const {
    const QColor ink = p_.pick(colour, Qt::black);
    pdf::ContainerStyle style;
    style.fill = QColor(Qt::white);
    style.border = pdf::Border::all({.width = 0.9, .color = ink});
    style.radius = pdf::Corners::all(9);
    style.padding = pdf::Edges::symmetric(8, 3);
    return pdf::container(text(label, 9.2, ink, true), style);
  }

  BoxPtr qrBlock() const {
    pdf::ContainerStyle codeBox;
    codeBox.fill = QColor(Qt::white);
    codeBox.border = pdf::Border::all({.width = 1.4, .color = p_.primary});
    codeBox.radius = pdf::Corners::all(8);
    codeBox.padding = pdf::Edges::all(4);
    const BoxPtr code = pdf::container(pdf::qrCode(c_.qrData, {.size = 118}), codeBox);
    QList<BoxPtr> side{text(QStringLiteral(u"امسح كود QR بهاتفك للوصول لصفحة المعلم"), 12.5, p_.primary, true),
                       pdf::gap(0, 6), text(c_.bio, 10.2, QColor(0x424242))};
    // A badge starting with "التقييم" gets the accent ink. content() writes that prefix, so the
    // two texts must change together.
    if (!c_.badges.isEmpty()) {
      QList<BoxPtr> pills;
      // The badges read from the right: the row is laid out from the left, so it is reversed.
      for (int i = static_cast<int>(c_.badges.size()) - 1; i >= 0; --i)
        pills << pill(c_.badges[i], c_.badges[i].startsWith(QStringLiteral(u"التقييم")) ? p_.accent : p_.primary);
      side << pdf::gap(0, 8) << pdf::wrap(pills, {.lineAlign = pdf::Align::end, .spacing = 6, .runSpacing = 6});
    }
    pdf::ContainerStyle panel;
    panel.fill = p_.panel;
    panel.border = pdf::Border::all({.width = 0.9, .color = p_.pick(QColor(0xE0E0E0), Qt::black)});
    panel.radius = pdf::Corners::all(12);
    panel.padding = pdf::Edges::all(12);
    return pdf::container(pdf::row({pdf::flex(pdf::column(side, {.cross = pdf::Align::stretch})), pdf::gap(14), code},
                                   {.cross = pdf::Align::center}),
                          panel);
  }

  // Called only when showContact is set, which content() does only if at least one of the three
  // values is there, so the box is never empty.
  BoxPtr contact() const {
    QList<BoxPtr> items;
    if (!c_.whatsapp.isEmpty())
      items << SharedPdfFonts::rtlLabelLtrValue(fonts_, QStringLiteral(u"واتساب الحجز: "), Qt::black, Qt::black,
                                                c_.whatsapp, 10.5);
    if (!c_.phone.isEmpty())
      items << SharedPdfFonts::rtlLabelLtrValue(fonts_, QStringLiteral(u"اتصال: "), Qt::black, Qt::black, c_.phone,
                                                10.5);
    if (!c_.telegram.isEmpty())
      items << SharedPdfFonts::rtlLabelLtrValue(fonts_, QStringLiteral(u"تليجرام: "), Qt::black, Qt::black, c_.telegram,
                                                10.2);
    // The items are added in reading order and then reversed, for the same reason as the badges:
    // WhatsApp comes first and ends up at the right.
    std::reverse(items.begin(), items.end());
    pdf::ContainerStyle style;
    style.fill = QColor(Qt::white);
    style.border = pdf::Border::all({.width = 1, .color = p_.primary});
    style.radius = pdf::Corners::all(10);
    style.padding = pdf::Edges::all(10);
    return pdf::container(
        pdf::column({text(QStringLiteral(u"بيانات التواصل وحجز المجموعات"), 11.5, p_.primary, true), pdf::gap(0, 6),
                     pdf::wrap(items, {.lineAlign = pdf::Align::end, .spacing = 18, .runSpacing = 4})}),
        style);
  }

  // An empty value is printed as "-", so a missing grade or time does not leave a blank cell.
  BoxPtr cell(const QString &t, bool bold = false, const QColor &colour = Qt::black) const {
    return text(t.isEmpty() ? QStringLiteral("-") : t, 9.2, colour, bold, pdf::TextAlign::center);
  }

  BoxPtr scheduleTable() const {
    const QColor headText = p_.pick(Qt::white, Qt::black);
    // Right to left: the first column of the table is drawn at the right edge.
    QList<pdf::Table::Cells> rows{{cell(QStringLiteral(u"حالة الحجز"), true, headText),
                                   cell(QStringLiteral(u"الأيام والتوقيت"), true, headText),
                                   cell(QStringLiteral(u"الصف الدراسي"), true, headText),
                                   cell(QStringLiteral(u"السنتر / المجموعة"), true, headText)}};
    // The cells follow the header's order: status, time, grade, centre. A new column has to be
    // added to the header, to this row and to the widths below together.
    for (const auto &s : c_.schedules)
      rows.append({cell(s.status, true, p_.accent), cell(s.when), cell(s.grade), cell(s.centre, true)});
    pdf::TableStyle style;
    // The widths are shares of 8.5 in total, so the centre column with 2.6 gets about 31 percent
    // of the table.
    style.columns = {{.flex = 1.5}, {.flex = 2.4}, {.flex = 2.0}, {.flex = 2.6}};
    style.headerRows = 1;
    style.borderWidth = 0.7;
    style.borderColor = p_.pick(QColor(0xBDBDBD), Qt::black);
    style.headerFill = p_.pick(p_.primary, QColor(0xEEEEEE));
    style.cellPadding = pdf::Edges::symmetric(5, 5);
    return pdf::column({text(QStringLiteral(u"جدول مواعيد الحصص والسناتر المعتمدة"), 12, p_.primary, true),
                        pdf::gap(0, 6), pdf::table(rows, style)});
  }

  // A container without a child, whose fixed height and fill draw it as a thin line.
  BoxPtr rule() const {
    pdf::ContainerStyle line;
    line.height = 0.7;
    line.fill = QColor(0xBDBDBD);
    return pdf::container(nullptr, line);
  }

  BoxPtr footer() const {
    pdf::ParagraphOptions ltr;
    ltr.direction = pdf::TextDirection::leftToRight;
    ltr.align = pdf::TextAlign::left;
    return pdf::row(
        {pdf::text(QStringLiteral("Tarnavelo App"), SharedPdfFonts::enStyle(fonts_, p_.primary, 9, true), ltr),
         pdf::flex(text(QStringLiteral(u"Tarnavelo • بطاقة المعلم الرسمية"), 9, QColor(0x616161), false,
                        pdf::TextAlign::right))},
        {.cross = pdf::Align::center});
  }

  // The three members are references, so content, fonts and palette must outlive the Poster. The
  // page builder keeps to this by calling build() on a temporary while its own copies are alive.
  const TeacherQrPosterContent &c_;
  const PdfFontSet &fonts_;
  const Palette &p_;
};

pdf::Document posterDocument(const TeacherQrPosterContent &c, const PdfFontSet &fonts, bool blackAndWhite) {
  const Palette palette(blackAndWhite);
  // The page has no margin of its own, as the outer frame already carries one of 24.
  pdf::Document doc(pdf::PageFormat::a4Portrait(), pdf::Edges::all(0));
  doc.setInfo({QStringLiteral("Teacher QR Poster"), c.name, QStringLiteral("Tarnavelo")});
  // The lambda captures copies because it is handed to a document that outlives this call: palette
  // is a local here, and the caller passes the content as a temporary that is gone before toPdf()
  // runs.
  doc.addFixedPage([c, fonts, palette](int, int) { return Poster(c, fonts, palette).build(); });
  return doc;
}
}  // namespace

QString TeacherQrPosterPdfBuilder::qrData() { return app_identity::storePageUrl().toString(QUrl::FullyEncoded); }

// A missing profile is valid input: the poster then has the name, the standard sentence as its
// bio, no contact box and no schedule. Only the notes and rating badges can still appear, since
// they come from the inputs themselves.
TeacherQrPosterContent TeacherQrPosterPdfBuilder::content(const TeacherQrPosterInputs &in) {
  TeacherQrPosterContent c;
  const std::optional<TeacherProfile> &p = in.profile;
  c.name = cleaned(in.teacherName);
  const QString english = p ? cleaned(p->examHeaderNameEn) : QString();
  // An English name that differs from the main name only in letter case is dropped, so the same
  // name is not printed twice.
  if (!english.isEmpty() && english.compare(c.name, Qt::CaseInsensitive) != 0) c.englishName = english;
  QStringList school;
  // The cleaned text is tested, not the raw one, so a value that cleans to nothing leaves no stray
  // bullet in the joined line.
  if (p && !cleaned(p->schoolName).isEmpty()) school << cleaned(p->schoolName);
  if (p && !cleaned(p->governorate).isEmpty()) school << cleaned(p->governorate);
  c.schoolLine = school.join(QStringLiteral("  •  "));
  c.bio = p && !p->bio.trimmed().isEmpty()
              ? cleaned(p->bio)
              : QStringLiteral(u"معلم معتمد عبر منصة Tarnavelo — مذكرات مجانية واختبارات إلكترونية ومتابعة دورية.");
  const QString phone = p ? cleaned(p->phone) : QString();
  // A blank WhatsApp number falls back to the phone number.
  c.whatsapp = p && !p->whatsapp.trimmed().isEmpty() ? cleaned(p->whatsapp) : phone;
  // The phone is kept only when it differs. A profile with just a phone number gets it as WhatsApp
  // and an empty phone, so one number does not appear under two labels.
  c.phone = phone != c.whatsapp ? phone : QString();
  c.telegram = p ? cleaned(p->telegram) : QString();
  // Without a profile this is true, but the three values are then empty and the contact box stays
  // off.
  const bool allowed = !p || p->allowContact;
  c.showContact = allowed && (!c.whatsapp.isEmpty() || !phone.isEmpty() || !c.telegram.isEmpty());
  // Clearing the values keeps the numbers of a teacher who does not allow contact out of the
  // content altogether, not just out of the layout.
  if (!c.showContact) c.whatsapp = c.phone = c.telegram = QString();
  const QList<Json> schedules = p ? p->centerSchedules : QList<Json>();
  // Counts all schedules, while the loop below keeps at most maxScheduleRows of them; the badge
  // further down therefore shows the full number even when the table is cut.
  c.scheduleCount = static_cast<int>(schedules.size());
  for (const Json &s : schedules.mid(0, maxScheduleRows)) {
    QStringList when;
    // A blank part is skipped before joining, so days without a time give the days alone, with no
    // bullet.
    for (const char *key : {"days", "time"})
      if (!center_schedule::field(s, key).trimmed().isEmpty()) when << cleaned(center_schedule::field(s, key));
    c.schedules.append({cleaned(center_schedule::field(s, "centerName")), cleaned(center_schedule::field(s, "grade")),
                        when.join(QStringLiteral(" • ")), cleaned(center_schedule::status(s))});
  }
  // The order of adding is the reading order from the right: notes, rating, appointments.
  if (in.notesCount > 0) c.badges << arabicCount(in.notesCount, arabic_nouns::note) + QStringLiteral(u" مجانية");
  // A rating of 4.56 is printed as "4.6 / 5"; a missing or zero rating gives no badge.
  if (in.averageRating && *in.averageRating > 0)
    c.badges << QStringLiteral(u"التقييم: ") + QString::number(*in.averageRating, 'f', 1) + QStringLiteral(" / 5");
  if (c.scheduleCount > 0)
    c.badges << arabicCount(c.scheduleCount, arabic_nouns::appointment) + QStringLiteral(u" متاحة");
  c.qrData = qrData();
  return c;
}

// The inputs are taken by value because they are used after the wait for the fonts, when an
// argument held by reference might already be gone.
QCoro::Task<QByteArray> TeacherQrPosterPdfBuilder::buildPosterPdf(TeacherQrPosterInputs inputs) {
  const PdfFontSet fonts = co_await SharedPdfFonts::load();
  pdf::Document doc = posterDocument(content(inputs), fonts, inputs.blackAndWhite);
  co_return doc.toPdf();
}
