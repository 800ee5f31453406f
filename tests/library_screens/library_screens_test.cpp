// The library's screens as a pupil meets them: the grid's filters, the reader's memory of page
// and highlights across openings, and a download with its progress into the downloads list.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "library/downloads_service.h"
#include "library/library_preference_keys.h"
#include "library/pdf_fetcher.h"
#include "library/reader_memory.h"
#include "library_screens/file_cover_view.h"
#include "library/smart_classifier.h"
#include "library_screens/book_request_sheet.h"
#include "library_screens/file_details_page.h"
#include "library_screens/library_screen_hooks.h"
#include "library_screens/library_grid_model.h"
#include "library_screens/library_grid_view.h"
#include "library_screens/library_home_page.h"
#include "library_screens/library_page_state.h"
#include "library_screens/local_pdf_reader_page.h"
#include "library_screens/pdf_page_canvas.h"
#include "library_screens/reader_jump_dialog.h"
#include "library_screens/reader_page_pill.h"
#include "library_screens/repository_page.h"
#include "library_screens/teacher_publish_screen.h"
#include "platform/cloud/auth.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/platform_services.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/status_chip.h"
#include "support/waits.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "platform/core/config.h"
#include "platform/core/folders.h"
#include "platform/core/preferences.h"
#include "services/device_state_scope.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/snack_bar.h"
#include "services/tts_service.h"
#include "platform/core/workspace_files.h"
#include "support/cloud_seed.h"
#include "support/coro.h"
#include "support/verified_address.h"
#include "support/encrypted_pdf.h"
#include "support/fake_devices.h"
#include "support/picking_file_selector.h"
#include "support/sample_pdf.h"
#include "support/fake_http_endpoint.h"
#include "support/test_root.h"

namespace {

Post file(const char *id, const char *title, const char *grade, const char *term, const char *kind) {
  return Post::fromJson(Json{{"id", id}, {"title", title}, {"gradeId", grade}, {"term", term}, {"kind", kind}});
}

// The reader's canvas of one page.
PdfPageCanvas *canvasOf(const QWidget &reader, int page) {
  for (PdfPageCanvas *canvas : reader.findChildren<PdfPageCanvas *>())
    if (canvas->pageNumber() == page) return canvas;
  return nullptr;
}

// One A4 page written in points (72 to the inch), so that where each word stands is known: a
// vocabulary table of two columns, three rows 40 points apart.
constexpr double kWordsLeft = 50, kWordsRight = 330, kFirstBaseline = 100, kRowGap = 40, kWordsSize = 20;
QFont vocabularyFont() {
  QFont font(QStringLiteral("Noto Sans"));
  font.setPixelSize(int(kWordsSize));
  return font;
}
QByteArray vocabularyPdf() {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(72);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter(&writer);
  painter.setFont(vocabularyFont());
  const char *left[] = {"well-being (noun)", "algorithm (noun)", "misinformation (noun)"};
  const char *right[] = {"resilience (noun)", "echo chamber (noun)", "influencer (noun)"};
  for (int row = 0; row < 3; ++row) {
    painter.drawText(QPointF(kWordsLeft, kFirstBaseline + row * kRowGap), QString::fromLatin1(left[row]));
    painter.drawText(QPointF(kWordsRight, kFirstBaseline + row * kRowGap), QString::fromLatin1(right[row]));
  }
  return bytes;
}

class LibraryScreensTest : public PlatformTest {
 protected:
  void SetUp() override {
    navigator_ = std::make_unique<Navigator>();
    Navigator::setRoot(navigator_.get());
    WorkspaceFiles::setDesktopForTesting([](const QUrl &, bool) { return true; });
  }
  void TearDown() override {
    Navigator::setRoot(nullptr);
    navigator_.reset();
    WorkspaceFiles::resetForTesting();
  }
  QString writePdf(const QByteArray &bytes = samplePdf(3)) {
    QString path = Folders::ensure(Folders::documents()) + QStringLiteral("/revision.pdf");
    QFile out(path);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    out.write(bytes);
    return path;
  }
  std::unique_ptr<Navigator> navigator_;
};

TEST_F(LibraryScreensTest, TheGridNarrowsByGradeTermKindSearchAndFavourites) {
  const PostList posts{file("1", "Grammar booklet", "p4", "الترم الأول", "قواعد"),
                       file("2", "امتحان الوحدة الأولى", "p4", "الترم الثاني", "امتحانات"),
                       file("3", "Exam for prep 1", "m1", "الترم الأول", "امتحانات")};
  const struct {
    LibraryFilter filter;
    QStringList ids;
  } cases[] = {
      {LibraryFilter{QStringLiteral("p4")}, {"1", "2"}},
      {LibraryFilter{std::nullopt, QStringLiteral(u"الترم الأول")}, {"1", "3"}},
      {LibraryFilter{std::nullopt, QStringLiteral(u"الكل"), QStringLiteral(u"امتحانات")}, {"2", "3"}},
      {LibraryFilter{std::nullopt, QStringLiteral(u"الكل"), QStringLiteral(u"الكل"), QStringLiteral(u"  الاولى ")},
       {"2"}},
      {LibraryFilter{std::nullopt, QStringLiteral(u"الكل"), QStringLiteral(u"الكل"), {}, true}, {"3"}},
      // The end of one file's text and the start of the next do not make a match together.
      {LibraryFilter{std::nullopt, QStringLiteral(u"الكل"), QStringLiteral(u"الكل"), QStringLiteral(u"مذكور امتحان")},
       {}},
      {LibraryFilter{std::nullopt, QStringLiteral(u"الكل"), QStringLiteral(u"الكل"), QStringLiteral(u"م")},
       {"1", "2", "3"}},
  };
  for (const auto &c : cases) {
    QStringList ids;
    for (const Post &p : filteredPosts(posts, c.filter, {QStringLiteral("3")})) ids << p.id;
    ids.sort();
    EXPECT_EQ(ids, c.ids) << c.filter.query.toStdString();
  }
  LibraryHomePage page(posts, {}, {}, QStringLiteral("p4"));
  EXPECT_EQ(page.shownCount(), 2);
  page.setKind(QStringLiteral(u"قواعد"));
  EXPECT_EQ(page.shownCount(), 1);
  page.setSearchText(QStringLiteral("nothing like this"));
  QTRY_COMPARE_WITH_TIMEOUT(page.shownCount(), 0, 5000);

  // The empty result's way out widens grade, kind and search at once; an empty favourites list
  // has its own, which leaves the search as it is.
  const auto emptyButton = [&page](const char *name) {
    settleUi();  // the empty state of the result before is gone
    return page.findChild<QPushButton *>(QString::fromLatin1(name));
  };
  ASSERT_NE(emptyButton("emptyRequestButton"), nullptr);
  emptyButton("emptyResetButton")->click();
  EXPECT_TRUE(eventually([&] { return page.shownCount() == 3; }));
  page.setSearchText(QStringLiteral("Exam"));
  page.findChild<QPushButton *>(QStringLiteral("favoritesPill"))->click();
  EXPECT_TRUE(eventually([&] { return page.shownCount() == 0; }));
  EXPECT_EQ(emptyButton("emptyRequestButton"), nullptr);
  emptyButton("emptyBrowseButton")->click();
  EXPECT_TRUE(eventually([&] { return page.shownCount() == 1; }));
}

TEST_F(LibraryScreensTest, TheReaderKeepsItsPageAndHighlightsAcrossOpenings) {
  const QString path = writePdf();
  {
    LocalPdfReaderPage reader(QStringLiteral("Revision"), path);
    ASSERT_TRUE(reader.documentReady());
    EXPECT_EQ(reader.currentPage(), 1);
    EXPECT_FALSE(Preferences::getString(QStringLiteral("last_read_path")));
    reader.goToPage(2);
    reader.setHighlightMode(true);
    reader.resize(800, 900);
    reader.show();
    auto *canvas = canvasOf(reader, 2);
    ASSERT_NE(canvas, nullptr);
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(canvas, QPoint(120, 40));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(120, 40));
    ASSERT_EQ(reader.strokes().value(2).size(), 1);
    reader.setNightMode(true);
  }
  LocalPdfReaderPage again(QStringLiteral("Revision"), path);
  EXPECT_EQ(again.currentPage(), 2);
  ASSERT_EQ(again.strokes().value(2).size(), 1);
  EXPECT_EQ(again.strokes().value(2).first().points.size(), 2);
  EXPECT_TRUE(ReaderMemory::nightMode());
  EXPECT_EQ(Preferences::getString(QStringLiteral("last_read_path")).value_or(QString()), path);
  EXPECT_EQ(Preferences::getInt(QStringLiteral("last_read_total"), 0), 3);
  again.undoHighlight();
  EXPECT_TRUE(ReaderMemory::savedHighlights(path).value(2).isEmpty());
  EXPECT_EQ(PdfPageCanvas::lineWidth(PdfHighlightStroke{}, 500), 14);
  EXPECT_EQ(PdfPageCanvas::lineWidth(PdfHighlightStroke{}, 100), 6);
  EXPECT_EQ(PdfPageCanvas::lineWidth(PdfHighlightStroke{}, 2000), 32);

  // Night mode darkens the page itself, not only the margins around it: the paper turns near
  // black under light text. By day the paper is white over the reader's dark surround.
  again.resize(800, 900);
  again.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
  auto *canvas = canvasOf(again, 2);
  ASSERT_NE(canvas, nullptr);
  QWidget *surround = again.findChild<QScrollArea *>(QStringLiteral("readerScroll"))->viewport();
  const auto paperShade = [canvas, surround] {
    const QImage shown = surround->grab().toImage();
    // A corner of the paper the view shows: the page's top one, where the view stands.
    const QPoint corner = canvas->mapTo(surround, QPoint(canvas->width() - 6, 6));
    EXPECT_TRUE(shown.rect().contains(corner));
    return qGray(shown.pixel(corner));
  };
  const auto lightestInk = [canvas] {
    const QImage shown = canvas->grab().toImage();
    int lightest = 0;
    for (int y = 0; y < shown.height(); y += 2)
      for (int x = 0; x < shown.width(); x += 2) lightest = std::max(lightest, qGray(shown.pixel(x, y)));
    return lightest;
  };
  EXPECT_LT(paperShade(), 40);
  EXPECT_GT(lightestInk(), 100) << "the text shows light on the dark page";
  again.setNightMode(false);
  EXPECT_GT(paperShade(), 225);
  // In the app's dark mode the page is still paper white: a page drawn without a ground of its
  // own (a table's alternate rows) does not let the dark screen through under its dark text.
  AppTheme::apply(*qApp, true);
  again.update();
  settleUi();
  EXPECT_GT(paperShade(), 225);
  AppTheme::apply(*qApp, false);
}

// The reader as it opens at its window's width: the page fills it, the pill says where the
// pupil is and opens the jump, whose slider and field move together, and the pen and night
// buttons say what a press does now.
TEST_F(LibraryScreensTest, TheReaderShowsWhereItIsAndJumpsFromItsPill) {
  const QString path = writePdf();
  LocalPdfReaderPage reader(QStringLiteral("Revision"), path);
  reader.resize(1000, 800);
  reader.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&reader));
  auto *canvas = reader.findChild<PdfPageCanvas *>();
  ASSERT_TRUE(eventually([&] { return canvas->width() > 800; })) << "drawn " << canvas->width() << " wide";
  auto *pill = reader.findChild<ReaderPagePill *>();
  ASSERT_NE(pill, nullptr);
  EXPECT_TRUE(pill->isVisible());
  EXPECT_EQ(pill->pageText(), QStringLiteral(u"📖 صفحة 1 من 3"));

  const auto jump = [&](const QString &typed, std::optional<int> slider = std::nullopt) {
    QTest::mouseClick(pill, Qt::LeftButton);
    ReaderJumpDialog *dialog = nullptr;
    EXPECT_TRUE(eventually([&] { return (dialog = reader.findChild<ReaderJumpDialog *>()) && dialog->isVisible(); }));
    if (!dialog) return;
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral(u"انتقال إلى صفحة"));
    EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("jumpCurrentPage"))->text(),
              QStringLiteral(u"الصفحة الحالية: %1 من 3").arg(reader.currentPage()));
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("jumpPageField"));
    auto *bar = dialog->findChild<QSlider *>(QStringLiteral("jumpSlider"));
    EXPECT_EQ(bar->maximum(), 3);
    field->clear();
    QTest::keyClicks(field, typed);
    if (typed == QStringLiteral("3")) EXPECT_EQ(bar->value(), 3) << "a typed page moves the slider";
    if (slider) bar->setValue(*slider);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("jumpGo")), Qt::LeftButton);
    EXPECT_TRUE(eventually([&] { return reader.findChild<ReaderJumpDialog *>() == nullptr || !dialog->isVisible(); }));
    settleUi();
  };
  // Scrolled to its end, the page's last lines stand above the pill rather than under it.
  auto *scroll = reader.findChild<QScrollArea *>(QStringLiteral("readerScroll"));
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
  settleUi();
  EXPECT_LE(canvas->mapTo(&reader, QPoint(0, canvas->height())).y(), pill->geometry().top());

  jump(QStringLiteral("3"));
  EXPECT_EQ(reader.currentPage(), 3);
  EXPECT_EQ(pill->pageText(), QStringLiteral(u"📖 صفحة 3 من 3"));
  jump(QStringLiteral("0"));
  EXPECT_EQ(reader.currentPage(), 3) << "a page outside the file moves nothing";
  jump(QStringLiteral("two"), 2);
  EXPECT_EQ(reader.currentPage(), 2) << "letters: the slider's page";

  auto *pen = reader.findChild<QPushButton *>(QStringLiteral("highlighterButton"));
  auto *night = reader.findChild<QPushButton *>(QStringLiteral("nightModeButton"));
  EXPECT_EQ(pen->toolTip(), QStringLiteral(u"تفعيل قلم التظليل (Highlighter)"));
  EXPECT_EQ(night->toolTip(), QStringLiteral(u"الوضع الليلي"));
  QTest::mouseClick(pen, Qt::LeftButton);
  reader.setNightMode(true);
  EXPECT_EQ(pen->toolTip(), QStringLiteral(u"إيقاف قلم التظليل"));
  EXPECT_EQ(night->toolTip(), QStringLiteral(u"الوضع النهاري"));
  reader.setNightMode(false);

  // By night the title bar goes near black with the pages; by day it is the theme's.
  auto *bar = reader.findChild<PageAppBar *>();
  reader.setNightMode(true);
  EXPECT_EQ(bar->fill(), QColor(0xFF181818));
  reader.setNightMode(false);
  EXPECT_FALSE(bar->fill().isValid());
}

// The pages scroll as one column: scrolling to a page makes it the current one, told to the
// pupil's activity and kept for the resume card, and so does scrolling back.
TEST_F(LibraryScreensTest, ScrollingThroughThePagesMakesThePageInViewTheCurrentOne) {
  const QString path = writePdf();
  QList<int> shownPages;
  LibraryScreenHooks::instance().pageShown = [&](const QString &, int page, const QString &) { shownPages << page; };
  LocalPdfReaderPage reader(QStringLiteral("Revision"), path);
  reader.resize(1000, 800);
  reader.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&reader));
  QScrollBar *bar = reader.findChild<QScrollArea *>(QStringLiteral("readerScroll"))->verticalScrollBar();
  ASSERT_TRUE(eventually([&] { return bar->maximum() > 0; }));
  ASSERT_EQ(reader.findChildren<PdfPageCanvas *>().size(), 3);
  const auto scrollTo = [&](int page) {
    bar->setValue(canvasOf(reader, page)->y());
    settleUi();
  };
  scrollTo(3);
  EXPECT_EQ(reader.currentPage(), 3);
  EXPECT_EQ(reader.findChild<ReaderPagePill *>()->pageText(), QStringLiteral(u"📖 صفحة 3 من 3"));
  EXPECT_EQ(ReaderMemory::savedPage(path), 3);
  EXPECT_EQ(Preferences::getInt(QStringLiteral("last_read_page"), 0), 3);
  EXPECT_TRUE(canvasOf(reader, 3)->hasPicture()) << "a page scrolled to is drawn";
  scrollTo(2);
  EXPECT_EQ(reader.currentPage(), 2);
  EXPECT_EQ(shownPages, (QList<int>{1, 3, 2}));
  LibraryScreenHooks::instance().pageShown = {};
  // The title bar turns no pages of its own.
  EXPECT_EQ(reader.findChild<QPushButton *>(QStringLiteral("nextPageButton")), nullptr);
}

// A drag over a word selects that word, in either column of a table: the view's points reach the
// page's text where they were. The selection menu, and the highlighter's bar, then float over the
// top of the pages, so the page stays where it was for the next drag.
TEST_F(LibraryScreensTest, DraggingOverAWordSelectsThatWord) {
  const QString path = writePdf(vocabularyPdf());
  LocalPdfReaderPage reader(QStringLiteral("Vocabulary"), path);
  reader.resize(1000, 800);
  reader.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&reader));
  PdfPageCanvas *page = canvasOf(reader, 1);
  ASSERT_TRUE(eventually([&] { return page->width() > 800; }));
  const double scale = page->width() / 595.0;  // pixels per point of the A4 page
  const QPoint pageAt = page->mapTo(&reader, QPoint());
  const QFontMetricsF metrics(vocabularyFont());
  struct Case {
    const char *word;
    double left;
    int row;
  };
  for (const Case c : {Case{"algorithm", kWordsLeft, 1}, Case{"echo", kWordsRight, 1},
                       Case{"resilience", kWordsRight, 0}, Case{"misinformation", kWordsLeft, 2}}) {
    // Along the middle of the letters, from inside the first letter to inside the last.
    const double middle = kFirstBaseline + c.row * kRowGap - kWordsSize * 0.3;
    const QPoint from(qRound((c.left + 1) * scale), qRound(middle * scale));
    const QPoint to(qRound((c.left + metrics.horizontalAdvance(QString::fromLatin1(c.word)) - 2) * scale), from.y());
    QTest::mousePress(page, Qt::LeftButton, {}, from);
    QTest::mouseMove(page, (from + to) / 2);
    QTest::mouseMove(page, to);
    QTest::mouseRelease(page, Qt::LeftButton, {}, to);
    EXPECT_EQ(reader.selectedText(), QString::fromLatin1(c.word));
    EXPECT_TRUE(reader.selectionMenuShown()) << c.word;
    EXPECT_EQ(page->mapTo(&reader, QPoint()), pageAt) << "the menu moved the page, after " << c.word;
  }
  auto *view = reader.findChild<QScrollArea *>(QStringLiteral("readerScroll"));
  auto *menu = reader.findChild<QWidget *>(QStringLiteral("selectionMenu"));
  EXPECT_EQ(menu->y(), view->y() + 12);
  EXPECT_TRUE(view->geometry().contains(menu->geometry()));
  for (const QPushButton *button : menu->findChildren<QPushButton *>())
    EXPECT_TRUE(menu->rect().contains(button->geometry())) << button->objectName().toStdString() << " is cut off";
  reader.setHighlightMode(true);
  auto *toolbar = reader.findChild<QWidget *>(QStringLiteral("highlightToolbar"));
  EXPECT_TRUE(toolbar->isVisible());
  EXPECT_EQ(toolbar->geometry().topLeft(), view->geometry().topLeft() + QPoint(12, 12));
  EXPECT_EQ(page->mapTo(&reader, QPoint()), pageAt) << "the highlighter's bar moved the page";
}

// The wordbook's button carries the number of saved words, only while there are some.
TEST_F(LibraryScreensTest, TheWordbookButtonShowsHowManyWordsAreSaved) {
  std::function<void(int)> showCount;
  LibraryScreenHooks::instance().watchWordbookCount = [&](QObject *, std::function<void(int)> show) {
    showCount = std::move(show);
  };
  LocalPdfReaderPage reader(QStringLiteral("Revision"), writePdf());
  LibraryScreenHooks::instance().watchWordbookCount = {};
  ASSERT_TRUE(showCount);
  reader.show();
  auto *count = reader.findChild<QLabel *>(QStringLiteral("wordbookCount"));
  ASSERT_NE(count, nullptr);
  EXPECT_FALSE(count->isVisible());
  showCount(4);
  EXPECT_TRUE(count->isVisible());
  EXPECT_EQ(count->text(), QStringLiteral("4"));
  EXPECT_EQ(count->parentWidget(), reader.findChild<QPushButton *>(QStringLiteral("wordbookButton")));
  showCount(0);
  EXPECT_FALSE(count->isVisible());
}

// A marker tints the paper and leaves the ink under it as dark as it was, by day and, inverted,
// by night; the pill's count of marks reads on the pill's dark veil.
TEST_F(LibraryScreensTest, HighlightedTextAndThePillsCountRead) {
  for (const bool night : {false, true}) {
    SCOPED_TRACE(night ? "night" : "day");
    const QColor paper = night ? Qt::black : Qt::white;
    // The grey of the thin, smoothed strokes of a page's letters.
    const QColor ink = night ? QColor(0xBBBBBB) : QColor(0x444444);
    QImage page(200, 100, QImage::Format_ARGB32);
    page.fill(paper);
    QPainter(&page).fillRect(QRect(40, 40, 20, 20), ink);
    PdfPageCanvas canvas(1);
    canvas.setPageSize(page.size());
    canvas.setNight(night);
    canvas.setPicture(page);
    canvas.setStrokes({PdfHighlightStroke{0xFFFFEB3B, 0.1, {QPointF(0.05, 0.5), QPointF(0.95, 0.5)}}});
    const QImage shown = canvas.grab().toImage();
    const QColor markedInk = shown.pixelColor(50, 50);
    const QColor marked = shown.pixelColor(150, 50);
    EXPECT_NE(marked, paper) << "the stroke shows";
    EXPECT_GE(contrastRatio(markedInk, marked), kTextContrast)
        << markedInk.name().toStdString() << " on " << marked.name().toStdString();
  }
  ReaderPagePill pill;
  pill.setPage(1, 3, 1);
  auto *marks = pill.findChild<StatusChip *>(QStringLiteral("readerPagePillMarks"));
  ASSERT_NE(marks, nullptr);
  EXPECT_EQ(marks->text(), QStringLiteral(u"1 تظليل"));
  EXPECT_GE(contrastRatio(marks->textColor(), marks->fillColor()), kTextContrast);
  EXPECT_EQ(marks->fillColor().alpha(), 255) << "a tint would let the veil through under its text";
}

// "نسخ" is offered only where the file lets its text be copied; the rest of the selection menu
// stays, and listening says what is spoken.
TEST_F(LibraryScreensTest, TheSelectionMenuOffersCopyOnlyWhereTheFileAllowsIt) {
  struct Case {
    qint32 permissions;
    bool copy;
  };
  auto voice = std::make_shared<FakeSpeech>();
  Platform::install({.speech = voice});
  for (const Case c : {Case{-4, true}, Case{-20, false}}) {
    const QString path = Folders::ensure(Folders::documents()) + QStringLiteral("/protected.pdf");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(encryptedPdf(QStringLiteral("Closed words"), c.permissions));
    out.close();
    LocalPdfReaderPage reader(QStringLiteral("Protected"), path);
    ASSERT_TRUE(reader.documentReady()) << c.permissions;
    reader.selectAll();
    EXPECT_TRUE(reader.selectedText().contains(QStringLiteral("Closed words")));
    EXPECT_EQ(reader.copyAllowed(), c.copy);
    EXPECT_EQ(reader.findChild<QPushButton *>(QStringLiteral("selectionCopy")) != nullptr, c.copy) << c.permissions;
    EXPECT_NE(reader.findChild<QPushButton *>(QStringLiteral("selectionDictionary")), nullptr);
    QTest::mouseClick(reader.findChild<QPushButton *>(QStringLiteral("selectionSlow")), Qt::LeftButton);
    EXPECT_TRUE(eventually([] {
      const auto shown = SnackBar::lastShown();
      return shown && shown->text == QStringLiteral(u"🔊 نطق بطيء: Closed words");
    }));
    EXPECT_EQ(voice->spoken.last(), QStringLiteral("Closed words"));
    runTask(TtsService::stop());

    // Asking the AI teacher explains what was selected, and the menu goes.
    QStringList asked;
    LibraryScreenHooks::instance().askTeacher = [&](const QString &prompt) { asked << prompt; };
    QTest::mouseClick(reader.findChild<QPushButton *>(QStringLiteral("selectionAskAi")), Qt::LeftButton);
    LibraryScreenHooks::instance().askTeacher = {};
    EXPECT_EQ(asked, QStringList{QStringLiteral(u"اشرح لي هذه الكلمة/القاعدة بالتفصيل مع أمثلة وتوضيح مبسط:\n") +
                                 reader.selectedText().trimmed()});
    EXPECT_FALSE(reader.selectionMenuShown());
  }
  // A selection that already asks for an explanation goes as it stands, trimmed.
  EXPECT_EQ(LocalPdfReaderPage::teacherPrompt(QStringLiteral(u"  اشرح المضارع التام \n")),
            QStringLiteral(u"اشرح المضارع التام"));
}

// A file the reader cannot open says why in place of its pages, and nothing waits on it.
TEST_F(LibraryScreensTest, TheReaderTellsEveryFileItCannotOpenApart) {
  using Kind = ReaderOpenFailure::Kind;
  const QByteArray whole = samplePdf(3);
  const struct {
    const char *name;
    std::optional<QByteArray> bytes;  // none: no file there
    Kind kind;
    const char16_t *said;
  } cases[] = {
      {"missing", std::nullopt, Kind::missing, u"الملف غير موجود على جهازك؛ ربما حُذف أو نُقل. حمّله من جديد من المكتبة."},
      {"a web page saved as .pdf", QByteArray("<!DOCTYPE html><html><body>Not found</body></html>"), Kind::notPdf,
       u"هذا الملف ليس ملف PDF، فلا يمكن فتحه في القارئ."},
      {"empty", QByteArray(), Kind::notPdf, u"هذا الملف ليس ملف PDF، فلا يمكن فتحه في القارئ."},
      {"cut in half", whole.left(whole.size() / 2), Kind::damaged,
       u"ملف PDF هذا تالف أو ناقص (ربما لم يكتمل تحميله)، فلا يمكن فتحه."},
      {"a PDF head on noise", QByteArray("%PDF-1.7\n") + QByteArray(4000, '\x7f'), Kind::damaged,
       u"ملف PDF هذا تالف أو ناقص (ربما لم يكتمل تحميله)، فلا يمكن فتحه."},
  };
  for (const auto &c : cases) {
    const QString path = Folders::ensure(Folders::documents()) + QStringLiteral("/broken.pdf");
    QFile::remove(path);
    if (c.bytes) {
      QFile out(path);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(*c.bytes);
    }
    LocalPdfReaderPage reader(QStringLiteral("Revision"), path);
    ASSERT_TRUE(reader.openFailure()) << c.name;
    EXPECT_EQ(reader.openFailure()->kind, c.kind) << c.name;
    EXPECT_EQ(reader.findChild<QLabel *>(QStringLiteral("readerFailureSentence"))->text(), QString::fromUtf16(c.said))
        << c.name;
    EXPECT_EQ(reader.findChild<QLabel *>(QStringLiteral("readerSubtitle"))->text(), QStringLiteral(u"تعذر فتح الملف"));
    EXPECT_FALSE(reader.findChild<QPushButton *>(QStringLiteral("jumpButton"))->isEnabled());
    EXPECT_TRUE(reader.findChild<QPushButton *>(QStringLiteral("readerPasswordButton"))->isHidden()) << c.name;
    // A file the app did not download is never offered for deletion.
    runQueuedWork();
    EXPECT_TRUE(reader.findChild<QPushButton *>(QStringLiteral("readerRemoveCopyButton"))->isHidden()) << c.name;
    EXPECT_EQ(ReaderMemory::savedPage(path), 1);
  }
}

TEST_F(LibraryScreensTest, AProtectedFileAsksForItsPasswordAndOpensWithIt) {
  const QString path = Folders::ensure(Folders::documents()) + QStringLiteral("/locked.pdf");
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(encryptedPdf(QStringLiteral("Secret words"), -4, "sesame"));
  out.close();
  LocalPdfReaderPage reader(QStringLiteral("Locked"), path);
  ASSERT_TRUE(reader.openFailure());
  EXPECT_EQ(reader.openFailure()->kind, ReaderOpenFailure::Kind::passwordNeeded);
  const auto dialog = [&reader] { return reader.findChild<QDialog *>(QStringLiteral("readerPasswordDialog")); };
  const auto type = [&](const QString &password) {
    ASSERT_TRUE(eventually([&] { return dialog() && dialog()->isVisible(); }));
    QDialog *asking = dialog();
    asking->findChild<QLineEdit *>(QStringLiteral("readerPasswordField"))->setText(password);
    QTest::mouseClick(asking->findChild<QPushButton *>(QStringLiteral("readerPasswordOpen")), Qt::LeftButton);
    ASSERT_TRUE(eventually([&] { return dialog() != asking; }));
  };
  type(QStringLiteral("open sesame"));
  EXPECT_EQ(reader.openFailure()->kind, ReaderOpenFailure::Kind::wrongPassword);
  ASSERT_TRUE(eventually([&] { return dialog() != nullptr; }));
  EXPECT_EQ(dialog()->findChild<QLabel *>(QStringLiteral("readerPasswordSaid"))->text(),
            QStringLiteral(u"كلمة المرور غير صحيحة؛ تأكد منها واكتبها مرة أخرى."));
  // Cancelled, the page says why it shows nothing and offers the password again.
  dialog()->reject();
  ASSERT_TRUE(eventually([&] { return dialog() == nullptr; }));
  QPushButton *again = reader.findChild<QPushButton *>(QStringLiteral("readerPasswordButton"));
  EXPECT_FALSE(again->isHidden());
  again->click();
  type(QStringLiteral("sesame"));
  ASSERT_TRUE(reader.documentReady());
  EXPECT_FALSE(reader.openFailure());
  reader.selectAll();
  EXPECT_TRUE(reader.selectedText().contains(QStringLiteral("Secret words")));
  EXPECT_EQ(reader.findChild<QLabel *>(QStringLiteral("readerSubtitle"))->text(), QStringLiteral(u"صفحة 1 من 1"));
}

// A broken copy the app keeps (a download, a preview) is offered for removal, so the library
// fetches it again rather than reopening the same cut file.
TEST_F(LibraryScreensTest, ABrokenCopyCanBeRemovedFromTheReader) {
  for (const bool download : {true, false}) {
    const QString path = (download ? DownloadsService::downloadsFolder() : PdfFetcher::previewCacheFolder()) +
                         QStringLiteral("/unit1.pdf");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(samplePdf(3).left(300));
    out.close();
    DownloadItem item;
    item.id = QStringLiteral("u1");
    item.title = QStringLiteral("Unit 1");
    item.filePath = path;
    if (download) runTask(DownloadsService::saveDownload(item));
    LocalPdfReaderPage reader(item.title, path);
    QPushButton *remove = reader.findChild<QPushButton *>(QStringLiteral("readerRemoveCopyButton"));
    ASSERT_TRUE(eventually([&] { return !remove->isHidden(); })) << download;
    remove->click();
    QPushButton *yes = nullptr;
    ASSERT_TRUE(eventually([&] { return (yes = reader.findChild<QPushButton *>(QStringLiteral("confirmButton"))); }));
    yes->click();
    ASSERT_TRUE(eventually([&] { return remove->isHidden(); }));
    EXPECT_FALSE(QFile::exists(path)) << download;
    EXPECT_TRUE(runTask(DownloadsService::getDownloads()).isEmpty());
    EXPECT_EQ(SnackBar::lastShown()->text,
              QStringLiteral(u"تم حذف النسخة التالفة من جهازك؛ حمّل الملف من جديد من المكتبة."));
  }
}

TEST_F(LibraryScreensTest, ADownloadShowsProgressAndLandsInTheDownloadsList) {
  Config::setForTesting(Json{{"library", {{"allowLoopbackLinks", "true"}}}});
  FakeHttpEndpoint http;
  http.respondPdf(QStringLiteral("/unit1.pdf"), samplePdf(3));
  Post post = file("u1", "مراجعة: الوحدة الأولى", "p4", "الترم الأول", "مراجعات");
  post.fileUrl = http.url(QStringLiteral("/unit1.pdf")).toString();
  auto *owned = new FileDetailsPage(post, {post}, false, {});
  navigator_->push(owned);
  FileDetailsPage &page = *owned;
  navigator_->show();
  bool finished = false, ok = false;
  QObject::connect(&page, &FileDetailsPage::downloadFinished, [&](bool result) {
    finished = true;
    ok = result;
  });
  page.download();
  EXPECT_TRUE(page.busy());
  EXPECT_TRUE(page.findChild<QProgressBar *>(QStringLiteral("fetchProgress"))->isVisible());
  QTRY_VERIFY_WITH_TIMEOUT(finished, 20000);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(page.isDownloaded());
  const auto items = runTask(DownloadsService::getDownloads());
  ASSERT_EQ(items.size(), 1);
  EXPECT_EQ(items[0].id, "u1");
  EXPECT_TRUE(items[0].filePath.startsWith(DownloadsService::downloadsFolder()));
  EXPECT_FALSE(items[0].filePath.contains(QLatin1Char(':')));
  EXPECT_TRUE(items[0].publicUri && QFile::exists(*items[0].publicUri));
  EXPECT_EQ(Preferences::getInt(QStringLiteral("app_action_count"), 0), 1);  // a good moment for the rating prompt
  QTRY_VERIFY_WITH_TIMEOUT(page.findChild<QPushButton *>(QStringLiteral("readOfflineButton")) != nullptr, 5000);
}

TEST_F(LibraryScreensTest, TheRepositoryListsExamsAndBooksAndOpensTheFilePage) {
  const PostList posts{file("assess", "كتاب التقييمات الأسبوعية", "p4", "الترم الأول", "مذكرات"),
                       file("book", "الكتاب المدرسي", "m1", "الترم الثاني", "كتب")};
  auto *owned = new RepositoryPage(posts, {}, {});
  navigator_->push(owned);
  RepositoryPage &page = *owned;
  auto *sections = page.findChild<ChoiceChips *>(QStringLiteral("repositorySections"));
  ASSERT_NE(sections, nullptr);
  EXPECT_TRUE(sections->chip(0)->text().contains(QStringLiteral("(71)")));
  EXPECT_TRUE(sections->chip(1)->text().contains(QStringLiteral("(1)")));
  EXPECT_TRUE(sections->chip(2)->text().contains(QStringLiteral("(1)")));
  settleUi();
  EXPECT_EQ(page.findChildren<QPushButton *>(QStringLiteral("repositoryCell")).size(), 71);

  // Only the preparatory grades' exams stay; books follow the same filter.
  page.setStageFilter(QStringLiteral(u"المرحلة الإعدادية"));
  settleUi();
  EXPECT_EQ(page.findChildren<QWidget *>(QStringLiteral("repositoryTable")).size(), 3);
  page.setSection(1);
  settleUi();
  EXPECT_EQ(page.findChildren<QPushButton *>(QStringLiteral("repositoryBookCard")).size(), 0);
  EXPECT_NE(page.findChild<QLabel *>(QStringLiteral("repositoryEmptyText")), nullptr);
  page.setSection(2);
  settleUi();
  ASSERT_EQ(page.findChildren<QPushButton *>(QStringLiteral("repositoryBookCard")).size(), 1);
  // A book without a cover shows the open book in its stage's colour.
  auto *cover = page.findChild<FileCoverView *>(QStringLiteral("repositoryBookCover"));
  ASSERT_NE(cover, nullptr);
  EXPECT_FALSE(cover->showsPicture());
  EXPECT_EQ(cover->accent(), posts[1].grade->stageColor());
  EXPECT_EQ(cover->size(), QSize(52, 72));

  page.findChildren<QPushButton *>(QStringLiteral("repositoryBookCard")).first()->click();
  auto *details = qobject_cast<FileDetailsPage *>(navigator_->current());
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->findChild<QLabel *>(QStringLiteral("fileTitle"))->text(), QStringLiteral(u"الكتاب المدرسي"));
}

TEST_F(LibraryScreensTest, ATeacherSendsAPdfAndFindsItListedForReview) {
  PlatformServices services;
  Cloud::installInto(services);
  Platform::install(services);
  TeacherAuthService::resetForTesting();
  Preferences::setString(QStringLiteral("saved_teacher_phone"), QStringLiteral("01000000000"));
  runTask(Cloud::auth().createUserWithEmailAndPassword(QStringLiteral("mona@school.eg"), QStringLiteral("secret1")));
  runTask(Cloud::auth().sendEmailVerification());

  auto *owned = new TeacherPublishScreen;
  navigator_->push(owned);
  TeacherPublishScreen &screen = *owned;
  screen.findChild<QLineEdit *>(QStringLiteral("publishTitle"))->setText(QStringLiteral("   "));
  screen.findChild<QLineEdit *>(QStringLiteral("publishTeacherName"))->setText(QStringLiteral(u" مس منى "));
  // The saved phone fills the empty field; whatever is typed there instead is sent as typed.
  auto *phone = screen.findChild<QLineEdit *>(QStringLiteral("publishPhone"));
  EXPECT_EQ(phone->text(), QStringLiteral("01000000000"));
  phone->setText(QStringLiteral(u" واتساب بعد العصر "));
  screen.setFile(writePdf());
  // Not verified yet: nothing is sent.
  runTask(screen.submit());
  EXPECT_TRUE(Preferences::getStringList(DeviceStateScope::key(QStringLiteral("vespra_my_submission_ids")))
                  .value_or(QStringList{})
                  .isEmpty());

  runTask(Cloud::auth().applyActionCode(verificationCodeFor(Cloud::auth().currentUser()->uid)));

  runTask(screen.submit());  // a blank title stops it at the form
  EXPECT_FALSE(screen.findChild<QLabel *>(QStringLiteral("publishTitleError"))->isHidden());
  EXPECT_TRUE(screen.findChild<QLabel *>(QStringLiteral("publishTeacherNameError"))->isHidden());
  EXPECT_TRUE(Preferences::getStringList(DeviceStateScope::key(QStringLiteral("vespra_my_submission_ids")))
                  .value_or(QStringList{})
                  .isEmpty());
  screen.findChild<QLineEdit *>(QStringLiteral("publishTitle"))->setText(QStringLiteral(u" مراجعة الوحدة الأولى "));
  runTask(screen.submit());
  // Both are the signed-in teacher's own.
  EXPECT_EQ(Preferences::getStringList(DeviceStateScope::key(QStringLiteral("vespra_my_submission_ids")))
                .value_or(QStringList{})
                .size(),
            1);
  EXPECT_EQ(Preferences::getString(DeviceStateScope::key(QStringLiteral("saved_teacher_name"))).value_or(QString()),
            QStringLiteral(u"مس منى"));
  EXPECT_TRUE(screen.findChild<QLineEdit *>(QStringLiteral("publishTitle"))->text().isEmpty());
  EXPECT_EQ(screen.findChild<QLineEdit *>(QStringLiteral("publishTeacherName"))->text(), QStringLiteral(u" مس منى "));
  EXPECT_EQ(phone->text(), QStringLiteral(u" واتساب بعد العصر "));
  EXPECT_EQ(Preferences::getString(DeviceStateScope::key(QStringLiteral("saved_teacher_phone"))).value_or(QString()),
            QStringLiteral(u"واتساب بعد العصر"));

  auto *thanks = screen.findChild<QMessageBox *>(QStringLiteral("publishSuccessDialog"));
  ASSERT_NE(thanks, nullptr);
  thanks->buttons().first()->click();
  EXPECT_EQ(screen.tabIndex(), 1);
  ASSERT_TRUE(
      eventually([&] { return !screen.findChildren<QWidget *>(QStringLiteral("publishSubmissionCard")).isEmpty(); }));
  EXPECT_EQ(screen.findChild<QLabel *>(QStringLiteral("publishSubmissionStatus"))->text(),
            QStringLiteral(u"⏳ قيد المراجعة"));
  EXPECT_NE(screen.findChild<QLabel *>(QStringLiteral("publishFileAttached")), nullptr);
  TeacherAuthService::resetForTesting();
}

// A file the store would refuse for its size, or one that opens only with a password, is
// refused before anything is sent, with its name and the reason; the file stays chosen. A file
// locked only against copying opens for everyone and is sent.
TEST_F(LibraryScreensTest, AFileNobodyCouldReceiveOrOpenIsRefusedBeforeItIsSent) {
  PlatformServices services;
  Cloud::installInto(services);
  Platform::install(services);
  TeacherAuthService::resetForTesting();
  runTask(Cloud::auth().createUserWithEmailAndPassword(QStringLiteral("nour@school.eg"), QStringLiteral("secret1")));
  runTask(Cloud::auth().sendEmailVerification());
  runTask(Cloud::auth().applyActionCode(verificationCodeFor(Cloud::auth().currentUser()->uid)));
  const auto sent = [] {
    return Preferences::getStringList(DeviceStateScope::key(QStringLiteral("vespra_my_submission_ids")))
        .value_or(QStringList{})
        .size();
  };
  struct Case {
    const char *name;
    QByteArray bytes;
    qint64 size;          // 0: as written
    QStringList refusal;  // the sentence's parts; none: sent
  };
  const Case cases[] = {
      {"large.pdf", samplePdf(1), 200LL * 1024 * 1024, {QStringLiteral("200.00"), QStringLiteral(u"50 ميجابايت")}},
      {"locked.pdf",
       encryptedPdf(QStringLiteral("Secret words"), -4, "sesame"),
       0,
       {QStringLiteral(u"لا يُفتح إلا بكلمة مرور")}},
      {"no-copy.pdf", encryptedPdf(QStringLiteral("Closed words"), -20), 0, {}},
  };
  for (const Case &c : cases) {
    SnackBar::resetForTesting();
    const QString path = Folders::ensure(Folders::documents()) + QLatin1Char('/') + QLatin1String(c.name);
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(c.bytes);
    if (c.size > 0) ASSERT_TRUE(out.resize(c.size));  // sparse: no disk is filled
    out.close();
    auto *screen = new TeacherPublishScreen;
    navigator_->push(screen);
    screen->findChild<QLineEdit *>(QStringLiteral("publishTitle"))->setText(QStringLiteral(u"مراجعة"));
    screen->findChild<QLineEdit *>(QStringLiteral("publishTeacherName"))->setText(QStringLiteral(u"مس نور"));
    screen->setFile(path);
    const int before = sent();

    runTask(screen->submit());
    if (c.refusal.isEmpty()) {
      EXPECT_EQ(sent(), before + 1) << c.name;
      EXPECT_NE(screen->findChild<QMessageBox *>(QStringLiteral("publishSuccessDialog")), nullptr) << c.name;
    } else {
      EXPECT_EQ(sent(), before) << c.name;
      ASSERT_TRUE(SnackBar::lastShown().has_value()) << c.name;
      EXPECT_EQ(SnackBar::lastShown()->kind, SnackBarKind::error);
      EXPECT_TRUE(SnackBar::lastShown()->text.contains(QLatin1String(c.name)))
          << SnackBar::lastShown()->text.toStdString();
      for (const QString &part : c.refusal)
        EXPECT_TRUE(SnackBar::lastShown()->text.contains(part)) << SnackBar::lastShown()->text.toStdString();
      EXPECT_EQ(screen->findChild<QMessageBox *>(QStringLiteral("publishErrorDialog")), nullptr) << c.name;
      EXPECT_TRUE(screen->findChild<QPushButton *>(QStringLiteral("publishFileBox"))->text().contains(c.name));
      EXPECT_TRUE(screen->findChild<QPushButton *>(QStringLiteral("publishSend"))->isEnabled()) << c.name;
    }
    navigator_->pop();
  }
  TeacherAuthService::resetForTesting();
}

// The list tab spins until the live list first answers; a list it cannot read shows the empty
// state and says so.
TEST_F(LibraryScreensTest, TheSubmissionsTabWaitsForItsFirstAnswer) {
  PlatformServices services;
  Cloud::installInto(services);
  Platform::install(services);
  TeacherAuthService::resetForTesting();
  SnackBar::resetForTesting();
  runTask(Cloud::auth().createUserWithEmailAndPassword(QStringLiteral("huda@school.eg"), QStringLiteral("secret1")));
  const QString uid = Cloud::auth().currentUser()->uid;

  auto *screen = new TeacherPublishScreen;
  navigator_->push(screen);
  auto emptyShown = [&] { return screen->findChild<QWidget *>(QStringLiteral("publishEmptyList")) != nullptr; };
  screen->findChild<ChoiceChips *>(QStringLiteral("publishTabs"))->chip(1)->click();
  EXPECT_NE(screen->findChild<QWidget *>(QStringLiteral("publishListLoading")), nullptr);
  EXPECT_FALSE(emptyShown());
  ASSERT_TRUE(eventually(emptyShown));
  EXPECT_EQ(screen->findChild<QWidget *>(QStringLiteral("publishListLoading")), nullptr);
  EXPECT_FALSE(SnackBar::lastShown().has_value());

  seedDocument(QStringLiteral("submissions/damaged"),
               Json{{"uid", json::toStd(uid)}, {"title", "Unit 1"}, {"file_size_bytes", "large"}});
  ASSERT_TRUE(eventually([] { return SnackBar::lastShown().has_value(); }));
  EXPECT_EQ(SnackBar::lastShown()->kind, SnackBarKind::error);
  EXPECT_TRUE(emptyShown());
  TeacherAuthService::resetForTesting();
}

TEST_F(LibraryScreensTest, TheGridShowsEveryFileOfALargeCatalogueWithoutAWidgetPerFile) {
  PostList posts;
  for (int i = 0; i < 10000; ++i)
    posts << file(QByteArray::number(i).constData(), "Unit booklet", i % 2 ? "m1" : "p4", "الترم الأول",
                  i % 4 ? "مذكرات" : "امتحانات");
  LibraryHomePage page(posts, {}, {}, std::nullopt);
  page.resize(1280, 800);
  page.show();
  settleUi();
  auto *grid = page.findChild<LibraryGridView *>(QStringLiteral("libraryGrid"));
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->model()->rowCount(), 10000);
  const qsizetype widgets = page.findChildren<QWidget *>().size();
  EXPECT_LT(widgets, 300) << "the cards are painted, not built";
  page.setGrade(QStringLiteral("p4"));
  EXPECT_EQ(grid->model()->rowCount(), 5000);
  page.setKind(QStringLiteral(u"امتحانات"));
  EXPECT_EQ(grid->model()->rowCount(), 2500);
  // The page scrolls as one and brings the current card into sight, however far down it is.
  grid->setCurrentIndex(grid->model()->index(2499, 0));
  settleUi();
  auto *pageScroll = page.findChild<QScrollArea *>(QStringLiteral("libraryPageScroll"));
  ASSERT_NE(pageScroll, nullptr);
  const QRect far = grid->visualRect(grid->model()->index(2499, 0));
  EXPECT_TRUE(pageScroll->viewport()->rect().intersects(
      QRect(grid->viewport()->mapTo(pageScroll->viewport(), far.topLeft()), far.size())));
  EXPECT_GT(pageScroll->verticalScrollBar()->value(), 0);
  pageScroll->verticalScrollBar()->setValue(0);

  // The heart toggles the favourite; anywhere else on the card opens the file.
  QSet<QString> favourites;
  QObject::connect(&page, &LibraryHomePage::favoritesChanged, [&](const QSet<QString> &ids) { favourites = ids; });
  settleUi();
  const QString first = grid->gridModel()->post(0).id;
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->heartRect(0).center());
  EXPECT_EQ(favourites, QSet<QString>{first});
  EXPECT_TRUE(grid->model()->index(0, 0).data(LibraryGridModel::favoriteRole).toBool());
  EXPECT_EQ(qobject_cast<FileDetailsPage *>(navigator_->current()), nullptr);
  const QRect card = grid->visualRect(grid->model()->index(1, 0));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, card.center());
  ASSERT_TRUE(eventually([&] { return qobject_cast<FileDetailsPage *>(navigator_->current()) != nullptr; }));
}

TEST_F(LibraryScreensTest, PublishFormTextsFollowTheirRules) {
  EXPECT_EQ(TeacherPublishScreen::sizeText(1572864), QStringLiteral(u"حجم الملف: 1.50 ميجابايت (اضغط للتغيير)"));
  EXPECT_EQ(TeacherPublishScreen::sizeText(10), QStringLiteral(u"حجم الملف: 0.00 ميجابايت (اضغط للتغيير)"));
  EXPECT_EQ(TeacherPublishScreen::sentDateText(QDateTime(QDate(2026, 3, 7), QTime(10, 0))), QStringLiteral("2026/3/7"));
}

// The pick is filtered to PDF by name; a picked file that is empty or not a PDF by its bytes is
// refused with a message and the earlier choice stays.
TEST_F(LibraryScreensTest, APickedFileThatIsNoPdfIsRefusedAndTheChoiceStays) {
  const auto selector = installPickingFileSelector();
  const QString folder = Folders::ensure(Folders::documents());
  TeacherPublishScreen screen;
  auto *box = screen.findChild<QPushButton *>(QStringLiteral("publishFileBox"));
  const struct {
    const char *name;
    QByteArray bytes;
    bool chosen;
  } cases[] = {
      {"notes.pdf", samplePdf(1), true},
      {"empty.pdf", QByteArray(), false},
      {"letter.pdf", QByteArray("Dear students, see you on Sunday."), false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    SnackBar::resetForTesting();
    selector->answers.push_back({writePickedFile(folder, QString::fromLatin1(c.name), c.bytes)});
    runTask(screen.pickFile());
    // The first case is the only one chosen, and it stays chosen.
    EXPECT_TRUE(box->text().contains(QStringLiteral("notes.pdf")));
    EXPECT_EQ(SnackBar::lastShown().has_value(), !c.chosen);
  }
}

// Every grade of the form shows its stage's icon in the stage's colour, in either mode, and in
// the highlight's text colour on the highlighted row.
TEST_F(LibraryScreensTest, EachGradeOfThePublishFormCarriesItsStageIcon) {
  // The one colour of an icon's opaque pixels, or an invalid colour when they differ.
  const auto iconColour = [](const QIcon &icon, QIcon::Mode mode) {
    const QImage image = icon.pixmap(24, mode).toImage().convertToFormat(QImage::Format_ARGB32);
    QColor seen;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.alpha() != 255) continue;
        if (seen.isValid() && c.rgb() != seen.rgb()) return QColor();
        seen = c;
      }
    return seen;
  };
  for (const bool dark : {false, true}) {
    AppTheme::apply(*qApp, dark);
    TeacherPublishScreen screen;
    auto *grades = screen.findChild<QComboBox *>(QStringLiteral("publishGrade"));
    ASSERT_EQ(grades->count(), libraryGrades().size());
    for (int i = 0; i < grades->count(); ++i) {
      const GradeDef &g = libraryGrades()[i];
      SCOPED_TRACE(g.gradeId.toStdString() + (dark ? " dark" : " light"));
      EXPECT_EQ(grades->itemText(i), g.title + QStringLiteral(" (") + g.stage + QLatin1Char(')'));
      const QIcon icon = grades->itemIcon(i);
      EXPECT_EQ(iconColour(icon, QIcon::Normal).rgb(), readableAccent(AppTheme::current(), g.stageColor()).rgb());
      EXPECT_EQ(iconColour(icon, QIcon::Selected).rgb(), AppTheme::current().onPrimary.rgb());
    }
  }
  AppTheme::apply(*qApp, false);
}

TEST_F(LibraryScreensTest, AChosenGradeShowsItsHeaderInPlaceOfTheGradeRow) {
  const PostList posts{file("1", "Grammar booklet", "p4", "الترم الأول", "قواعد"),
                       file("2", "Exam", "m1", "الترم الأول", "امتحانات")};
  LibraryHomePage page(posts, {}, {}, std::nullopt);
  EXPECT_EQ(page.findChild<QWidget *>(QStringLiteral("gradeHeader")), nullptr);
  EXPECT_NE(page.findChild<ChoiceChips *>(QStringLiteral("gradePills")), nullptr);
  page.setGrade(QStringLiteral("p4"));
  settleUi();
  ASSERT_NE(page.findChild<QWidget *>(QStringLiteral("gradeHeader")), nullptr);
  EXPECT_EQ(page.findChild<QLabel *>(QStringLiteral("gradeFileCount"))->text(),
            QStringLiteral(u"المرحلة الابتدائية • ملف واحد متوفر"));
  EXPECT_EQ(page.shownCount(), 1);
  page.setGrade(std::nullopt);
  EXPECT_EQ(page.shownCount(), 2);

  // A page built again over a chosen term shows that term chosen.
  LibraryPageState state;
  state.editFilter().term = QStringLiteral(u"الترم الثاني");
  LibraryHomePage again(posts, {}, {}, &state);
  EXPECT_EQ(again.findChild<ChoiceChips *>(QStringLiteral("termChips"))->selected(), QList<int>{2});
  EXPECT_EQ(page.findChild<ChoiceChips *>(QStringLiteral("termChips"))->selected(), QList<int>{0});
}

// Only a search sent from the keyboard or picked again is kept: newest first, once each, eight at
// most, and never one of a single letter.
TEST_F(LibraryScreensTest, SentSearchesAreKeptNewestFirstAndCanBeCleared) {
  LibraryPageState state;
  state.loadRecentSearches();
  LibraryHomePage page(PostList{file("1", "Unit 3 booklet", "p4", "الترم الأول", "مذكرات")}, {}, {}, &state);
  auto *search = page.findChild<QLineEdit *>(QStringLiteral("librarySearch"));
  const auto send = [&](const QString &text) {
    search->setText(text);
    QTest::keyClick(search, Qt::Key_Return);
  };
  const auto chips = [&] {
    QStringList texts;
    for (auto *chip : page.findChildren<QPushButton *>(QStringLiteral("recentSearch"))) texts << chip->text();
    return texts;
  };
  send(QStringLiteral("  g "));
  EXPECT_EQ(page.shownCount(), 0) << "a single letter still narrows the grid";
  EXPECT_TRUE(library_preferences::recentSearches.get().isEmpty());
  EXPECT_EQ(page.findChild<QWidget *>(QStringLiteral("recentSearches")), nullptr);
  search->setText(QStringLiteral("booklet"));  // typed only
  EXPECT_TRUE(library_preferences::recentSearches.get().isEmpty());

  for (int i = 1; i <= 9; ++i) send(QStringLiteral(" unit %1 ").arg(i));
  send(QStringLiteral("unit 3"));
  const QStringList expected{"unit 3", "unit 9", "unit 8", "unit 7", "unit 6", "unit 5", "unit 4", "unit 2"};
  EXPECT_EQ(library_preferences::recentSearches.get(), expected);
  ASSERT_TRUE(eventually([&] { return chips() == expected; }));

  // A chip puts its search back in the field and first in the list.
  for (auto *chip : page.findChildren<QPushButton *>(QStringLiteral("recentSearch")))
    if (chip->text() == QStringLiteral("unit 5")) QTest::mouseClick(chip, Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return search->text() == QStringLiteral("unit 5"); }));
  EXPECT_EQ(library_preferences::recentSearches.get().first(), QStringLiteral("unit 5"));

  // Another page over the same state shows the same history; clearing it removes the stored key.
  LibraryHomePage again(PostList{}, {}, {}, &state);
  EXPECT_EQ(again.findChildren<QPushButton *>(QStringLiteral("recentSearch")).size(), 8);
  QTest::mouseClick(again.findChild<QPushButton *>(QStringLiteral("clearRecentSearches")), Qt::LeftButton);
  EXPECT_TRUE(eventually([&] { return again.findChild<QWidget *>(QStringLiteral("recentSearches")) == nullptr; }));
  EXPECT_FALSE(Preferences::containsKey(library_preferences::recentSearches.storedKey()));
  EXPECT_TRUE(state.recentSearches().isEmpty());
}

TEST_F(LibraryScreensTest, TheResumeCardShowsHowFarTheLastFileWasReadAndHidesWhenClosed) {
  const QString pdf = writePdf();
  const struct {
    qint64 page, total;
    bool fileThere;
    QString shown;  // empty: no card
  } cases[] = {
      {1, 3, true, QStringLiteral(u"صفحة 1 من 3 (33%)")},
      {5, 4, true, QStringLiteral(u"صفحة 5 من 4 (100%)")},
      {1, 1, true, {}},
      {2, 3, false, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.shown.toStdString());
    library_preferences::lastReadTitle.set(QStringLiteral(u"مذكرة الوحدة الأولى"));
    library_preferences::lastReadPath.set(c.fileThere ? pdf : pdf + QStringLiteral(".gone"));
    library_preferences::lastReadPage.set(c.page);
    library_preferences::lastReadTotal.set(c.total);
    LibraryPageState state;
    state.loadLastRead();
    LibraryHomePage page(PostList{}, {}, {}, &state);
    auto *where = page.findChild<QLabel *>(QStringLiteral("resumeProgressText"));
    if (c.shown.isEmpty()) {
      EXPECT_EQ(where, nullptr);
      continue;
    }
    ASSERT_NE(where, nullptr);
    QString text = where->text();
    text.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{061C}\\x{2066}-\\x{2069}]")));
    EXPECT_EQ(text, c.shown);
    EXPECT_EQ(page.findChild<QPushButton *>(QStringLiteral("resumeButton"))->text(),
              QStringLiteral(u"استئناف القراءة من صفحة %1").arg(c.page));
  }

  // The button opens the reader on the file; the close button hides the card for the shell's
  // life (another page over the same state) and leaves the stored record as it was.
  library_preferences::lastReadPath.set(pdf);
  LibraryPageState state;
  state.loadLastRead();
  LibraryHomePage page(PostList{}, {}, {}, &state);
  QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("resumeButton")), Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return qobject_cast<LocalPdfReaderPage *>(navigator_->current()) != nullptr; }));
  QTest::mouseClick(page.findChild<QToolButton *>(QStringLiteral("resumeClose")), Qt::LeftButton);
  EXPECT_TRUE(eventually([&] { return page.findChild<QWidget *>(QStringLiteral("resumeReadingCard")) == nullptr; }));
  LibraryHomePage later(PostList{}, {}, {}, &state);
  EXPECT_EQ(later.findChild<QWidget *>(QStringLiteral("resumeReadingCard")), nullptr);
  EXPECT_EQ(library_preferences::lastReadPath.get(), pdf);
}

// The favourites pill turns the page to the favourites; each empty result says what to do, and
// its way out keeps or drops what the person chose as that way says.
TEST_F(LibraryScreensTest, FavouritesOnlyAndTheEmptyStatesLeadBackToFiles) {
  const PostList posts{file("1", "Grammar booklet", "p4", "الترم الأول", "قواعد"),
                       file("2", "Exam", "m1", "الترم الثاني", "امتحانات")};
  LibraryPageState state;
  const auto click = [&](LibraryHomePage &page, const char *name) {
    auto *button = page.findChild<QPushButton *>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  };
  const auto emptyTitle = [](LibraryHomePage &page) {
    auto *title = page.findChild<QLabel *>(QStringLiteral("libraryEmptyTitle"));
    return title ? title->text() : QString();
  };
  {
    LibraryHomePage page(posts, {}, {}, &state);
    EXPECT_FALSE(page.findChild<QPushButton *>(QStringLiteral("resetFilters"))->isVisibleTo(&page));
    page.setSearchText(QStringLiteral("Grammar"));
    click(page, "favoritesPill");
    ASSERT_TRUE(eventually([&] { return state.filter().favoritesOnly; }));
    settleUi();
    EXPECT_EQ(page.findChild<QLabel *>(QStringLiteral("libraryTitle"))->text(), QStringLiteral(u"فيسبرا المفضلة"));
    EXPECT_EQ(emptyTitle(page), QStringLiteral(u"قائمة المفضلة فارغة حالياً")) << "even with a search set";
    click(page, "emptyBrowseButton");
    ASSERT_TRUE(eventually([&] { return !state.filter().favoritesOnly; }));
    EXPECT_EQ(state.filter().query, QStringLiteral("Grammar"));
    EXPECT_EQ(page.shownCount(), 1);
  }
  {
    state.editFilter().favoritesOnly = true;
    state.editFilter().kind = QStringLiteral(u"امتحانات");
    LibraryHomePage page(posts, {QStringLiteral("1")}, {}, &state);
    EXPECT_EQ(emptyTitle(page), QStringLiteral(u"لا توجد ملفات مطابقة لهذه الفلاتر"));
    click(page, "emptyResetButton");
    ASSERT_TRUE(eventually([&] { return page.shownCount() == 1; }));
    EXPECT_TRUE(state.filter().favoritesOnly);
    EXPECT_TRUE(state.filter().query.isEmpty());
    EXPECT_EQ(state.filter().kind, QStringLiteral(u"الكل"));
    // The result bar's reset leaves the favourites too.
    click(page, "resetFilters");
    ASSERT_TRUE(eventually([&] { return page.shownCount() == 2; }));
    EXPECT_FALSE(state.filter().favoritesOnly);
  }
}

// A request for a missing book: a blank one keeps the sheet open and sends nothing; a sent one
// is kept with its grade's title (or "عام") and thanked for.
TEST_F(LibraryScreensTest, ABookRequestIsSentWithItsGradeAndThanked) {
  QWidget host;
  host.resize(900, 700);
  host.show();
  const struct {
    std::optional<GradeDef> grade;
    QString stored;
  } cases[] = {
      {libraryGradeById(QStringLiteral("s1")), QStringLiteral(u"الصف الأول الثانوي: Grammar book")},
      {std::nullopt, QStringLiteral(u"عام: Grammar book")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.stored.toStdString());
    library_preferences::sentBookRequests.set({});
    auto request = BookRequestSheet::show(&host, c.grade);
    QWidget *sheet = nullptr;
    ASSERT_TRUE(
        eventually([&] { return (sheet = host.window()->findChild<QWidget *>(QStringLiteral("bookRequestSheet"))); }));
    auto *field = sheet->findChild<QPlainTextEdit *>(QStringLiteral("bookRequestText"));
    auto *send = sheet->findChild<QPushButton *>(QStringLiteral("bookRequestSend"));
    ASSERT_TRUE(field && send);
    const QPointer<QWidget> open(sheet);
    field->setPlainText(QStringLiteral("  \n  "));
    QTest::mouseClick(send, Qt::LeftButton);
    settleUi();
    EXPECT_TRUE(sheet->isVisible()) << "a blank request is not sent";
    EXPECT_TRUE(library_preferences::sentBookRequests.get().isEmpty());
    field->setPlainText(QStringLiteral(" Grammar book \n"));
    QTest::mouseClick(send, Qt::LeftButton);
    QMessageBox *thanks = nullptr;
    ASSERT_TRUE(
        eventually([&] { return (thanks = host.findChild<QMessageBox *>(QStringLiteral("bookRequestThanks"))); }));
    EXPECT_EQ(thanks->text(), QStringLiteral(u"تم تسجيل طلبك بنجاح!"));
    EXPECT_EQ(library_preferences::sentBookRequests.get(), QStringList{c.stored});
    thanks->accept();
    runTask(std::move(request));
    ASSERT_TRUE(eventually(
        [&] { return !open && host.findChild<QMessageBox *>(QStringLiteral("bookRequestThanks")) == nullptr; }));
  }
}

}  // namespace
