// The link router: which screen each link form asks for (a table of links, hostile hosts among
// them), and what the shell then opens.
#include <gtest/gtest.h>

#include "academy_screens/teacher_academy_portal_page.h"

#include <QTest>

#include <QAbstractButton>
#include <QPushButton>
#include "library_screens/file_details_page.h"
#include "online_exam_screens/online_exam_take_page.h"
#include "community_screens/teachers_community_feed_page.h"
#include "platform/core/config.h"
#include "platform/core/json.h"
#include "platform/ui/snack_bar.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "shell/deep_link_route.h"
#include "shell/library_shell.h"
#include "shell/privacy_policy_page.h"
#include "shell/screen_hand_overs.h"
#include "shell/shell_link_router.h"
#include "support/cloud_seed.h"
#include "support/test_root.h"
#include "support/waits.h"
#include "teacher_profile_screens/teacher_profile_page.h"

namespace {

using Kind = DeepLinkRoute::Kind;

const QStringList kDomains{QStringLiteral("app.tarnavelo.example"), QStringLiteral("tarnavelo.example")};

TEST(DeepLinkRoute, EachLinkFormOpensItsScreen) {
  struct Case {
    const char *link;
    Kind kind;
    const char *examId = nullptr;
    const char *shareCode = nullptr;
    const char *slug = nullptr;
    const char *studentCode = nullptr;
    const char *postId = nullptr;
    const char *address = nullptr;
  };
  const Case cases[] = {
      {"tarnavelo://open?examId=ex42", Kind::onlineExam, "ex42"},
      {"https://app.tarnavelo.example/exam?id=ex7", Kind::onlineExam, "ex7"},
      {"https://app.tarnavelo.example/exam/VX-123456", Kind::onlineExam, nullptr, "VX-123456"},
      {"https://anything.example/some/page?code=vx%204321", Kind::onlineExam, nullptr, "VX-4321"},
      {"https://app.tarnavelo.example/t/mr-ali?sc=st-1234&tool=quiz", Kind::academy, nullptr, nullptr, "mr-ali",
       "st-1234"},
      {"https://app.tarnavelo.example/?teacher=%20&teacherSlug=other", Kind::libraryFile, nullptr, nullptr, nullptr,
       nullptr, nullptr, "https://app.tarnavelo.example/?teacher=%20&teacherSlug=other"},
      {"https://app.tarnavelo.example/?teacherSlug=mrs-huda", Kind::academy, nullptr, nullptr, "mrs-huda"},
      {"https://app.tarnavelo.example/t/mr-ali/manifest.json", Kind::libraryFile, nullptr, nullptr, nullptr, nullptr,
       nullptr, "https://app.tarnavelo.example/t/mr-ali/manifest.json"},
      {"https://app.tarnavelo.example/app/mr-ali/api/x", Kind::libraryFile, nullptr, nullptr, nullptr, nullptr, nullptr,
       "https://app.tarnavelo.example/app/mr-ali/api/x"},
      {"https://www.tarnavelo.example/privacy-policy", Kind::privacy},
      {"https://tarnavelo.example/2026/01/note.html?id=p5", Kind::libraryFile, nullptr, nullptr, nullptr, nullptr, "p5",
       "https://tarnavelo.example/2026/01/note.html?id=p5"},
      {"vespra://open?id=p9", Kind::libraryFile, nullptr, nullptr, nullptr, nullptr, "p9"},
      {"vespra://open?url=https://tarnavelo.example/a.html", Kind::libraryFile, nullptr, nullptr, nullptr, nullptr,
       nullptr, "https://tarnavelo.example/a.html"},
      // Hostile and foreign hosts, and schemes that must not reach a browser.
      {"https://evil-tarnavelo.example/privacy", Kind::none},
      {"https://tarnavelo.example.evil.test/note?id=p5", Kind::none},
      {"https://evil.test/tarnavelo.example/privacy", Kind::none},
      {"https://other.test/page?id=p5", Kind::none},
      {"javascript://tarnavelo.example/%0Aalert(1)", Kind::none},
      {"file://tarnavelo.example/etc/passwd", Kind::none},
      {"vespra://open?url=javascript:alert(1)", Kind::libraryFile},
      {"vespra://open?url=file:///etc/passwd", Kind::libraryFile},
      {"not a link at all %%", Kind::none},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.link);
    const DeepLinkRoute route = deep_link::route(QString::fromUtf8(c.link), kDomains);
    EXPECT_EQ(route.kind, c.kind);
    auto expectOptional = [](const std::optional<QString> &value, const char *expected) {
      if (expected) {
        EXPECT_EQ(value, QString::fromUtf8(expected));
      } else {
        EXPECT_FALSE(value && !value->isEmpty()) << value->toStdString();
      }
    };
    if (c.kind == Kind::onlineExam) {
      expectOptional(route.examId, c.examId);
      expectOptional(route.shareCode, c.shareCode);
    }
    if (c.kind == Kind::academy) {
      EXPECT_EQ(route.teacherSlug, QString::fromUtf8(c.slug));
      expectOptional(route.studentCode, c.studentCode);
    }
    if (c.kind == Kind::libraryFile) {
      expectOptional(route.postId, c.postId);
      expectOptional(route.address, c.address);
    }
  }
}

TEST(DeepLinkRoute, MakerHostsMatchWholeDomainsOnly) {
  EXPECT_TRUE(deep_link::isMakerHost(QStringLiteral("TARNAVELO.example"), kDomains));
  EXPECT_TRUE(deep_link::isMakerHost(QStringLiteral("m.app.tarnavelo.example"), kDomains));
  EXPECT_FALSE(deep_link::isMakerHost(QStringLiteral("evil-domain.example"), {QStringLiteral("domain.example")}));
  EXPECT_FALSE(deep_link::isMakerHost(QStringLiteral("domain.example.evil"), {QStringLiteral("domain.example")}));
  EXPECT_FALSE(deep_link::isMakerHost(QString(), kDomains));
}

class ShellLinksTest : public PlatformTest {
 protected:
  void SetUp() override {
    Config::setForTesting(
        Json{{"endpoints", {{"webHost", "https://app.tarnavelo.example"}, {"siteHost", "https://tarnavelo.example"}}}});
    Navigator::setRoot(&navigator);
    navigator.push(shell = new LibraryShell);
    navigator.resize(1200, 800);
    navigator.show();
  }
  void TearDown() override { Navigator::setRoot(nullptr); }
  QString topTitle() const { return navigator.depth() < 2 ? QString() : navigator.current()->windowTitle(); }

  Navigator navigator;
  LibraryShell *shell = nullptr;
};

TEST_F(ShellLinksTest, LinksAndActivityTapsOpenTheirScreensOnce) {
  shell->links().handleDeepLink(QStringLiteral("https://tarnavelo.example/privacy"));
  ASSERT_TRUE(eventually([&] { return qobject_cast<PrivacyPolicyPage *>(navigator.current()) != nullptr; }));
  navigator.popToRoot();

  // An academy link opens the teacher's academy portal, which looks the teacher up.
  shell->links().handleDeepLink(QStringLiteral("https://app.tarnavelo.example/t/mr-ali?sc=st-1234"));
  ASSERT_TRUE(eventually([&] { return qobject_cast<TeacherAcademyPortalPage *>(navigator.current()) != nullptr; }));
  auto *portal = qobject_cast<TeacherAcademyPortalPage *>(navigator.current());
  ASSERT_TRUE(eventually([&] { return !portal->isLoading(); }));
  EXPECT_EQ(portal->view(), TeacherAcademyPortalPage::View::join);
  EXPECT_TRUE(portal->message().contains(QStringLiteral("mr-ali")));
  navigator.popToRoot();

  // Exam links open the exam they name, looked up first; one that names no exam says so.
  installScreenHandOvers();
  for (const char *id : {"a", "b"})
    seedDocument(QStringLiteral("online_exams/") + id,
                 Json{{"title", id}, {"teacherUid", "t1"}, {"answersSealed", true}});
  shell->links().handleDeepLink(QStringLiteral("tarnavelo://open?examId=a"));
  shell->links().handleDeepLink(QStringLiteral("tarnavelo://open?examId=b"));
  ASSERT_TRUE(eventually([&] { return navigator.depth() > 1; }));
  runQueuedWork();
  EXPECT_EQ(navigator.depth(), 2) << "two exam links in one frame open one exam page";
  auto *take = qobject_cast<OnlineExamTakePage *>(navigator.current());
  ASSERT_TRUE(take) << "the exam opens on the take screen";
  ASSERT_TRUE(eventually([&] { return take->exam().has_value(); }));
  EXPECT_EQ(take->exam()->id, QStringLiteral("a"));
  navigator.popToRoot();
  shell->links().handleDeepLink(QStringLiteral("tarnavelo://open?examId=missing"));
  ASSERT_TRUE(eventually([] {
    return SnackBar::lastShown() &&
           SnackBar::lastShown()->text == QStringLiteral(u"لم يتم العثور على اختبار بهذا الكود أو الرابط");
  }));
  EXPECT_EQ(navigator.depth(), 1);

  struct Tap {
    const char *postId;
    const char *teacher;
    const char *type;
    const char16_t *opens;  // null: nothing opens
  };
  const Tap taps[] = {
      {"p1", "Ali", "testimonial", u"صفحة المعلم"},
      {"p1", "  ", "testimonial", u"مجتمع المعلمين"},
      {"p1", nullptr, "comment", u"مجتمع المعلمين"},
      {"   ", nullptr, "like", nullptr},
  };
  for (const Tap &tap : taps) {
    SCOPED_TRACE(tap.type);
    shell->links().openTeacherActivityFromNotification(
        QString::fromUtf8(tap.postId),
        tap.teacher ? std::optional<QString>(QString::fromUtf8(tap.teacher)) : std::nullopt,
        QString::fromUtf8(tap.type));
    const QString opens = tap.opens ? QString::fromUtf16(tap.opens) : QString();
    if (opens == QStringLiteral(u"مجتمع المعلمين")) {
      // A post's activity opens the feed on that post, with its comments for a comment.
      auto *feed = qobject_cast<TeachersCommunityFeedPage *>(navigator.current());
      ASSERT_NE(feed, nullptr);
      EXPECT_EQ(feed->options().targetPostId, QStringLiteral("p1"));
      EXPECT_EQ(feed->options().openComments, QString::fromUtf8(tap.type) == QLatin1String("comment"));
      EXPECT_FALSE(feed->options().embedded);
    } else if (opens == QStringLiteral(u"صفحة المعلم")) {
      // A testimonial opens the teacher's page on its testimonials.
      auto *teacherPage = qobject_cast<TeacherProfilePage *>(navigator.current());
      ASSERT_NE(teacherPage, nullptr);
      EXPECT_EQ(teacherPage->state().pageName(), QString::fromUtf8(tap.teacher));
      EXPECT_EQ(teacherPage->state().selectedTab(), 3);
    } else {
      EXPECT_EQ(topTitle(), opens);
    }
    navigator.popToRoot();
  }
}

TEST_F(ShellLinksTest, AFileLinkOpensTheLibrarysFilePageWhoseFavouriteTheShellKeeps) {
  Post file;
  file.id = QStringLiteral("p9");
  file.title = QStringLiteral("Unit 3 revision");
  shell->addPostAtFront(file);

  shell->links().handleDeepLink(QStringLiteral("vespra://open?id=p9"));
  FileDetailsPage *page = nullptr;
  ASSERT_TRUE(eventually([&] { return (page = qobject_cast<FileDetailsPage *>(navigator.current())) != nullptr; }));
  auto *heart = page->findChild<QAbstractButton *>(QStringLiteral("favoriteButton"));
  ASSERT_NE(heart, nullptr);
  heart->click();
  EXPECT_TRUE(shell->favoriteIds().contains(QStringLiteral("p9")));
  EXPECT_TRUE(
      Preferences::getStringList(QStringLiteral("favorites")).value_or(QStringList()).contains(QStringLiteral("p9")));
  heart->click();
  EXPECT_FALSE(shell->favoriteIds().contains(QStringLiteral("p9")));
  navigator.popToRoot();

  // A file the loaded catalogue lacks is read from the published files and joins the catalogue.
  seedDocument(QStringLiteral("posts/p7"), Json{{"id", "p7"}, {"title", "Grammar booklet"}});
  shell->links().handleDeepLink(QStringLiteral("vespra://open?id=p7"));
  ASSERT_TRUE(eventually([&] { return qobject_cast<FileDetailsPage *>(navigator.current()) != nullptr; }));
  EXPECT_EQ(shell->posts().constFirst().id, QStringLiteral("p7"));
}

}  // namespace
