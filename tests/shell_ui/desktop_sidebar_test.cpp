/*
 * Checks the desktop sidebar from its input data up to the shown widget. The data tests call
 * DesktopSidebarInput::forShell and DesktopSidebar::initialChar directly; the widget tests put a
 * sidebar in a window of a chosen width, drive it with mouse clicks and read back signals,
 * tooltips and tile looks. The collapse choice sits in a notifier outside the widget, so tests
 * that depend on it set it before building the sidebar. Widths and theme colours may arrive after
 * the call that causes them and are polled for. The avatar test runs against a fake HTTP server
 * and counts its requests.
 */
#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QToolButton>

#include "platform/core/http_client.h"
#include "platform/ui/shown_text.h"
#include "platform/ui/tooltip_beside.h"
#include "shell/desktop_sidebar.h"
#include "shell/sidebar_account_footer.h"
#include "shell/sidebar_tile.h"
#include "shell/user_avatar_circle.h"
#include "shell_ui/shell_ui_test.h"
#include "support/coro.h"
#include "support/fake_http_endpoint.h"
#include "support/waits.h"

namespace {
// The name forShell falls back to when neither profile supplies one. The initials test also feeds
// it in and gets its first Arabic letter, not the T that a blank name gives.
const QString kDefaultName = QStringLiteral(u"مستخدم Tarnavelo");

class DesktopSidebarTest : public ShellUiTest {
 protected:
  // Builds a student with a name, no teacher profile and no library grade. With no grade, the
  // footer line falls to its general prompt, which the collapsed footer tooltip shows.
  static DesktopSidebarInput studentInput(int tab = 1) {
    return DesktopSidebarInput::forShell(false, tab,
                                         SidebarIdentity{std::nullopt, SidebarStudentProfile{"سارة", ""}, {}});
  }

  // The sidebar beside a content pane in a shown window of the given width.
  DesktopSidebar *sidebarIn(int windowWidth, DesktopSidebarInput input = studentInput()) {
    QWidget *win = window(windowWidth);
    auto *sidebar = new DesktopSidebar(std::move(input), win);
    win->layout()->addWidget(sidebar);
    // The blank pane gives the layout a second widget that can take the width the sidebar leaves,
    // so the sidebar's own width is what gets measured.
    win->layout()->addWidget(new QWidget(win));
    show();
    return sidebar;
  }

  // Matches by object name and skips tiles hidden within the sidebar; isVisibleTo asks about
  // visibility relative to the sidebar, not to the screen. Callers index the result as tab order,
  // so they rely on findChildren meeting the tiles in that order.
  static QList<SidebarTile *> tiles(DesktopSidebar *sidebar, const char *name) {
    QList<SidebarTile *> found;
    for (SidebarTile *tile : sidebar->findChildren<SidebarTile *>()) {
      if (tile->objectName() == QLatin1String(name) && tile->isVisibleTo(sidebar)) found << tile;
    }
    return found;
  }

  // Polls instead of comparing once, so a width reached in steps or on a later layout pass still
  // counts.
  static bool settlesAt(DesktopSidebar *sidebar, int width) {
    return eventually([&] { return sidebar->width() == width; });
  }
};
}  // namespace

// Each row goes through forShell with its nav flag and identity. The flag picks the items and the
// mode label, while a teacher profile, when there is one, fills the footer even if the flag asks
// for the student set.
TEST_F(DesktopSidebarTest, ShellInputFollowsRoleProfileAndGrade) {
  // The claimed name is two spaces, which counts as blank, so the display name is used with its
  // outer spaces kept. A claimed name that has text is trimmed, as the second row shows.
  const SidebarTeacherProfile teacher{QStringLiteral("  "), QStringLiteral(" Mona Adel "), QString(),
                                      QStringLiteral("https://x.test/t.png")};
  const SidebarStudentProfile student{QStringLiteral("  "), QStringLiteral("https://x.test/s.png")};
  struct Case {
    const char *what;
    bool teacherNav;
    SidebarIdentity who;
    QString name, line, photo, mode, firstLabel;
  };
  const QString teacherMode = QStringLiteral(u"وضع المعلّم الاحترافي");
  const QString studentMode = QStringLiteral(u"وضع الطالب الذكي");
  // Pictures fall back one by one: the first row has both and takes the teacher's, while in the
  // second the teacher's is a single space and the student's is used. The last two rows do the
  // same for the footer line, from the library grade to the general prompt.
  const Case cases[] = {
      {"blank claimed name falls back to the untrimmed display name; empty e-mail",
       true,
       {teacher, student, {}},
       QStringLiteral(" Mona Adel "),
       QStringLiteral(u"حساب معلم موثّق"),
       teacher.photoUrl,
       teacherMode,
       QStringLiteral(u"استوديو المعلم")},
      {"claimed name trimmed, e-mail shown",
       true,
       {SidebarTeacherProfile{QStringLiteral(" Dr. Hany "), QStringLiteral("h"), QStringLiteral("h@x.test"),
                              QStringLiteral(" ")},
        student,
        {}},
       QStringLiteral("Dr. Hany"),
       QStringLiteral("h@x.test"),
       student.photoUrl,
       teacherMode,
       QStringLiteral(u"استوديو المعلم")},
      {"teacher previewing the student set keeps the teacher footer",
       false,
       {teacher, std::nullopt, {}},
       QStringLiteral(" Mona Adel "),
       QStringLiteral(u"حساب معلم موثّق"),
       teacher.photoUrl,
       studentMode,
       QStringLiteral(u"الرئيسية والمجتمع")},
      {"student with a blank name and a library grade",
       false,
       {std::nullopt, student, QStringLiteral(u"الصف الأول الإعدادي")},
       kDefaultName,
       QStringLiteral(u"الصف الأول الإعدادي"),
       student.photoUrl,
       studentMode,
       QStringLiteral(u"الرئيسية والمجتمع")},
      {"nobody signed in",
       false,
       {},
       kDefaultName,
       QStringLiteral(u"اضغط لإدارة الحساب والصف"),
       QString(),
       studentMode,
       QStringLiteral(u"الرئيسية والمجتمع")},
  };
  for (const Case &c : cases) {
    const DesktopSidebarInput input = DesktopSidebarInput::forShell(c.teacherNav, 2, c.who);
    EXPECT_EQ(input.displayName, c.name) << c.what;
    EXPECT_EQ(input.accountLine, c.line) << c.what;
    EXPECT_EQ(input.photoUrl, c.photo) << c.what;
    EXPECT_EQ(input.modeLabel, c.mode) << c.what;
    // Stops the test on a wrong size, because items[0] and items[4] below would read outside a
    // shorter list.
    ASSERT_EQ(input.items.size(), 5) << c.what;
    EXPECT_EQ(input.items[0].label, c.firstLabel) << c.what;
    EXPECT_EQ(input.items[4].label, QStringLiteral(u"حسابي وإعداداتي")) << c.what;
  }
  // The index is clamped to the five items: 9 becomes 4 and -3 becomes 0.
  EXPECT_EQ(DesktopSidebarInput::forShell(true, 9, {}).selectedIndex, 4);
  EXPECT_EQ(DesktopSidebarInput::forShell(true, -3, {}).selectedIndex, 0);
}

// The name is trimmed before its first character is taken, and a blank or null name gives T. A
// character here may span several code units: cutting after the first QChar would split the
// emoji's surrogate pair or lose the accent on the e.
TEST_F(DesktopSidebarTest, InitialIsTheFirstWholeCharacterUpperCased) {
  const std::pair<QString, QString> cases[] = {
      {QStringLiteral(u"  سارة علي "), QStringLiteral(u"س")},
      {QStringLiteral("mona"), QStringLiteral("M")},
      {QStringLiteral("   "), QStringLiteral("T")},
      {QString(), QStringLiteral("T")},
      {kDefaultName, QStringLiteral(u"م")},
      // A thumbs-up with a skin-tone modifier is two code points and four code units.
      {QStringLiteral(u"\U0001F44D\U0001F3FD Omar"), QStringLiteral(u"\U0001F44D\U0001F3FD")},
      // e followed by a combining acute accent.
      {QStringLiteral(u"e\u0301mile"), QStringLiteral(u"E\u0301")},
  };
  for (const auto &[name, initial] : cases) EXPECT_EQ(DesktopSidebar::initialChar(name), initial) << name.toStdString();
}

// The drawn width depends on the window width and the stored choice together. With the choice at
// expanded, 1019 still draws the 76 strip and 1020 draws the full 244; with the choice at
// collapsed, even 1400 draws 76.
TEST_F(DesktopSidebarTest, NarrowWindowCollapsesWithoutChangingTheChoice) {
  struct Case {
    int windowWidth;
    bool stored;
    int width;
  };
  for (const Case c : {Case{1019, false, 76}, Case{1020, false, 244}, Case{1400, true, 76}, Case{900, true, 76}}) {
    DesktopWorkspaceController::sidebarCollapsedNotifier().set(c.stored);
    DesktopSidebar *sidebar = sidebarIn(c.windowWidth);
    EXPECT_TRUE(settlesAt(sidebar, c.width)) << c.windowWidth << " " << c.stored << " got " << sidebar->width();
    EXPECT_EQ(sidebar->isDrawnCollapsed(), c.width == DesktopSidebar::collapsedWidth);
    // A narrow window must not write its forced collapse into the stored choice, or widening the
    // window could not bring the expanded form back.
    EXPECT_EQ(DesktopWorkspaceController::sidebarCollapsedNotifier().value(), c.stored);
  }
}

// The stored choice starts collapsed at width 900. The click flips it to expanded, yet the sidebar
// stays a strip because 900 is under the 1020 limit; at 1300 the flipped choice shows without
// another click.
TEST_F(DesktopSidebarTest, ExpandInANarrowWindowFlipsTheChoiceAndWideningShowsIt) {
  DesktopWorkspaceController::sidebarCollapsedNotifier().set(true);
  DesktopSidebar *sidebar = sidebarIn(900);
  QSignalSpy toggled(sidebar, &DesktopSidebar::collapseToggled);
  auto *expand = sidebar->findChild<QToolButton *>(QStringLiteral("sidebarToggle"));
  ASSERT_NE(expand, nullptr);
  EXPECT_EQ(expand->toolTip(), QStringLiteral(u"توسيع القائمة الجانبية (Ctrl+B)"));
  QTest::mouseClick(expand, Qt::LeftButton);
  EXPECT_FALSE(DesktopWorkspaceController::sidebarCollapsedNotifier().value());
  EXPECT_EQ(toggled.count(), 1);
  EXPECT_TRUE(sidebar->isDrawnCollapsed());

  window_->resize(1300, 700);
  EXPECT_TRUE(settlesAt(sidebar, DesktopSidebar::expandedWidth));
  // Looked up again after the resize, so the test does not depend on the same button surviving the
  // change of form.
  auto *collapse = sidebar->findChild<QToolButton *>(QStringLiteral("sidebarToggle"));
  EXPECT_EQ(collapse->toolTip(), QStringLiteral(u"طيّ القائمة الجانبية (Ctrl+B)"));
  QTest::mouseClick(collapse, Qt::LeftButton);
  EXPECT_TRUE(settlesAt(sidebar, DesktopSidebar::collapsedWidth));
}

TEST_F(DesktopSidebarTest, TilesShowTheTabsAndReportTheirChoice) {
  for (bool collapsed : {false, true}) {
    DesktopWorkspaceController::sidebarCollapsedNotifier().set(collapsed);
    DesktopSidebar *sidebar = sidebarIn(1300, studentInput(2));
    QSignalSpy chosen(sidebar, &DesktopSidebar::tabSelected);
    const QList<SidebarTile *> nav = tiles(sidebar, "sidebarNavTile");
    // Guards the fixed indexes used below, nav[1] and nav[3] among them.
    ASSERT_EQ(nav.size(), 5);
    for (int i = 0; i < nav.size(); ++i) {
      const DesktopSidebarItem &item = DesktopSidebarInput::studentItems()[i];
      // Shortcuts count from one: the tile at index 0 carries Ctrl+1 and the last one Ctrl+5.
      EXPECT_EQ(nav[i]->toolTip(), withKeys(item.label, QStringLiteral("Ctrl+%1").arg(i + 1)));
      EXPECT_EQ(nav[i]->look().selected, i == 2);
      EXPECT_EQ(nav[i]->look().icon, i == 2 ? item.filledIcon : item.outlinedIcon);
      EXPECT_EQ(nav[i]->look().collapsed, collapsed);
    }
    // The tooltip stands outside the sidebar, level with its row: over neither the row nor the
    // rows beside it.
    QHelpEvent help(QEvent::ToolTip, QPoint(10, 10), nav[1]->mapToGlobal(QPoint(10, 10)));
    // Sending the event directly stands in for resting the pointer on the tile, so no hover delay
    // is involved.
    QApplication::sendEvent(nav[1], &help);
    QWidget *tip = tooltip_beside::shown();
    ASSERT_NE(tip, nullptr);
    // The tooltip's geometry is in screen coordinates, so the sidebar and the row are mapped to
    // the screen before they are compared with it.
    const QRect sidebarOnScreen(sidebar->mapToGlobal(QPoint(0, 0)), sidebar->size());
    EXPECT_FALSE(tip->geometry().intersects(sidebarOnScreen));
    const QRect rowOnScreen(nav[1]->mapToGlobal(QPoint(0, 0)), nav[1]->size());
    // The x is the row's own centre, so only the height is tested: the tooltip's vertical centre
    // must fall between the row's top and bottom.
    EXPECT_TRUE(rowOnScreen.contains(rowOnScreen.center().x(), tip->geometry().center().y()));
    QTest::mouseClick(nav[3], Qt::LeftButton);
    EXPECT_EQ(tooltip_beside::shown(), nullptr) << "a press puts the tip away";
    ASSERT_EQ(chosen.count(), 1);
    // The signal carries the zero-based tab index, so the fourth tile reports 3.
    EXPECT_EQ(chosen.first().first().toInt(), 3);
  }
}

TEST_F(DesktopSidebarTest, QuickActionsAndFooterReportTheirActions) {
  for (bool collapsed : {false, true}) {
    DesktopWorkspaceController::sidebarCollapsedNotifier().set(collapsed);
    DesktopSidebar *sidebar = sidebarIn(1300);
    QSignalSpy book(sidebar, &DesktopSidebar::bookTeacherRequested);
    QSignalSpy join(sidebar, &DesktopSidebar::joinExamByCodeRequested);
    QSignalSpy folder(sidebar, &DesktopSidebar::workspaceFolderRequested);
    QSignalSpy account(sidebar, &DesktopSidebar::accountRequested);
    const QList<SidebarTile *> quick = tiles(sidebar, "sidebarQuickTile");
    ASSERT_EQ(quick.size(), 3);
    EXPECT_EQ(quick[1]->text(), QStringLiteral(u"دخول اختبار بالكود"));
    // Collapsed, the label moves into the tooltip.
    EXPECT_EQ(quick[1]->toolTip(), collapsed ? quick[1]->text() : QString());
    for (SidebarTile *tile : quick) QTest::mouseClick(tile, Qt::LeftButton);
    // Three clicks must give three signals in total, exactly one of them the join request.
    EXPECT_EQ(book.count() + join.count() + folder.count(), 3);
    EXPECT_EQ(join.count(), 1);

    auto *footer = sidebar->findChild<SidebarAccountFooter *>();
    ASSERT_NE(footer, nullptr);
    // Collapsed, the footer has no room for text, so the tooltip joins the name and the account
    // line. Expanded, it names the action with Ctrl+5, the shortcut of the account tab at index 4.
    EXPECT_EQ(footer->toolTip(), collapsed ? QStringLiteral(u"سارة — اضغط لإدارة الحساب والصف")
                                           : QStringLiteral(u"إدارة الحساب والإعدادات (Ctrl+5)"));
    QTest::mouseClick(footer, Qt::LeftButton);
    EXPECT_EQ(account.count(), 1);
  }
}

TEST_F(DesktopSidebarTest, AvatarFetchesOnlyWebPicturesAndKeepsTheInitialOnFailure) {
  FakeHttpEndpoint server;
  QImage photo(8, 8, QImage::Format_RGB32);
  photo.fill(Qt::red);
  // The picture is encoded as PNG into memory. QBuffer writes into this array through a pointer,
  // so the array is declared before the buffer and outlives it.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  photo.save(&buffer, "PNG");
  // Answers are registered before an avatar exists, because creating one is enough to start its
  // fetch.
  server.respondText(QStringLiteral("/me.png"), png);
  server.respondText(QStringLiteral("/broken.png"), "not a picture");

  UserAvatarCircle loads(server.url(QStringLiteral("/me.png")).toString(), QStringLiteral("S"));
  QSignalSpy loaded(&loads, &UserAvatarCircle::pictureLoaded);
  EXPECT_TRUE(loaded.wait(kWaitCapMs));
  EXPECT_TRUE(loads.showsPicture());

  // Two ways to fail: an answer whose bytes are not a picture, and a path with no registered
  // answer. Both must leave the initial showing.
  for (const QString &address :
       {server.url(QStringLiteral("/broken.png")).toString(), server.url(QStringLiteral("/missing.png")).toString()}) {
    const QString path = QUrl(address).path();
    UserAvatarCircle fails(address, QStringLiteral("S"));
    // The avatar's request must have reached the server before the test sends its own, since the
    // order of the two is what the next step relies on.
    ASSERT_TRUE(eventually([&] { return server.requestsTo(path).size() == 1; })) << address.toStdString();
    // A fetch of our own from the same server comes back after the avatar's answer was read.
    runTask(HttpClient::get(QUrl(address)));
    runQueuedWork();
    EXPECT_FALSE(fails.showsPicture()) << address.toStdString();
  }
  // Taken after the fetches above, so an unchanged count at the end shows that the addresses below
  // sent nothing to this server. An ftp address, a bare file name and a file address each count as
  // non-web.
  const int requestsBefore = static_cast<int>(server.requests().size());
  for (const QString &address :
       {QStringLiteral("ftp://x.test/me.png"), QStringLiteral("me.png"), QStringLiteral("file:///photos/me.png")}) {
    EXPECT_FALSE(UserAvatarCircle::isWebAddress(address)) << address.toStdString();
    UserAvatarCircle plain(address, QStringLiteral("S"));
    EXPECT_FALSE(plain.showsPicture());
  }
  EXPECT_EQ(server.requests().size(), requestsBefore);
}

TEST_F(DesktopSidebarTest, AThemeSwitchRedrawsInTheNewColours) {
  DesktopSidebar *sidebar = sidebarIn(1300);
  EXPECT_EQ(tiles(sidebar, "sidebarNavTile")[0]->look().textColor, QColor(0xFF334155));
  AppTheme::apply(*qApp, true);
  // The tiles are looked up afresh on each poll because a redraw may replace them. The size check
  // comes first so that nav[0] is not read from a list caught halfway.
  ASSERT_TRUE(eventually([&] {
    const QList<SidebarTile *> nav = tiles(sidebar, "sidebarNavTile");
    return nav.size() == 5 && nav[0]->look().textColor == QColor(0xFFCBD5E1);
  }));
  // Index 1 is the tab studentInput selects by default, so this is the fill of a selected tile;
  // the text colours above belong to tile 0, which is not selected.
  EXPECT_EQ(tiles(sidebar, "sidebarNavTile")[1]->look().fill, QColor(0xFF1E3A6D));
}
