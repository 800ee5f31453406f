#include "timetable/student_cards_pdf_builder.h"

#include "platform/core/workspace_files.h"
#include "platform/pdf/pdf_branding_assets.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_flex.h"
#include "platform/pdf/pdf_off_thread.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "timetable/student_qr_identity.h"

namespace {
using pdf::BoxPtr;
using CardAssets = StudentCardsPdfBuilder::CardAssets;

QCoro::Task<CardAssets> loadAssets(std::optional<TeacherProfile> profile, QString teacherName) {
  CardAssets assets;
  assets.fonts = co_await SharedPdfFonts::load();
  assets.profile = profile ? profile : TeacherAuthService::currentProfileNotifier().value();
  assets.teacherName = teacherName;
  assets.appIcon = co_await PdfBrandingAssets::loadAppIcon();
  if (assets.profile) assets.teacherPhoto = co_await PdfBrandingAssets::loadTeacherPhoto(assets.profile->photoUrl);
  co_return assets;
}

pdf::DocumentInfo infoFor(const QString &title, const CardAssets &assets) {
  return {title, SharedPdfFonts::clean(assets.teacherName), QStringLiteral("Tarnavelo")};
}

pdf::Document cardDocument() { return pdf::Document({StudentCardsPdfBuilder::cardSize()}, pdf::Edges::all(0)); }

// A group without students: one A4 page that says so.
QByteArray emptyGroupPdf(const CardAssets &assets, const TeacherGroup &group, const QString &title) {
  pdf::Document doc({StudentCardsPdfBuilder::a4Size()}, pdf::Edges::all(24));
  doc.setInfo(infoFor(title, assets));
  doc.addFixedPage([fonts = assets.fonts, name = group.name](int, int) -> BoxPtr {
    pdf::ContainerStyle page;
    page.width = StudentCardsPdfBuilder::a4Size().width();
    page.height = StudentCardsPdfBuilder::a4Size().height();
    page.padding = pdf::Edges::all(24);
    page.alignX = pdf::Align::stretch;
    page.alignY = pdf::Align::center;
    return pdf::container(SharedPdfFonts::smartText(fonts, QStringLiteral(u"لا يوجد طلاب مسجلون في المجموعة: ") + name,
                                                    13, pdf::TextAlign::center, true),
                          page);
  });
  return doc.toPdf();
}

struct PlacedCard {
  int index;
  GroupStudent student;
};

// One A4 sheet: the header line 8 pt above the rows of two cards, every card in its column even
// when the last row holds one.
BoxPtr sheet(const CardAssets &assets, const TeacherGroup &group, const QList<PlacedCard> &cards) {
  const QSizeF card = StudentCardsPdfBuilder::cardSize();
  pdf::ParagraphOptions ltr;
  ltr.direction = pdf::TextDirection::leftToRight;
  ltr.align = pdf::TextAlign::left;
  const BoxPtr header =
      pdf::row({pdf::text(QStringLiteral(u"TARNAVELO  •  CR80 STUDENT ACCESS CARDS (85.6 × 54 mm)"),
                          SharedPdfFonts::enStyle(assets.fonts, QColor(0x0A2F62), 8, true), ltr),
                pdf::flex(SharedPdfFonts::smartText(
                    assets.fonts, SharedPdfFonts::clean(group.name) + QStringLiteral(u"  •  ") + assets.teacherName,
                    8.6, std::nullopt, true, QColor(0x616161)))},
               {.cross = pdf::Align::center, .spacing = 10});
  QList<BoxPtr> rows{header, pdf::gap(0, 8)};
  for (qsizetype at = 0; at < cards.size(); at += 2) {
    if (at > 0) rows << pdf::gap(0, 11.34);
    QList<BoxPtr> pair;
    for (qsizetype i = at; i < at + 2; ++i) {
      if (i > at) pair << pdf::gap(14.17);
      pair << (i < cards.size()
                   ? StudentCardsPdfBuilder::buildCr80Card(
                         assets, group, StudentQrIdentity::codeFor(group, cards[i].index, cards[i].student),
                         cards[i].student, true)
                   : pdf::gap(card.width(), card.height()));
    }
    rows << pdf::row(pair, {.main = pdf::MainAlign::center, .cross = pdf::Align::start});
  }
  pdf::ContainerStyle page;
  page.width = StudentCardsPdfBuilder::a4Size().width();
  page.height = StudentCardsPdfBuilder::a4Size().height();
  page.padding = {28.35, 34.02, 28.35, 34.02};
  return pdf::container(pdf::column(rows, {.cross = pdf::Align::stretch}), page);
}

}  // namespace

QCoro::Task<QByteArray> StudentCardsPdfBuilder::buildSingleCardCr80Pdf(TeacherGroup group, int index,
                                                                       std::optional<TeacherProfile> profile,
                                                                       GroupStudent student, QString teacherName) {
  const CardAssets assets = co_await loadAssets(std::move(profile), teacherName);
  const QString code = StudentQrIdentity::codeFor(group, index, student);
  pdf::Document doc = cardDocument();
  doc.setInfo(infoFor(QStringLiteral("Student Access Card - ") + code, assets));
  doc.addFixedPage(
      [assets, group, code, student](int, int) { return buildCr80Card(assets, group, code, student, false); });
  co_return doc.toPdf();
}

QCoro::Task<QByteArray> StudentCardsPdfBuilder::buildGroupCardsCr80Pdf(TeacherGroup group,
                                                                       std::optional<TeacherProfile> profile,
                                                                       QString teacherName,
                                                                       std::shared_ptr<WorkProgress> progress) {
  const CardAssets assets = co_await loadAssets(std::move(profile), teacherName);
  co_return co_await pdf::bytesOffThread(
      [assets, group = std::move(group)] {
        const QString title = QStringLiteral("Student Access Cards CR80 - ") + SharedPdfFonts::clean(group.name);
        if (group.students.isEmpty()) return emptyGroupPdf(assets, group, title);
        pdf::Document doc = cardDocument();
        doc.setInfo(infoFor(title, assets));
        for (int i = 0; i < group.students.size(); ++i) {
          const GroupStudent student = group.students.at(i);
          const QString code = StudentQrIdentity::codeFor(group, i, student);
          doc.addFixedPage(
              [assets, group, code, student](int, int) { return buildCr80Card(assets, group, code, student, false); });
        }
        return doc.toPdf();
      },
      std::move(progress));
}

QCoro::Task<QByteArray> StudentCardsPdfBuilder::buildGroupCardsPdf(TeacherGroup group,
                                                                   std::optional<TeacherProfile> profile,
                                                                   QString teacherName,
                                                                   std::shared_ptr<WorkProgress> progress) {
  const CardAssets assets = co_await loadAssets(std::move(profile), teacherName);
  co_return co_await pdf::bytesOffThread(
      [assets, group = std::move(group)] {
        const QString title = QStringLiteral("Student Access Cards A4 - ") + SharedPdfFonts::clean(group.name);
        if (group.students.isEmpty()) return emptyGroupPdf(assets, group, title);
        pdf::Document doc({a4Size()}, pdf::Edges::all(0));
        doc.setInfo(infoFor(title, assets));
        for (int from = 0; from < group.students.size(); from += cardsPerSheet) {
          QList<PlacedCard> cards;
          for (int i = from; i < std::min<int>(from + cardsPerSheet, int(group.students.size())); ++i)
            cards.append({i, group.students.at(i)});
          doc.addFixedPage([assets, group, cards](int, int) { return sheet(assets, group, cards); });
        }
        return doc.toPdf();
      },
      std::move(progress));
}

namespace {
QString pdfName(const QString &name) { return WorkspaceFiles::cleanFileName(name, QStringLiteral(".pdf")); }
}  // namespace

QString StudentCardsPdfBuilder::groupSheetsFileName(const TeacherGroup &group) {
  return pdfName(QStringLiteral("Student_Cards_A4_") + group.name);
}
QString StudentCardsPdfBuilder::groupCardPagesFileName(const TeacherGroup &group) {
  return pdfName(QStringLiteral("Student_Cards_CR80_") + group.name);
}
QString StudentCardsPdfBuilder::cardImageFallbackFileName(const QString &code) {
  return pdfName(QStringLiteral("Student_Card_") + code);
}
QString StudentCardsPdfBuilder::cardFileName(const QString &code) {
  return pdfName(QStringLiteral("Student_Card_") + code + QStringLiteral("_CR80"));
}
