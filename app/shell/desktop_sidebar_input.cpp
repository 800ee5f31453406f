#include "shell/desktop_sidebar_input.h"

#include <QtGlobal>

namespace {
const QString kDefaultName = QStringLiteral(u"مستخدم Tarnavelo");

DesktopSidebarItem item(const char *icon, const char16_t *label) {
  const QString name = QString::fromLatin1(icon);
  return {name + QStringLiteral("_outlined"), name, QString::fromUtf16(label)};
}

QString displayNameFor(const SidebarIdentity &who) {
  if (who.teacher) {
    const QString claimed = who.teacher->claimedTeacherName.trimmed();
    return claimed.isEmpty() ? who.teacher->displayName : claimed;
  }
  if (who.student && !who.student->displayName.trimmed().isEmpty()) return who.student->displayName;
  return kDefaultName;
}

QString accountLineFor(const SidebarIdentity &who) {
  if (who.teacher) {
    return who.teacher->email.isEmpty() ? QStringLiteral(u"حساب معلم موثّق") : who.teacher->email;
  }
  return who.libraryGradeTitle.isEmpty() ? QStringLiteral(u"اضغط لإدارة الحساب والصف") : who.libraryGradeTitle;
}

QString photoFor(const SidebarIdentity &who) {
  if (who.teacher && !who.teacher->photoUrl.trimmed().isEmpty()) return who.teacher->photoUrl;
  return who.student ? who.student->photoUrl : QString();
}
}  // namespace

const QList<DesktopSidebarItem> &DesktopSidebarInput::teacherItems() {
  static const QList<DesktopSidebarItem> list{
      item("dashboard_customize", u"استوديو المعلم"),
      item("groups", u"مجموعاتي وكروت CR80"),
      item("menu_book", u"المكتبة والمذكرات"),
      item("forum", u"مجتمع Tarnavelo"),
      item("person", u"حسابي وإعداداتي"),
  };
  return list;
}

const QList<DesktopSidebarItem> &DesktopSidebarInput::studentItems() {
  static const QList<DesktopSidebarItem> list{
      item("forum", u"الرئيسية والمجتمع"),          item("menu_book", u"المكتبة والمذكرات"),
      item("auto_awesome", u"مركز المذاكرة الذكي"), item("school", u"معلمي والحجوزات"),
      item("person", u"حسابي وإعداداتي"),
  };
  return list;
}

DesktopSidebarInput DesktopSidebarInput::forShell(bool teacherNav, int activeTab, const SidebarIdentity &who) {
  DesktopSidebarInput input;
  input.items = teacherNav ? teacherItems() : studentItems();
  input.selectedIndex = qBound(0, activeTab, static_cast<int>(input.items.size()) - 1);
  input.modeLabel = teacherNav ? QStringLiteral(u"وضع المعلّم الاحترافي") : QStringLiteral(u"وضع الطالب الذكي");
  input.displayName = displayNameFor(who);
  input.accountLine = accountLineFor(who);
  input.photoUrl = photoFor(who);
  return input;
}
