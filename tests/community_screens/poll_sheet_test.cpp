// The poll sheet: numbered options, a remove button on each while more than two remain, and
// the poll it gives back holds the options left, in order.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "community_screens/post_poll_widgets.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "support/waits.h"

namespace {

class PollSheetTest : public PlatformTest {};

TEST_F(PollSheetTest, AnOptionIsRemovedWhileMoreThanTwoRemainAndTheRestAreNumberedAgain) {
  QWidget window;
  window.resize(900, 700);
  window.show();
  const Json existing{
      {"question", "Which unit?"},
      {"options", Json::array({Json{{"text", "One"}}, Json{{"text", "Two"}}, Json{{"text", "Three"}}})}};
  QCoro::Task<std::optional<Json>> sheet = CreatePollDialog::show(&window, existing);
  const auto fields = [&] { return window.findChildren<QLineEdit *>(QStringLiteral("pollOptionField")); };
  ASSERT_TRUE(eventually([&] { return fields().size() == 3; }));
  const auto removers = [&] {
    QList<QPushButton *> shown;
    for (QPushButton *b : window.findChildren<QPushButton *>(QStringLiteral("removePollOption")))
      if (b->isVisibleTo(&window)) shown << b;
    return shown;
  };
  ASSERT_EQ(removers().size(), 3);
  removers().front()->click();
  ASSERT_TRUE(eventually([&] { return fields().size() == 2; }));
  EXPECT_TRUE(removers().isEmpty()) << "two options stay";
  QStringList hints;
  for (QLineEdit *f : fields()) hints << f->placeholderText();
  EXPECT_EQ(hints, QStringList({QStringLiteral(u"الخيار 1..."), QStringLiteral(u"الخيار 2...")}));
  EXPECT_EQ(window.findChild<QPlainTextEdit *>(QStringLiteral("pollQuestion"))->toPlainText(),
            QStringLiteral("Which unit?"));
  window.findChild<QPushButton *>(QStringLiteral("confirmPoll"))->click();
  ASSERT_TRUE(settles(sheet));
  const std::optional<Json> poll = runTask(std::move(sheet));
  ASSERT_TRUE(poll.has_value());
  EXPECT_EQ(poll->at("options"),
            Json::array({Json{{"text", "Two"}, {"votes", 0}}, Json{{"text", "Three"}, {"votes", 0}}}));
}

}  // namespace
