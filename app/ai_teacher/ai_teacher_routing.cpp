// The five routes of one AI teacher question and the texts they answer with.
#include "ai_teacher/ai_teacher_service.h"
#include "ai_teacher/librarian_text_blocks.h"
#include "ai_teacher/smart_librarian_engine.h"
#include "curriculum/comprehensive_curriculum_bank.h"
#include "curriculum/question_bank_hub_service.h"
#include "exam_document/editable_exam_state.h"
#include "library/smart_classifier.h"
#include "platform/core/arabic_count.h"
#include "platform/core/clock.h"
#include "services/gemini_proxy_service.h"
#include "services/user_role_service.h"

using librarian_text::containsAny;
using librarian_text::Words;

namespace {

bool isTeacherInstallation() { return UserRoleService::isTeacher(); }

// The classifiers' keywords are written as a user types them; they are compared in the
// library's normal form.
bool normalizedContainsAny(const QString &normalized, const Words &words) {
  // Only the keywords are normalised here, so the caller must pass text that has already been
  // through SmartClassifier::normalize. The match is by substring, which lets a stem such as
  // "اسئل" catch its longer forms.
  for (const QStringView word : words)
    if (normalized.contains(SmartClassifier::normalize(word.toString()))) return true;
  return false;
}

// The leading space belongs to the returned part, so a sentence built around it reads correctly
// both with a grade and with the empty string returned when there is none.
QString gradePart(const std::optional<GradeDef> &grade) {
  return grade ? QStringLiteral(u" لـ (") + grade->title + QStringLiteral(")") : QString();
}

QString termPart(const std::optional<QString> &term) {
  return term ? QStringLiteral(" (") + *term + QStringLiteral(")") : QString();
}

// Messages that offer the role choice are left out, as in proxyContents. The role names differ
// between the two: here the other side is "assistant", while the proxy request calls it "model".
QList<LibrarianHistoryEntry> liveConversation(const QList<AiChatMessage> &history) {
  QList<LibrarianHistoryEntry> entries;
  for (const AiChatMessage &message : history)
    if (!message.offersRoleChoice)
      entries.append({message.isUser ? QStringLiteral("user") : QStringLiteral("assistant"), message.text});
  return entries;
}

// Builds {"parts": [{"text": ...}]} without a role, the shape askAi uses for the system
// instruction; the entries of proxyContents carry a role beside the same parts.
Json textParts(const QString &text) { return Json{{"parts", Json::array({{{"text", json::toStd(text)}}})}}; }

// The token limit and AiTeacherService::answerBounds belong together: raising maxOutputTokens
// alone lets longer replies through to the refusal check in askAi.
Json teacherGenerationConfig() { return Json{{"temperature", 0.35}, {"maxOutputTokens", 2048}}; }

QStringList teacherModels() {
  return {QStringLiteral("gemini-3.5-flash-lite"), QStringLiteral("gemini-3.1-flash-lite"),
          QStringLiteral("gemini-flash-lite-latest")};
}

// Questions the offline expert answers better than the public chat service.
const Words &offlineTopicWords() {
  // askAi looks for these in text that normalizeAr has produced, so they are spelled with a final
  // ه or ي, as in "قصه" and "معني"; a new word needs the same spelling. The space ending "زمن "
  // keeps it from matching inside a longer word.
  static const Words words = {u"برجراف", u"باراجراف", u"مقال",      u"قصه",  u"مونت كريستو", u"العالم المفقود",
                              u"قاعده",  u"زمن ",     u"الفرق بين", u"معني", u"ترجم"};
  return words;
}

}  // namespace

// Two phrases are enough by themselves; otherwise the text must name a kind of paper and also
// contain a wording that asks for one. "اعمل امتحان" has "امتحان" from the first list and "اعمل"
// from the second, so it is a request, while "امتحان" alone is not.
bool AiTeacherService::isExamGenerationRequest(const QString &text) {
  const QString n = SmartClassifier::normalize(text);
  if (n.isEmpty()) return false;
  if (normalizedContainsAny(n, {u"مواصفات الوزار", u"ورقة امتحان"})) return true;
  static const Words made = {u"امتحان", u"اختبار", u"كويز", u"quiz", u"exam", u"ورقة عمل", u"اسئل"};
  static const Words asked = {u"اعمل",
                              u"انشئ",
                              u"صمم",
                              u"اكتب",
                              u"جهز",
                              u"ولد",
                              u"حضر",
                              u"هاتلي امتحان",
                              u"عاوز امتحان على",
                              u"عايز امتحان على",
                              u"اريد امتحان",
                              u"امتحان على الوحدة",
                              u"امتحان على unit",
                              u"مواصفات الوزار",
                              u"ورقة امتحان"};
  return normalizedContainsAny(n, made) && normalizedContainsAny(n, asked);
}

// An explanation is recognised by its wording and then ruled out by any word about files. "ترجمة
// كتاب pdf" matches "ترجمة" but also "pdf", so it does not count as an explanation and can still
// be read as a search for a file.
bool AiTeacherService::isEducationalExplanationRequest(const QString &text) {
  const QString n = SmartClassifier::normalize(text);
  if (n.isEmpty()) return false;
  static const Words asks = {u"اشرح لي",       u"اشرحلي",     u"وضح لي",     u"وضحلي",    u"ما معنى",
                             u"معنى واستخدام", u"كيف استخدم", u"كيف استعمل", u"ما الفرق", u"ترجم لي",
                             u"ترجمة",         u"تصريف",      u"قاعدة"};
  static const Words fileWords = {u"تحميل",      u"تنزيل",     u"هاتلي مذكرة", u"عاوز مذكرة", u"عايز مذكرة",
                                  u"هاتلي كتاب", u"عاوز كتاب", u"عايز كتاب",   u"pdf",        u"بي دي اف"};
  // The bare verb "اشرح" counts only at the very start of the text; further in, one of the longer
  // phrases is needed.
  const bool explanation = n.startsWith(u"اشرح") || normalizedContainsAny(n, asks);
  return explanation && !normalizedContainsAny(n, fileWords);
}

// The two other classifiers are asked first, so a text that either accepts is never a file
// request, whatever isExplicitFileSearch would find in it.
bool AiTeacherService::userExplicitlyRequestedFiles(const QString &text) {
  if (isExamGenerationRequest(text) || isEducationalExplanationRequest(text)) return false;
  return SmartLibrarianEngine::isExplicitFileSearch(text);
}

QString AiTeacherService::cleanAiOutput(const QString &text) {
  QString cleaned = text;
  // Longer marks come before the shorter ones they contain. Removing "```" first would leave the
  // word "markdown" in the answer, and removing "##" first would turn "###" into a stray "#".
  for (const QString &mark : {QStringLiteral("```markdown"), QStringLiteral("```"), QStringLiteral("**"),
                              QStringLiteral("###"), QStringLiteral("##"), QStringLiteral("`")})
    cleaned.remove(mark);
  return cleaned.trimmed();
}

// The rows are tried from 2 to 6 and the first with a matching word wins; with no match the unit
// is 1. "امتحان على الوحدة الرابعة" misses the rows for 2 and 3, then contains "رابع" and gives 4.
int AiTeacherService::offlineExamUnitNumber(const QString &question) {
  static const QList<QPair<int, Words>> table = {{2, {u"ثاني", u"تاني", u"2", u"two"}},
                                                 {3, {u"ثالث", u"تالت", u"3", u"three"}},
                                                 {4, {u"رابع", u"4", u"four"}},
                                                 {5, {u"خامس", u"5", u"five"}},
                                                 {6, {u"سادس", u"سات", u"6", u"six"}}};
  for (const auto &[unit, words] : table)
    if (containsAny(question, words)) return unit;
  return 1;
}

QString AiTeacherService::offlineExamGradeKey(const QString &question) {
  return offlineExamNamedGradeKey(question).value_or(QStringLiteral("p4"));
}

// The stage is found first and the year is then read within it, so a year without a stage gives no
// key. A stage without a year falls back to m1, s1 or p4. "الصف الثالث الإعدادي" contains "إعداد",
// then misses the words for first and second and matches "ثالث", which gives m3.
std::optional<QString> AiTeacherService::offlineExamNamedGradeKey(const QString &question) {
  const Words first = {u"أول", u"اول", u"1"};
  const Words second = {u"ثان", u"تان", u"2"};
  const Words third = {u"ثالث", u"تالت", u"3"};
  // Tested before the stages, so a baccalaureate question gets this key whatever stage or year it
  // also names.
  if (containsAny(question, {u"بكالوريا", u"بكلوريا"}) || question.toLower().contains(u"bac"))
    return QStringLiteral("sec2_bac");
  if (containsAny(question, {u"إعداد", u"اعداد"})) {
    if (containsAny(question, first)) return QStringLiteral("m1");
    if (containsAny(question, second)) return QStringLiteral("m2");
    if (containsAny(question, third)) return QStringLiteral("m3");
    return QStringLiteral("m1");
  }
  if (containsAny(question, {u"ثانوي", u"ثانويه"})) {
    // The stage name "ثانوي" itself begins with "ثان", one of the words for second, so it is cut
    // out before the year is read. "الثالث الثانوي" becomes "الثالث ال" and gives s3; with the
    // stage name left in, it would give s2.
    QString rest = question;
    rest.remove(QStringLiteral(u"ثانوي"));
    if (containsAny(rest, first)) return QStringLiteral("s1");
    if (containsAny(rest, second)) return QStringLiteral("s2");
    if (containsAny(rest, third)) return QStringLiteral("s3");
    return QStringLiteral("s1");
  }
  if (containsAny(question, {u"ابتدائي", u"ابتدائى"})) {
    if (containsAny(question, first)) return QStringLiteral("p1");
    if (containsAny(question, second)) return QStringLiteral("p2");
    if (containsAny(question, third)) return QStringLiteral("p3");
    // The first three years share their words with the other stages; years four to six exist only
    // in this one and are listed in place.
    if (containsAny(question, {u"رابع", u"4"})) return QStringLiteral("p4");
    if (containsAny(question, {u"خامس", u"5"})) return QStringLiteral("p5");
    if (containsAny(question, {u"سادس", u"سات", u"6"})) return QStringLiteral("p6");
    return QStringLiteral("p4");
  }
  return std::nullopt;
}

// The question is taken by value because it is read again after the first co_await, when a
// caller's string might be gone. The text joins four parts: an introduction with the unit and
// total marks, the student paper, the listening script and the model answer.
QCoro::Task<QString> AiTeacherService::offlineExamAnswer(QString question) {
  const int unitNumber = offlineExamUnitNumber(question);
  // Awaited before findUnit so that the lookup runs on the bank after the merge.
  co_await QuestionBankHubService::ensureExamBankMerged();
  const UnitRef unit = ComprehensiveCurriculumBank::findUnit(offlineExamGradeKey(question), unitNumber);
  const EditableExamState exam(QStringLiteral(u"أمين المكتبة الذكي"), *unit);
  // Carries its own line break, so each section heading is followed by the rule and the section
  // text starts on a fresh line.
  const QString rule = QString(31, QChar(0x2500)) + QLatin1Char('\n');
  QString answer =
      QStringLiteral(u"أهلاً بك يا أستاذنا الفاضل!\nيسعدني جداً تلبية طلبك. إليك نموذج امتحان متكامل لـ (") +
      unit->gradeNameAr + QStringLiteral(" - ") + unit->curriculumTitle + QStringLiteral(u") على (") +
      unit->unitTitleEn + QStringLiteral(" - ") + unit->unitTitleAr +
      QStringLiteral(u") مطابق تماماً لمواصفات الورقة الامتحانية الرسمية لوزارة التربية والتعليم المصرية (المجموع: ") +
      arabicCount(exam.totalMarks, arabic_nouns::mark) +
      QStringLiteral(u"):\n\nورقة الامتحان للطلاب (Student Exam Paper):\n") + rule + exam.generateStudentPaperText() +
      QStringLiteral(u"\n\nنص الاستماع الخاص بالمعلم (Listening Script):\n") + rule + exam.getListeningMaterialText() +
      QStringLiteral(u"\n\nنموذج الإجابة وتوزيع الدرجات الرسمي (Marking Scheme):\n") + rule +
      exam.generateModelAnswerText() + QStringLiteral("\n\n");
  if (isTeacherInstallation())
    answer += QStringLiteral(
        u"\n\nنصيحة: يمكنك أيضاً فتح «استوديو الامتحانات التفاعلي» من الصفحة الرئيسية للتطبيق لتعديل أي سؤال يدوياً أو استبداله ببديل فوري وطباعة الورقة باسمك ومدرستك!");
  co_return answer;
}

// askAi comes here when files were matched or asked for, so an empty list means asked for but not
// found. That case gets the text saying the file is unavailable, which points to the request
// button and invites a question about the curriculum instead.
QString AiTeacherService::offlineSmartAnswer(const std::optional<GradeDef> &grade, const std::optional<QString> &term,
                                             const PostList &matchedPosts, const QString &, const QString &) {
  if (!matchedPosts.isEmpty()) {
    QString text = QStringLiteral(u"أهلاً بك! بحثت لك في مكتبتنا ووجدت هذه الملفات المطابقة تماماً لطلبك") +
                   gradePart(grade) + termPart(term) + QStringLiteral(":\n\n");
    for (const Post &post : matchedPosts) {
      text += QStringLiteral(u"• ") + post.title;
      // An author may be empty or hold the placeholder "غير مذكور" (not mentioned); either way the
      // credit in brackets is left out.
      if (!post.author.isEmpty() && post.author != QStringLiteral(u"غير مذكور"))
        text += QStringLiteral(u" (إعداد: ") + post.author + QStringLiteral(")");
      text += QLatin1Char('\n');
    }
    text += QStringLiteral(u"\nيمكنك الضغط مباشرة على بطاقة أي مذكرة بالأسفل لمعاينتها أو تحميلها PDF فوراً.\n");
    return text.trimmed();
  }
  return QStringLiteral(u"بحثت لك في المكتبة عن هذا الملف") + gradePart(grade) + termPart(term) +
         QStringLiteral(
             u"، وهو غير متوفر كملف PDF بهذا الاسم حالياً.\nيمكنك طلب توفيره عبر زر «طلب مذكرة أو كتاب» في الصفحة الرئيسية وسيقوم فريق العمل برفعه فوراً!\n\nوإلى أن يتم رفع الملف، يمكنك سؤالي مباشرة هنا عن أي وحدة أو قاعدة أو قصة أو سؤال في منهجك وسأشرحه لك بالتفصيل في الحال!");
}

// Builds the conversation oldest first, with the new question as the last user entry. The history
// must therefore not already end with that question, or it would be sent twice.
Json AiTeacherService::proxyContents(const QList<AiChatMessage> &history, const QString &question) {
  QList<AiChatMessage> sendable;
  // A message's notice of a failed AI is the app's word, kept apart from its text: never sent.
  for (const AiChatMessage &message : history)
    if (!message.offersRoleChoice) sendable << message;
  Json contents = Json::array();
  // The window is cut after the filter, so role choice messages take none of its six places. With
  // 9 sendable messages the start is 9 - 6 = 3 and the last six go out; with 4 the difference is
  // -2, which is raised to 0, and all four are sent.
  for (const AiChatMessage &message : sendable.mid(std::max<qsizetype>(0, sendable.size() - proxyHistoryWindow)))
    contents.push_back(
        {{"role", message.isUser ? "user" : "model"}, {"parts", Json::array({{{"text", json::toStd(message.text)}}})}});
  contents.push_back({{"role", "user"}, {"parts", Json::array({{{"text", json::toStd(question)}}})}});
  return contents;
}

// Picks one of three descriptions of the situation and sets it into a fixed prompt. filesFound is
// tested before filesAsked, so matched files are listed even when the user did not plainly ask for
// any.
QString AiTeacherService::systemInstruction(const std::optional<GradeDef> &grade, const std::optional<QString> &term,
                                            const PostList &matchedPosts, bool filesFound, bool filesAsked,
                                            const QString &userRole) {
  QString situation;
  if (filesFound) {
    QStringList fileLines;
    // Each line has the form "- title (grade • author)". A post without a grade shows "عام"
    // (general), and one without an author shows its kind instead.
    for (const Post &post : matchedPosts)
      fileLines << QStringLiteral("- ") + post.title + QStringLiteral(" (") +
                       (post.grade ? post.grade->title : QStringLiteral(u"عام")) + QStringLiteral(u" • ") +
                       (post.author.isEmpty() ? post.kind : post.author) + QStringLiteral(")");
    situation =
        QStringLiteral(u"لقد طلب المستخدم مذكرة أو كتاباً أو امتحاناً") + gradePart(grade) + termPart(term) +
        QStringLiteral(u"، ونجحنا في العثور له على هذه الملفات من قاعدة بيانات المكتبة:\n") +
        fileLines.join(QLatin1Char('\n')) +
        QStringLiteral(
            u"\n\nتعليمات ردك للمستخدم:\n- أخبره بمودة وسرور وترحاب أنك بحثت له في المكتبة ووجدت له طلبه بدقة") +
        gradePart(grade) + termPart(term) +
        QStringLiteral(
            u".\n- اذكر له باختصار أسماء هذه الملفات التي وجدتها، وأخبره أنه يمكنه الآن معاينتها أو تحميلها مباشرة بالضغط على زر (فتح الملف) في البطاقات بالأسفل.\n- شجعه بكلمة لطيفة ومحفزة.\n- إياك أن تذكر أي صف دراسي آخر لم يطلبه المستخدم!\n");
  } else if (filesAsked) {
    // The grade appears twice in this text; the second place stands in mid-sentence, so a missing
    // grade is replaced by "هذا الصف" (this grade) to keep the sentence whole.
    situation =
        QStringLiteral(u"المستخدم يبحث عن مذكرة أو كتاب أو ملف أو امتحان") + gradePart(grade) + termPart(term) +
        QStringLiteral(
            u"، ولكن لم نجد ملفاً مطابقاً بهذا الاسم بالتحديد داخل قاعدة بيانات المكتبة حالياً.\nتعليمات ردك للمستخدم:\n- اعتذر له بلطف وبطريقة راقية ومحترفة أن هذا الملف بالتحديد غير متوفر حالياً لـ ") +
        (grade ? grade->title : QStringLiteral(u"هذا الصف")) +
        QStringLiteral(
            u".\n- أخبره أنه يمكنه بسهولة طلب توفيره عبر زر (طلب مذكرة أو كتاب غير متوفر) الموجود في الصفحة الرئيسية، وسيقوم فريق العمل بتوفيره وإضافته للمكتبة فوراً!\n");
  } else {
    // Used for ordinary questions and explanations. It forbids any mention of a library search,
    // since the user asked for no file and an apology for a missing one would make no sense.
    situation = QStringLiteral(
        u"المستخدم يسأل سؤالاً تعليمياً أو يطلب شرحاً وتوضيحاً للمفردات أو القواعد أو الأسئلة اللغوية.\nتعليمات صارمة لردك:\n- إياك نهائياً أن تذكر أنك بحثت في المكتبة أو لم تجد ملفات أو تعتذر عن عدم توفر كتب! المستخدم لم يطلب ملفات للتحميل بل يطلب شرحك كمعلم وخبير.\n- ركز 100% على الإجابة الذكية والمباشرة والمبسطة والتربوية لشرح الكلمة أو القاعدة أو السؤال مع أمثلة إنجليزية وترجمتها ونقاط واضحة.\n");
  }
  // The prompt ends with "3. " followed by the situation, so each of the three texts above must
  // read as the body of the third rule.
  return QStringLiteral(
             u"أنت \"أمين المكتبة\"، معلم وخبير لغة إنجليزية ذكي ومحبوب وصبور ومحترف في تطبيق \"فيسبرا الإنجليزية\".\nالمستخدم الذي يحادثك الآن هو: (") +
         userRole +
         QStringLiteral(
             u").\n\nالتزم بهذه القواعد التربوية الصارمة في كل إجابة:\n1. افهم سؤال المستخدم بدقة وأجب مباشرة بذكاء وعمق تربوي مبسط يناسب مستواه دون أي حشو أو كلام إنشائي غير مفيد.\n2. قاعدة التنسيق الذهبي لمنع تداخل النص (عربي / إنجليزي):\n   - اكتب الشرح والتوضيح باللغة العربية السليمة في أسطر مستقلة.\n   - اكتب أي جملة إنجليزية أو مثال إنجليزي أو تعبير في سطر جديد مستقل تماماً يبدأ بالإنجليزية من اليسار لليمين بدون أي كلمة عربية في نفس السطر، واشرح معناه أو ترجمته بالعربية في السطر الذي يليه.\n   - استخدم الترقيم والنقاط المرتبة لتسهيل القراءة والمذاكرة.\n3. ") +
         situation + QStringLiteral("\n");
}

// The reason stands between two fixed pieces, the second of which leads into the offline answer
// below it, so it should be a complete sentence with its own full stop.
QString AiTeacherService::aiFailureNotice(const QString &reason) {
  return QStringLiteral(u"⚠️ لم يُجب الذكاء الاصطناعي عن سؤالك: ") + reason +
         QStringLiteral(u" وهذه إجابة من المنهج المحفوظ على جهازك:");
}

// Each route either returns an answer or falls through to the next, and aiFailure carries the
// reason of a failed AI down to whichever offline route answers. The parameters are taken by value
// because they are used after suspensions, when references to a caller's objects could dangle.
QCoro::Task<AiTeacherAnswer> AiTeacherService::askAi(std::optional<GradeDef> grade, std::optional<QString> term,
                                                     QList<AiChatMessage> history, PostList matchedPosts,
                                                     QString question, QString userRole) {
  // Exam requests return before any AI service is asked, so their notice is empty.
  if (isExamGenerationRequest(question)) co_return AiTeacherAnswer{co_await offlineExamAnswer(question), {}};

  const bool explanation = isEducationalExplanationRequest(question);
  // The caller may pass matched posts with any question. For an explanation they are ignored, so a
  // request to explain a rule is not answered with a list of files.
  const bool filesFound = !explanation && !matchedPosts.isEmpty();
  const bool filesAsked = !explanation && userExplicitlyRequestedFiles(question);
  // Why the AI asked gave nothing; empty while no AI service was asked.
  QString aiFailure;
  if (GeminiProxyService::isConfigured()) {
    GeminiRequestOptions options;
    options.systemInstruction =
        textParts(systemInstruction(grade, term, matchedPosts, filesFound, filesAsked, userRole));
    options.generationConfig = teacherGenerationConfig();
    options.timeoutMs = Clock::scaled(proxyTimeoutMs);
    const GeminiReply reply =
        co_await GeminiProxyService::ask(proxyContents(history, question), teacherModels(), options);
    // A refusal is itself the final answer: the question does not go on to the offline routes and
    // no notice is added. It is tested before the text is used, so an answer outside the bounds is
    // never shown.
    if (const QString refusal = ai_answer_bounds::refusal(reply, answerBounds); !refusal.isEmpty())
      co_return AiTeacherAnswer{refusal, {}};
    if (reply.text && !reply.text->trimmed().isEmpty())
      co_return AiTeacherAnswer{cleanAiOutput(reply.text->trimmed()), {}};
    // Reached only without a usable answer. A reply whose text is present but blank is reported as
    // noText; without any text the reply's own failure is explained.
    aiFailure = GeminiProxyService::failureReason(reply.text ? GeminiFailure::noText : reply.failure);
  }

  // File questions end here and never reach the public chat. The notice is set only when the proxy
  // was configured and gave nothing.
  if (filesFound || filesAsked) {
    const QString files = offlineSmartAnswer(grade, term, matchedPosts, question, userRole);
    co_return AiTeacherAnswer{files, aiFailure.isEmpty() ? QString() : aiFailureNotice(aiFailure)};
  }

  const QString n = SmartLibrarianEngine::normalizeAr(question);
  // The public chat is tried only when the question names no unit and none of the offline topics.
  // Other questions go straight to the curriculum expert, keeping any reason left by the proxy.
  if (!SmartLibrarianEngine::detectUnitNumber(question) && !containsAny(n, offlineTopicWords())) {
    const std::optional<QString> live =
        co_await SmartLibrarianEngine::callLiveAiWithRag(liveConversation(history), question, userRole);
    if (live && !live->trimmed().isEmpty()) {
      // The same bounds apply as for the proxy, and again a refusal ends the question.
      if (const QString refusal = ai_answer_bounds::refusal(*live, answerBounds); !refusal.isEmpty())
        co_return AiTeacherAnswer{refusal, {}};
      co_return AiTeacherAnswer{cleanAiOutput(*live), {}};
    }
    // A reason already left by the proxy is kept. Without an endpoint no public service was asked,
    // so no failure is recorded and the offline answer appears without a notice.
    if (aiFailure.isEmpty() && !SmartLibrarianEngine::liveChatEndpoint().isEmpty())
      aiFailure = QStringLiteral(u"لم تصل من خدمة الذكاء الاصطناعي إجابة يمكن عرضها.");
  }
  // The offline expert always answers; when an AI was asked and gave nothing, the notice above
  // its answer says so and why.
  co_return AiTeacherAnswer{
      cleanAiOutput(co_await SmartLibrarianEngine::generateExpertCurriculumResponse(question, userRole)),
      aiFailure.isEmpty() ? QString() : aiFailureNotice(aiFailure)};
}
