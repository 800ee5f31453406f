// Writing requests answered with a full English paragraph on one of two frames (a positive
// topic or a problem), with its Arabic translation; story questions with the set reader's guide.
#include "ai_teacher/librarian_content.h"
#include "ai_teacher/librarian_text_blocks.h"
#include "ai_teacher/smart_librarian_engine.h"
#include "ai_teacher/teacher_dictionary.h"
#include "platform/core/ecma_regex.h"

using librarian_text::containsAny;
using librarian_text::Words;

namespace {

QString englishPositiveFrame(const QString &t) {
  return QStringLiteral("There is no doubt that ") + t +
         QStringLiteral(
             " plays a vital and indispensable role in our daily lives and modern society. It contributes greatly to developing our skills, broadening our knowledge, and achieving progress in many fields. Nowadays, everyone realizes that paying attention to ") +
         t +
         QStringLiteral(
             " helps both individuals and nations reach their goals successfully. On the personal level, it teaches us valuable qualities such as cooperation, self-confidence, and perseverance. On the national level, investing in ") +
         t +
         QStringLiteral(
             " supports the economy and creates better opportunities for youth. For this reason, families, schools, and the media should encourage young people to make the best use of it. In conclusion, ") +
         t + QStringLiteral(" is truly a cornerstone of success and a bright future for our beloved country, Egypt.");
}

QString englishProblemFrame(const QString &t) {
  return QStringLiteral("There is no doubt that ") + t +
         QStringLiteral(
             " is one of the most serious challenges facing our modern world today. It has negative impacts on individuals, society, and the environment as a whole. Many experts warn that ignoring ") +
         t +
         QStringLiteral(
             " can lead to dangerous consequences in the near future. Therefore, both the government and citizens must cooperate closely to find practical solutions to this issue. Schools, media, and families should spread awareness among young people about how to avoid and overcome ") +
         t +
         QStringLiteral(
             ". Moreover, strict laws and modern scientific methods should be applied to reduce its harmful effects. In conclusion, if we all stand together and take real responsibility, we will protect our country and build a safer, healthier future for coming generations.");
}

QString arabicPositiveFrame(const QString &a) {
  return QStringLiteral(u"مما لا شك فيه أن (") + a +
         QStringLiteral(
             u") يلعب دوراً حيوياً لا غنى عنه في حياتنا اليومية ومجتمعنا الحديث؛ فهو يسهم بشكل كبير في تنمية مهاراتنا وتوسيع معارفنا وتحقيق التقدم في مجالات عديدة. وفي الوقت الحاضر يدرك الجميع أن الاهتمام بـ (") +
         a +
         QStringLiteral(
             u") يساعد الأفراد والأمم على الوصول إلى أهدافهم بنجاح. فعلى المستوى الشخصي يعلمنا صفات قيّمة مثل التعاون والثقة بالنفس والمثابرة، وعلى المستوى الوطني يدعم الاقتصاد ويخلق فرصاً أفضل للشباب. ولهذا السبب ينبغي للأسرة والمدرسة ووسائل الإعلام تشجيع الشباب على الاستفادة المثلى منه. وفي الختام، فإن (") +
         a + QStringLiteral(u") هو بحق حجر الزاوية للنجاح والمستقبل المشرق لوطننا الحبيب مصر.");
}

QString arabicProblemFrame(const QString &a) {
  return QStringLiteral(u"مما لا شك فيه أن (") + a +
         QStringLiteral(
             u") يُعد من أخطر التحديات التي تواجه عالمنا الحديث اليوم؛ إذ يترك آثاراً سلبية على الأفراد والمجتمع والبيئة ككل. ويحذر كثير من الخبراء من أن تجاهل هذه المشكلة قد يؤدي إلى عواقب وخيمة في المستقبل القريب. ولذلك يجب أن تتعاون الحكومة والمواطنون معاً لإيجاد حلول عملية لهذه القضية، كما ينبغي للمدارس ووسائل الإعلام والأسر نشر الوعي بين الشباب حول كيفية تجنبها والتغلب عليها، فضلاً عن تطبيق القوانين الحازمة والأساليب العلمية الحديثة للحد من آثارها الضارة. وفي الختام، إذا تكاتفنا جميعاً وتحملنا المسؤولية الحقيقية، فسوف نحمي وطننا ونبني مستقبلاً أكثر أماناً وصحة للأجيال القادمة.");
}

bool anyPhraseIn(const QString &normalized, const QString &lower, const Words &phrases) {
  return containsAny(normalized, phrases) || containsAny(lower, phrases);
}

const QRegularExpression &writingRequestPattern() {
  static const QRegularExpression pattern = text::ecmaRegex(
      // The English request words and the article ("write a paragraph about ...") are read
      // like their Arabic forms, so the topic is what follows them, not the whole request.
      QStringLiteral(
          u"^(اكتب\\s+|لو سمحت\\s+|ممكن\\s+|اريد\\s+|عايز\\s+|عاوز\\s+|هات\\s+|please\\s+|can\\s+you\\s+|could\\s+you\\s+|write\\s+|give\\s+me\\s+)*(an?\\s+|the\\s+)?(short\\s+|long\\s+)?(برجراف|باراجراف|براجراف|مقال|فقره|فقرة|موضوع|ايميل|إيميل|paragraph|essay|email)\\s*(انجليزي\\s+|بالانجليزي\\s+|قصير\\s+|طويل\\s+)*(عن|حول|بعنوان|about|on)?\\s*"),
      QStringLiteral("i"));
  return pattern;
}

const Words &englishProblemWords() {
  static const Words words = {u"pollution",    u"smoking",   u"bullying",  u"climate change", u"global warming",
                              u"unemployment", u"addiction", u"terrorism", u"waste"};
  return words;
}

const Words &arabicProblemWords() {
  static const Words words = {u"تلوث", u"تنمر", u"تدخين", u"ادمان", u"مشكله", u"احتباس"};
  return words;
}

}  // namespace

bool SmartLibrarianEngine::isParagraphOrWritingQuery(const QString &normalized, const QString &lower) {
  static const Words phrases = {
      u"برجراف",      u"باراجراف",       u"براجراف",           u"فقره انشائيه",  u"موضوع تعبير",
      u"مقال عن",     u"اكتب مقال",      u"اكتب ايميل",        u"ايميل عن",      u"paragraph",
      u"essay about", u"write an essay", u"write a paragraph", u"write an email"};
  return anyPhraseIn(normalized, lower, phrases);
}

bool SmartLibrarianEngine::isStoryOrNovelQuery(const QString &normalized, const QString &lower) {
  static const Words phrases = {u"قصه",
                                u"القصه",
                                u"روايه",
                                u"الروايه",
                                u"فصل القصه",
                                u"شخصيات القصه",
                                u"احداث القصه",
                                u"مونت كريستو",
                                u"ادموند",
                                u"فشت",
                                u"فاريا",
                                u"سانتياجو",
                                u"العالم المفقود",
                                u"تشالنجر",
                                u"فيلياس فوج",
                                u"حول العالم في ثمانين",
                                u"العجوز والبحر",
                                u"جزيره الكنز",
                                u"بلاك بيوتي",
                                u"الملك لير",
                                u"monte cristo",
                                u"edmond",
                                u"dantes",
                                u"faria",
                                u"fernand",
                                u"mercedes",
                                u"villefort",
                                u"danglars",
                                u"lost world",
                                u"challenger",
                                u"malone",
                                u"roxton",
                                u"summerlee",
                                u"phileas fogg",
                                u"passepartout",
                                u"eighty days",
                                u"old man and the sea",
                                u"santiago",
                                u"manolin",
                                u"treasure island",
                                u"jim hawkins",
                                u"john silver",
                                u"novel",
                                u"story chapter"};
  return anyPhraseIn(normalized, lower, phrases);
}

QString SmartLibrarianEngine::mapCommonArabicTopicToEnglish(const QString &topic) {
  const QString n = normalizeAr(topic);
  static const QList<QPair<Words, QStringView>> map = {
      {{u"تكنولوجيا"}, u"Modern Technology"},
      {{u"ذكاء اصطناعي"}, u"Artificial Intelligence (AI)"},
      {{u"قراءه"}, u"The Importance of Reading"},
      {{u"رياضه"}, u"Practicing Sports"},
      {{u"سياحه"}, u"Tourism in Egypt"},
      {{u"تلوث"}, u"Environmental Pollution"},
      {{u"تغير مناخ", u"احتباس"}, u"Climate Change"},
      {{u"طاقه متجدده", u"طاقه نظيفه"}, u"Renewable Energy"},
      {{u"انترنت"}, u"The Pros and Cons of the Internet"},
      {{u"قدوه", u"شخصيه"}, u"My Role Model"},
      {{u"وظيفه", u"مهنه"}, u"My Future Career"},
      {{u"تعاون", u"عمل جماعي"}, u"Teamwork and Cooperation"},
      {{u"وقت الفراغ"}, u"How to Spend Free Time Usefully"},
      {{u"صحه"}, u"Healthy Lifestyle"},
      {{u"مياه", u"نهر النيل"}, u"Saving Water and the River Nile"},
  };
  for (const auto &[keywords, title] : map)
    if (containsAny(n, keywords)) return title.toString();
  return QStringLiteral("Education and Self-Development");
}

QString SmartLibrarianEngine::capitalizeTitle(const QString &text) {
  QStringList pieces;
  for (const QString &piece : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    pieces << piece.left(1).toUpper() + piece.mid(1);
  return pieces.join(QLatin1Char(' '));
}

QCoro::Task<QString> SmartLibrarianEngine::buildDynamicParagraphResponse(QString question,
                                                                         std::optional<QString> gradeId) {
  QString topic = question;
  if (const QRegularExpressionMatch match = writingRequestPattern().match(question); match.hasMatch()) {
    topic = question.mid(match.capturedLength()).trimmed();
    if (topic.isEmpty()) topic = QStringLiteral("The Importance of Reading and Education");
  }
  QString title;
  QString arabicTopic;
  if (TeacherDictionaryService::isArabicQuery(topic)) {
    const std::optional<QString> translated =
        co_await TeacherDictionaryService::translateTextPublic(topic, QStringLiteral("ar"), QStringLiteral("en"));
    title = translated && !translated->trimmed().isEmpty() ? capitalizeTitle(translated->trimmed())
                                                           : mapCommonArabicTopicToEnglish(topic);
    arabicTopic = topic;
  } else {
    title = capitalizeTitle(topic);
    const std::optional<QString> translated =
        co_await TeacherDictionaryService::translateTextPublic(topic, QStringLiteral("en"), QStringLiteral("ar"));
    arabicTopic = translated && !translated->trimmed().isEmpty() ? translated->trimmed() : topic;
  }
  const bool problem = containsAny(title.toLower(), englishProblemWords()) || containsAny(topic, arabicProblemWords());
  const QString english = (problem ? englishProblemFrame(title) : englishPositiveFrame(title)).trimmed();
  const QString arabic = (problem ? arabicProblemFrame(arabicTopic) : arabicPositiveFrame(arabicTopic)).trimmed();
  co_return librarian_text::lines({
      QStringLiteral(u"✍️ **البرجراف / المقال المتكامل (") + gradeArabicLabel(gradeId) + QStringLiteral("):**"),
      QString(),
      QStringLiteral(u"📌 **العنوان (Title):**"),
      QStringLiteral("**") + title + QStringLiteral("**"),
      QString(),
      QStringLiteral("---"),
      QStringLiteral(u"### 🇬🇧 النص باللغة الإنجليزية (English Paragraph):"),
      english,
      QString(),
      QStringLiteral("---"),
      QStringLiteral(u"### 🇪🇬 الترجمة العربية الكاملة (Arabic Translation):"),
      arabic,
      QString(),
      QStringLiteral("---"),
      QStringLiteral(u"### 💡 أهم الكلمات والروابط الذهبية المستخدمة:"),
      QStringLiteral(u"- **There is no doubt that...** = مما لا شك فيه أن..."),
      QStringLiteral(u"- **indispensable role** = دور لا غنى عنه"),
      QStringLiteral(u"- **contributes greatly to** = يسهم بدرجة كبيرة في"),
      QStringLiteral(u"- **broadening our knowledge** = توسيع معارفنا"),
      QStringLiteral(u"- **In conclusion** = وفي الختام"),
  });
}

QString SmartLibrarianEngine::buildStoryExpertResponse(const QString &question, const std::optional<QString> &gradeId) {
  const QString lower = question.toLower();
  const QString n = normalizeAr(question);
  const QString grade = gradeId.value_or(QStringLiteral("sec3"));
  auto pick = [&]() -> QString {
    if (containsAny(lower, {u"monte cristo", u"edmond", u"dantes", u"faria"}) ||
        containsAny(n, {u"مونت كريستو", u"ادموند"}))
      return QStringLiteral("monteCristo");
    if (grade == QLatin1String("sec3") && !containsAny(lower, {u"lost world", u"santiago"}))
      return QStringLiteral("monteCristo");
    if (containsAny(lower, {u"eighty days", u"phileas", u"fogg", u"passepartout"}) ||
        containsAny(n, {u"حول العالم", u"فيلياس"}) || grade == QLatin1String("sec2"))
      return QStringLiteral("eightyDays");
    if (containsAny(lower, {u"old man", u"santiago", u"manolin"}) || containsAny(n, {u"العجوز والبحر", u"سانتياجو"}) ||
        grade == QLatin1String("sec1"))
      return QStringLiteral("oldMan");
    if (containsAny(lower, {u"lost world", u"challenger", u"malone"}) ||
        containsAny(n, {u"العالم المفقود", u"تشالنجر"}) || grade == QLatin1String("prep3"))
      return QStringLiteral("lostWorld");
    return QStringLiteral("monteCristo");
  };
  return librarian_content::storyGuide(pick());
}
