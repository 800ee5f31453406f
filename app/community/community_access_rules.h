// Who may read and write the community's cloud documents: posts, their comments and poll
// votes, blocks, moderation flags, reports and the interaction notifications' writers.
#pragma once
#include <QtGlobal>

class CloudRuleSet;

// The longest quoted text, reason or note a report takes, and the longest of its other texts
// (ids, names, kinds); the writers cut longer texts to these.
inline constexpr qsizetype kReportTextMaxChars = 2000;
inline constexpr qsizetype kReportShortMaxChars = 200;

// The most options a poll has; the composer offers no more, and a vote counts on no longer list.
inline constexpr int kPollMostOptions = 4;

// The most notices of one kind (comments, likes) one writer leaves one reader in a window, and
// the window's length: a flood of one account's comments or likes cannot push the others out.
inline constexpr int kNoticesPerWindow = 5;
inline constexpr qint64 kNoticeWindowSeconds = 3600;

// How many teachers must have blocked a key before its flag goes to the reviewers.
inline constexpr int kEscalationBlockCount = 3;

void addCommunityAccessRules(CloudRuleSet &rules);
