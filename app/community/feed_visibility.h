// Which posts the feed lists for the viewer, and under which tag.
#pragma once
#include <QList>
#include <QSet>
#include <QString>

#include "community/community_post.h"

struct FeedViewer {
  bool signedIn = false;         // any cloud account counts
  bool countsAsTeacher = false;  // a teacher profile or the teacher role
  QString preferredGradeTitle;   // empty: none chosen
};

// A chip of the feed's tag bar: one of the feed's own sections, or a tag posts carry.
struct FeedTag {
  enum class Kind { all, myGrade, onlineExams, teachersOnly, followersOnly, postTag };
  Kind kind = Kind::all;
  QString postTag;  // the tag as posts store it, for Kind::postTag

  // What the chip says; a post tag says itself.
  QString label() const;
  bool operator==(const FeedTag &) const = default;
};

namespace feed_visibility {
// The bar's chips in their order.
const QList<FeedTag> &tags();
// Audience, sign-in and blocks in both directions (from the cached block lists).
bool isVisible(const CommunityPost &post, const FeedViewer &viewer, const QSet<QString> &deletedIds);
bool matchesTag(const CommunityPost &post, const FeedTag &tag, const FeedViewer &viewer);
QList<CommunityPost> filter(const QList<CommunityPost> &posts, const FeedViewer &viewer,
                            const QSet<QString> &deletedIds, const FeedTag &tag);
}  // namespace feed_visibility
