// Where a post's comments are opened: the community feed, or a teacher's page, which names its
// own teacher (for the block checks and the notice) and differs from the feed in a few texts
// and in what it offers: the newest 50 comments, each with its age, no reports.
#pragma once
#include <QString>

struct CommentsPlace {
  bool onTeacherPage = false;
  QString pageName;  // the page's cleaned name
  QString pageKey;
  QString pageUid;  // the page teacher's account, for a post that names none

  // The texts and fallbacks that differ between the two places.
  QString unnamedStudent() const {
    return onTeacherPage ? QStringLiteral(u"طالب متفوق") : QStringLiteral(u"طالب مجتهد");
  }
  QString teacherHint() const {
    return onTeacherPage ? QStringLiteral(u"الرد كمعلم معتمد...") : QStringLiteral(u"اكتب ردك كمعلم على المنشور...");
  }
  QString othersHint() const {
    return onTeacherPage ? QStringLiteral(u"اكتب تعليقك أو استفسارك هنا...")
                         : QStringLiteral(u"اكتب سؤالك أو تعليقك على المنشور...");
  }
  QString emptyText() const {
    return onTeacherPage ? QStringLiteral(u"لا توجد تعليقات بعد على هذا المنشور\nكن أول من يكتب تعليقاً أو استفساراً!")
                         : QStringLiteral(u"لا توجد تعليقات بعد.\nكن أول من يكتب تعليقاً أو استفساراً!");
  }
};
