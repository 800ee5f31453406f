#include "shell/privacy_policy_page.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/core/detached_task.h"
#include "platform/core/platform_services.h"
#include "platform/core/brand_colors.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/gradient_card.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/snack_bar.h"
#include "platform/core/url_launcher.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/text_role.h"
#include "services/app_identity.h"
#include "platform/ui/style_role.h"
#include "shell/shell_log.h"

namespace {

struct PolicySection {
  const char16_t *heading;
  const char16_t *icon;
  const char16_t *body;
};

// The policy's own words; sections 5 and 7 keep their fixed lines.
const PolicySection kSections[] = {
    {u"1. طبيعة التطبيق واستخدامه بدون حساب", u"🎓",
     u"تطبيق «Tarnavelo» (المعروف سابقاً باسم «فيسبرا الإنجليزية») مرجع تعليمي مجاني لمناهج اللغة الإنجليزية. "
     u"يستطيع الطلاب وأولياء الأمور تصفح المذكرات والقاموس وبنوك الأسئلة والاختبارات دون إنشاء حساب ودون تقديم أي بيانات شخصية."},
    {u"2. حسابات الطلاب والمعلمين (اختيارية) وحذف الحساب", u"🪪",
     u"تسجيل الدخول اختياري: بحساب طالب لتخصيص الصف الدراسي ومزامنة التقدم والحجوزات بين الأجهزة، أو بحساب معلم لإدارة استوديو المعلم والمجموعات. "
     u"ويمكن لكل طالب أو معلم حذف حسابه وجميع بياناته نهائياً في أي وقت من صفحة «المزيد ← حذف الحساب نهائياً»."},
    {u"3. التخزين المحلي والملفات المحمّلة", u"💾",
     u"تُحفظ المفضلة ودفتر الكلمات واختيار المظهر والصف الدراسي على جهازك فقط. "
     u"وتُحفظ الملفات المحمّلة في مجلد \"Downloads/VespraEnglish\" لقراءتها دون إنترنت، ويمكن مسح ملفات المعاينة المؤقتة بضغطة زر من صفحة «المزيد»."},
    {u"4. الإعلانات والإشعارات والذكاء الاصطناعي", u"📢",
     u"• تعتمد الإعلانات على Google AdMob مع نظام الموافقة (UMP) عند الحاجة، وتُدار تفضيلات الإعلانات من إعدادات Google على الجهاز.\n"
     u"• تصل الإشعارات عبر Firebase Cloud Messaging لتنبيهات المذكرات والصفوف، ويمكن إيقافها أو تخصيصها في أي وقت.\n"
     u"• تُرسل أسئلة المساعد الذكي وتحليل الصور عبر اتصال HTTPS مشفّر لإعداد الشرح أو الأسئلة فقط، ولا تُربط بهوية الطالب."},
    {u"5. أمان البيانات وعدم بيعها", u"🔒",
     u"تتم جميع الاتصالات عبر بروتوكول التشفير HTTPS/SSL، ولا نقوم ببيع أو تأجير بيانات المستخدمين لأي جهة خارجية أو تجارية مطلقاً."},
    {u"6. حجز الحصص الحية مع المعلمين وحماية بيانات أولياء الأمور", u"📅",
     u"• تُجمع بيانات طلب حجز الحصة (اسم الطالب وصفه ورقم هاتف ولي الأمر) بموافقة ولي الأمر فقط، لترتيب الحصة مع المعلم المختار أونلاين مباشرةً أو حضورياً في السنتر.\n"
     u"• بوابة كود الطالب (أكواد بالشكل ST-xxxx) مجانية، وتُستخدم لمتابعة حضور وواجبات الطلاب المسجّلين فعلاً في مجموعات المعلم.\n"
     u"• في كل صفحة معلم زر «إبلاغ عن محتوى غير ملائم»، وتراجع إدارة المنصة كل بلاغ خلال 24 ساعة، ويمكن حذف أي بيانات حجز عند الطلب في أي وقت عبر البريد الرسمي."},
};

}  // namespace

PrivacyPolicyPage::PrivacyPolicyPage(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("privacyPolicyPage"));
  setLayoutDirection(Qt::RightToLeft);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto *bar = new PageAppBar(QStringLiteral(u"سياسة الخصوصية وحماية البيانات"), this);
  QPointer<PrivacyPolicyPage> self(this);
  connect(bar->addIconAction(QStringLiteral("language"), QStringLiteral(u"فتح على الموقع"),
                             QStringLiteral("openWebButton")),
          &QToolButton::clicked, this, [self] {
            if (self) runDetached(self->openWebVersion());
          });
  layout->addWidget(bar);

  auto *scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto *content = new QWidget(scroll);
  auto *list = new QVBoxLayout(content);
  list->setContentsMargins(20, 16, 20, 24);
  list->setSpacing(12);

  auto *header = new GradientCard(
      {[](const ThemeColors &c) { return c.brand; }, GradientCard::fixed(QColor(BrandColors::midNavy))},
      GradientCard::From::topLeft, content);
  header->setObjectName(QStringLiteral("privacyHeader"));
  auto *headerLines = new QVBoxLayout(header);
  for (const QString &line :
       {QStringLiteral("Tarnavelo • Morvane Apps"), QStringLiteral(u"معرّف الحزمة: ") + app_identity::packageId(),
        QStringLiteral(u"الإصدار: ") + app_identity::shownVersion()}) {
    headerLines->addWidget(textLabel(line, TextRole::label, header));
  }
  auto *full = new QPushButton(QStringLiteral(u"عرض النسخة الكاملة على الموقع"), header);
  full->setObjectName(QStringLiteral("fullVersionButton"));
  connect(full, &QPushButton::clicked, this, [self] {
    if (self) runDetached(self->openWebVersion());
  });
  headerLines->addWidget(full, 0, Qt::AlignLeading);
  list->addWidget(header);

  for (const PolicySection &section : kSections)
    list->addWidget(policySection(QString::fromUtf16(section.heading), QString::fromUtf16(section.body),
                                  QString::fromUtf16(section.icon)));
  list->addWidget(policySection(QStringLiteral(u"7. التواصل مع المطوّر"),
                                QStringLiteral(u"المطور: Morvane Apps\nالبريد الإلكتروني: ") +
                                    app_identity::supportEmail() + QStringLiteral(u"\nالموقع الرسمي: ") +
                                    app_identity::siteAddress(),
                                QStringLiteral(u"✉")));
  auto *address = new QLabel(app_identity::privacyPolicyUrl().toString(), content);
  setStyleRole(address, StyleRole::secondaryText);
  address->setAlignment(Qt::AlignCenter);
  list->addWidget(address);
  list->addStretch();
  scroll->setWidget(content);
  layout->addWidget(scroll, 1);
}

QWidget *PrivacyPolicyPage::policySection(const QString &heading, const QString &body, const QString &icon) {
  auto *card = new QWidget;
  setStyleRole(card, StyleRole::card);
  card->setAttribute(Qt::WA_StyledBackground);
  auto *column = new QVBoxLayout(card);
  column->setContentsMargins(16, 14, 16, 14);
  auto *top = new QHBoxLayout;
  auto *badge = new IconBadge(34, card);
  badge->setAccent([](const ThemeColors &c) { return c.primary; }, IconBadge::Fill::tinted, 0.14);
  badge->setCornerRadius(10);
  badge->setMark(icon, 17);
  auto *title = new QLabel(heading, card);
  title->setWordWrap(true);
  setTextRole(title, TextRole::subtitle);
  top->addWidget(badge);
  top->addWidget(title, 1);
  column->addLayout(top);
  auto *text = new QLabel(body, card);
  text->setObjectName(QStringLiteral("policySectionBody"));
  text->setWordWrap(true);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  column->addWidget(text);
  return card;
}

QCoro::Task<> PrivacyPolicyPage::openWebVersion() {
  QPointer<PrivacyPolicyPage> self(this);
  const QUrl address = app_identity::privacyPolicyUrl();
  const auto &launcher = Platform::services().urlLauncher;
  // The desktop has no browser view inside the app: the system's browser is both routes.
  bool failed = !launcher || address.isEmpty();
  if (!failed) {
    try {
      launcher->open(address);
    } catch (const std::exception &e) {
      // Handled below: the page says where the policy is.
      qCWarning(lcShell).noquote() << "PrivacyPolicyPage.openBrowser error:" << QString::fromUtf8(e.what())
                                   << "(shown: the policy is read here)";
      failed = true;
    }
  }
  if (failed && self)
    SnackBar::show(QStringLiteral(u"تعذر فتح المتصفح حالياً، يمكنك قراءة السياسة كاملة هنا"), SnackBarKind::error, 4000);
  co_return;
}

#include "moc_privacy_policy_page.cpp"
