/*
 * Supplies the expected facts for the eighteen units of prep1, prep2 and prep3, one row for each
 * unit, which the tests compare with the bank's content. Three functions build six rows each, and
 * prepUnitRows joins them once and hands out the same list from then on. The parameterized test
 * makes one case from each row, while the broken-copy test picks rows by position, so the order of
 * the rows matters as much as their texts. A grammar title changed in the bank has to be changed
 * here too.
 */
#include "unit_rows.h"

namespace {

// Decodes the literal as UTF-8, which the Arabic titles and the bullet between grammar points
// need. Read as Latin-1, the three bytes of one bullet would become three characters and the text
// would no longer equal the bank's. The source file itself must therefore stay in UTF-8.
QString s(const char *utf8) { return QString::fromUtf8(utf8); }

// Values are matched to the fields of UnitRow by position alone. The compiler can't tell two
// numbers or two neighbouring texts apart, so swapping 18 and 12 in the first row would still
// build and would show up only as a failing test. A field added to UnitRow anywhere but at the end
// shifts the values after it in all three functions.
QList<UnitRow> prep1() {
  // The rows are less alike than they look, so take care when one is copied as a pattern for
  // another. Units 1 to 3 have two entries in their second list of titles and a string of five
  // letters; units 4 to 6 have one entry and four letters. The story tag names a chapter in units
  // 2 and 3 only.
  return {
      {"prep1", 1, s("Unit 1: My Digital Life"), s("الوحدة الأولى: حياتي الرقمية والتكنولوجيا"),
       s("Present Simple & Adverbs of Frequency • Parts of Speech (noun, verb, adjective, adverb) • Story: The Magic Classroom (Ch 1)"), 18,
       {s("Test 1: "), s("Test 2: The Eco-Friendly Hybrid Bus")}, 12, {s("نموذج 1: الأجهزة الرقمية في الفصل والمنزل"), s("نموذج 2: ")},
       {s("Passage 1: Technology and Modern Learning")}, s("RCCCC"), s("[Story: The Magic Classroom]"), 3,
       s("My Daily Digital Routine / How to Stay Safe Online")},
      {"prep1", 2, s("Unit 2: How We Learn Together"), s("الوحدة الثانية: أنماط التعلم والعمل الجماعي"),
       s("Present Continuous Tense (am/is/are + V-ing) • Modal (can / can't + inf) • Story: The Magic Classroom (Ch 2: The Power of Unity)"), 17,
       {s("Test 1: Different Learning Styles"), s("Test 2: Effective Study Habits")}, 10,
       {s("نموذج 1: أنماط التعلم الثلاثة"), s("نموذج 2: فوائد التعلم التعاوني")}, {s("Passage 1: The Benefits of Teamwork")}, s("RCCCC"),
       s("[Story: The Magic Classroom Ch 2]"), 3, s("Your Favorite Learning Style & Benefits of Teamwork")},
      {"prep1", 3, s("Unit 3: Inspiring Role Models"), s("الوحدة الثالثة: قدوات ملهمة وعلماء مصر"),
       s("Past Simple Tense (was/were, regular & irregular verbs, ago/last/yesterday) • Prefixes & Suffixes (ir-, in-, -ment)"), 13,
       {s("Test 1: "), s("Test 2: ")}, 8, {s("نموذج 1: "), s("نموذج 2: ")}, {s("Passage 1: ")}, s("RCCCC"),
       s("[Story: The Magic Classroom Ch 3]"), 3, s("A Biography of a Famous Egyptian Scientist / Role Model")},
      {"prep1", 4, s("Unit 4: Smart Choices and Decisions"), s("الوحدة الرابعة: الاختيارات الذكية واتخاذ القرار"),
       s("Advice with (should / shouldn't) • First Conditional (If + Present Simple, will/won't + inf) • Story: The Dream Team"), 14,
       {s("Test 1: General Test 1 on Unit 4 (Smart Choices & Decisions)"), s("Test 2: General Test 2 on Unit 4 (Responsible Decisions)")}, 6,
       {s("نموذج 1: ")}, {s("Passage 1: Doing the Right Thing in a Group Project")}, s("RRRR"), s("[Story: The Dream Team]"), 3,
       s("A Problem You Faced and Solved / Making Smart Choices")},
      {"prep1", 5, s("Unit 5: Our Environment & Clean Energy"), s("الوحدة الخامسة: بيئتنا والطاقة النظيفة"),
       s("Comparative & Superlative Adjectives • Modal Verbs for Environment"), 8,
       {s("Test 1: Clean Renewable Energy in Egypt"), s("Test 2: Green Technology for the Future")}, 8, {s("نموذج 1: الطاقة المتجددة")},
       {s("Passage 1: Green Schools")}, s("CCCC"), s("[Story: The Dream Team]"), 3, s("How to Protect Our Environment")},
      {"prep1", 6, s("Unit 6: Global Citizens & Future Skills"), s("الوحدة السادسة: المواطن العالمي ومهارات المستقبل"),
       s("Future Forms (will / be going to) • Review of Term 1 Structures"), 8,
       {s("Test 1: Values of a Global Citizen"), s("Test 2: Youth Leadership in Community Work")}, 8, {s("نموذج 1: أهدافي للعام الجديد")},
       {s("Passage 1: Becoming a Good Global Citizen")}, s("CCCC"), s("[Story: The Dream Team]"), 3, s("My Goals for the Future")},
  };
}

// Each prep2 row names a second passage, which the prep1 and prep3 rows do not. The breaks that
// edit passages[1] in the broken-copy test therefore use rows 7 and 8, which are units 2 and 3 of
// this grade.
QList<UnitRow> prep2() {
  // The story changes halfway through the grade and its chapters start again at 1. Units 1 to 3
  // carry chapters 1 to 3 of the first story, and units 4 to 6 carry chapters 1 to 3 of the
  // second, so unit 5 has Ch 2 in both its grammar title and its tag.
  return {
      {"prep2", 1, s("Unit 1: Gen Alpha"), s("الوحدة الأولى: جيل ألفا والعالم الرقمي"),
       s("Present Continuous for Future Arrangements & Actions Happening Now • Story: The Little Inventor (Ch 1: The Creative Fair)"), 15,
       {s("Test 1: Generation Alpha and Technology"), s("Test 2: Smart Classrooms of Today")}, 10,
       {s("نموذج 1: خصائص جيل ألفا"), s("نموذج 2: قصة أمل المخترعة الصغيرة")},
       {s("Passage 1: Digital Generations and Screen Balance"), s("Passage 2: Gen Z and Alpha in Creative Communities")}, s("KKKK"),
       s("[Story: The Little Inventor Ch 1]"), 3, s("A Day in the Life of a Gen-Alpha Teen / My Digital Habits")},
      {"prep2", 2, s("Unit 2: My Digital Footprint"), s("الوحدة الثانية: بصمتي الرقمية والأمان على الإنترنت"),
       s("Present Simple Passive (am/is/are + P.P.) & Modal Passive (should be + P.P.) • Story: The Little Inventor (Ch 2: Never Stop Trying)"), 15,
       {s("Test 1: Managing Your Digital Footprint"), s("Test 2: Online Privacy and Cyber Safety")}, 8,
       {s("نموذج 1: حماية الخصوصية والبيانات"), s("نموذج 2: مثابرة أمل في بناء الروبوت")},
       {s("Passage 1: Protecting Your Online Privacy"), s("Passage 2: Digital Security and Mindful Habits")}, s("KKKK"),
       s("[Story: The Little Inventor Ch 2]"), 3, s("How to Stay Safe Online and Protect Your Digital Footprint")},
      {"prep2", 3, s("Unit 3: Facing Challenges"), s("الوحدة الثالثة: مواجهة التحديات ومشروعات النقل"),
       s("Past Continuous & Past Simple (While / As / Just as / When) • Story: The Little Inventor (Ch 3: The Talking Robot)"), 15,
       {s("Test 1: Overcoming Difficult Challenges"), s("Test 2: The Power of Resilience")}, 8,
       {s("نموذج 1: التغلب على صعوبات التعلم"), s("نموذج 2: مشروعات النقل الحديثة في القاهرة")},
       {s("Passage 1: Green Transport in Modern Egypt"), s("Passage 2: Clean Transit Networks for Future Generations")}, s("KKKK"),
       s("[Story: The Little Inventor Ch 3]"), 3, s("How to Overcome Challenges / Solving the Traffic Problem in Cairo")},
      {"prep2", 4, s("Unit 4: Art and Creativity in Egypt"), s("الوحدة الرابعة: الفنون والإبداع في مصر ("),
       s("Connectors of Contrast, Cause & Result (Although, because, so, but) • Story: The Adventure of the Hidden Island"), 15,
       {s("Test 1: Egyptian Art and Cultural Heritage"), s("Test 2: Modern Creative Expression")}, 6, {s("نموذج 1: زيارة معرض الفنون")},
       {s("Passage 1: Art Exhibition and Young Talents"), s("Passage 2: Traditional Crafts and Egyptian Pride")}, s("KKKK"),
       s("[Story: The Adventure of the Hidden Island Ch 1]"), 3, s("Your Favorite Type of Art / A Visit to the Museum of Modern Art")},
      {"prep2", 5, s("Unit 5: Green Future & Sustainability"), s("الوحدة الخامسة: المستقبل الأخضر والاستدامة"),
       s("Past Simple Passive (was / were + P.P.) • Used to + inf • Story: The Adventure of the Hidden Island (Ch 2)"), 7,
       {s("Test 1: Sustainable Tourism and Wildlife"), s("Test 2: Exploring World Cultures")}, 8, {s("نموذج 1: الاستدامة والطاقة النظيفة")},
       {s("Passage 1: Sustainable Cities for a Better Future"), s("Passage 2: Green Architecture and Energy Conservation")}, s("KKKK"),
       s("[Story: The Adventure of the Hidden Island Ch 2]"), 3, s("Tips to Keep the Environment Clean")},
      {"prep2", 6, s("Unit 6: Science & Innovation"), s("الوحدة السادسة: العلوم والابتكار التكنولوجي"),
       s("Zero, First & Second Conditionals • Comparative Efficiency • Story: The Adventure of the Hidden Island (Ch 3)"), 8,
       {s("Test 1: Young Egyptian Innovators"), s("Test 2: Robotics and Future Careers")}, 8, {s("نموذج 1: فوائد التكنولوجيا والكمبيوتر")},
       {s("Passage 1: Innovations in Medicine and Agriculture"), s("Passage 2: Smart Systems and Agricultural Prosperity")}, s("KKKK"),
       s("[Story: The Adventure of the Hidden Island Ch 3]"), 3, s("The Pros and Cons of Using the Internet and Technology")},
  };
}

QList<UnitRow> prep3() {
  // The six units share one story, so the tag is written once and a change here reaches every row
  // of the grade. Each row holds its own QString, which stays valid after this local is gone.
  const QString tag = s("[Story: Zeina's School Garden]");
  // Each of the three title lists has a single entry here. The story block and its chapter both
  // follow the unit number: unit 4 has Story Block 4 and Ch 4. Unit 1 has a string of six letters
  // where the other units have five. Endings such as "(110 words)" are part of the text.
  return {
      {"prep3", 1, s("Unit 1: Identity & Self-Discovery"), s("الوحدة الأولى: الهوية واكتشاف الذات (قصة زينة وحديقة المدرسة)"),
       s("Present Perfect Simple Active & Passive (have/has + P.P. • have/has been + P.P. • since, for, just, already, yet, ever, never)"), 12,
       {s("Story Block 1: Zeina and the Empty Playground (Ch 1)")}, 7, {s("نموذج 1: محادثة زينة ونانسي عن مشروع حديقة المدرسة (4 درجات)")},
       {s("Passage 1: Discovering Your True Identity")}, s("CCCCCC"), tag, 2,
       s("How to Build Self-Confidence and Improve Your School Community (110 words)")},
      {"prep3", 2, s("Unit 2: Building Trust & Reconnecting"), s("الوحدة الثانية: بناء الثقة والتواصل الإنساني"),
       s("Third Conditional (If + Past Perfect [had + P.P.], would/could/might have + P.P.)"), 11,
       {s("Story Block 2: Forming the Garden Team (Ch 2)")}, 6, {s("نموذج 1: محادثة عن حل الخلاف بين الأصدقاء (4 درجات)")},
       {s("Passage 1: The Power of Forgiveness and Trust")}, s("CCCCC"), tag, 2, s("The Importance of Trust and Cooperation Among Friends (110 words)")},
      {"prep3", 3, s("Unit 3: AI & Future Technology"), s("الوحدة الثالثة: الذكاء الاصطناعي وتكنولوجيا المستقبل"),
       s("Future Simple Active & Passive (will + inf • will be + P.P.)"), 11, {s("Story Block 3: Raising Donations for the Garden (Ch 3)")}, 8,
       {s("نموذج 1: محادثة عن الذكاء الاصطناعي في المستقبل (4 درجات)")}, {s("Passage 1: Artificial Intelligence - Helper or Replacement?")},
       s("CCCCC"), tag, 2, s("How Artificial Intelligence (AI) Will Shape Our Future (110 words)")},
      {"prep3", 4, s("Unit 4: Global Citizenship & Responsibility"), s("الوحدة الرابعة: المواطنة العالمية والمسؤولية المجتمعية"),
       s("Modals of Obligation & Advice (must, mustn't, should, shouldn't) • Connectors of Contrast (Although, Despite, However, but)"), 10,
       {s("Story Block 4: Eco-Friendly Gardening (Ch 4)")}, 8, {s("نموذج 1: محادثة عن واجب المواطن تجاه البيئة (4 درجات)")},
       {s("Passage 1: The Duties of a Responsible Citizen")}, s("CCCCC"), tag, 2, s("How to Be a Good Citizen and Help Your Community (110 words)")},
      {"prep3", 5, s("Unit 5: Effective Communication & Interaction"), s("الوحدة الخامسة: التواصل الفعّال والتفاعل الإيجابي"),
       s("Imperatives (Always / Never / Base Verb / Don't + inf) & Giving Instructions"), 8,
       {s("Story Block 5: Painting the Benches & Overcoming Rain (Ch 5)")}, 8, {s("نموذج 1: محادثة عن مهارات التواصل الفعال (4 درجات)")},
       {s("Passage 1: The Art of Positive Interaction")}, s("CCCCC"), tag, 2, s("How to Communicate Effectively with Others (110 words)")},
      {"prep3", 6, s("Unit 6: Smart Consumers & Digital Media"), s("الوحدة السادسة: المستهلك الذكي والإعلام الرقمي"),
       s("Reported Speech (Statements with said that / told + object + that)"), 8,
       {s("Story Block 6: The Blooming Garden & Lessons Learned (Ch 6)")}, 8, {s("نموذج 1: محادثة عن التسوق الذكي عبر الإنترنت (4 درجات)")},
       {s("Passage 1: Being a Smart Digital Consumer")}, s("CCCCC"), tag, 2, s("A Review of a School Project You Participated In (110 words)")},
  };
}

}  // namespace

// Rows are ordered by grade and then by unit, so a row's index is 6 times the grade's place,
// counted from 0, plus the unit number less 1: prep3 unit 4 is 12 + 3 = 15. The broken-copy test
// stores such indexes, and a row inserted or moved here would make its breaks run on other units.
const QList<UnitRow> &prepUnitRows() {
  // Built on the first call, so it is ready even for code that runs during static initialization.
  // It then lives until the program ends, which lets callers keep a reference to a row; with a
  // list returned by value, that reference would dangle after the statement.
  static const QList<UnitRow> rows = prep1() + prep2() + prep3();
  return rows;
}

// Googletest finds this overload through the type of its argument when it prints a test parameter,
// and would otherwise dump the bytes of the struct. It has to stay in the namespace of UnitRow and
// outside the unnamed one above, because the tests that use it are compiled separately. A row
// prints as, for example, "prep2 unit 3".
void PrintTo(const UnitRow &row, std::ostream *out) { *out << row.grade.toStdString() << " unit " << row.unit; }
