// A post's poll: the card readers vote on (results after voting) and the sheet that writes one.
#pragma once
#include <QCoroTask>
#include <QFrame>
#include <optional>

#include "community/community_post.h"
#include "platform/ui/card_frame.h"

class PostPollCard : public CardFrame {
  Q_OBJECT
 public:
  PostPollCard(const QString &postId, const PostPoll &poll, QWidget *parent = nullptr);

 private:
  void rebuild();
  QString postId_;
  PostPoll poll_;
};

class CreatePollDialog {
 public:
  // The new poll (counts at zero), or none when the sheet is dismissed.
  static QCoro::Task<std::optional<Json>> show(QWidget *context, const std::optional<Json> &existing);
};

// "33% (1)": the share of the total written with no decimals, halves upward.
QString pollShareText(int votes, int total);
