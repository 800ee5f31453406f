/*
 * Builds the banner as a single row: the avatar, then two stacked lines of text. One test of the
 * author's name, kept in teacher_, settles the picture, the title, the chip, the caption and,
 * through leadsToTeacher, what the banner says of its destination. It opens nothing itself; its
 * owner connects the click.
 */
#include "library_screens/file_author_banner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "library/author_names.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "teacher_accounts/teachers_service.h"
#include "teacher_accounts_ui/teacher_avatar_widget.h"

FileAuthorBanner::FileAuthorBanner(const QString &author, QWidget *parent)
    : CardButton(Rows::sideBySide, parent), teacher_(AuthorNames::isValidTeacherName(author)) {
  setObjectName(QStringLiteral("teacherBanner"));
  // An author that fails the test is not shown at all: the directory's own title takes its place,
  // for screen readers as well.
  const QString name = teacher_ ? AuthorNames::cleanAuthorName(author) : QStringLiteral(u"دليل معلمي اللغة الإنجليزية");
  setAccessibleName(name);
  QBoxLayout *row = content();
  row->setSpacing(12);
  row->addWidget(new TeacherAvatarWidget(teacher_ ? TeachersService::getPhotoUrl(name) : QString(), 22, false, this), 0,
                 Qt::AlignVCenter);
  auto *lines = new QVBoxLayout;
  lines->setSpacing(4);
  auto *top = new QHBoxLayout;
  QLabel *title = textLabel(name, TextRole::label, this);
  title->setObjectName(QStringLiteral("teacherBannerName"));
  // The name comes from the file's data, so markup in it is shown as typed.
  title->setTextFormat(Qt::PlainText);
  top->addWidget(title);
  top->addWidget(teacher_ ? StatusChip::container(QStringLiteral(u"صفحة المعلم"), &StatusColors::info, this)
                          : StatusChip::container(QStringLiteral(u"دليل المعلمين"), &StatusColors::warning, this));
  top->addStretch(1);
  lines->addLayout(top);
  QLabel *line = captionLabel(teacher_ ? QStringLiteral(u"اضغط هنا لتصفح جميع مذكرات وامتحانات المعلم")
                                       : QStringLiteral(u"تصفح نخبة معلّمي الإنجليزية وجميع مذكراتهم المنشورة"),
                              this, true);
  line->setObjectName(QStringLiteral("teacherBannerLine"));
  lines->addWidget(line);
  row->addLayout(lines, 1);
  passPressesToCard();
}

#include "moc_file_author_banner.cpp"
