#include "grade_expectations.h"

namespace {

UnitExpectation unit(const QString &en, const QString &ar, const QString &grammar, int vocabulary,
                     const QStringList &listening, const QStringList &boxFill, const QStringList &passages,
                     const QStringList &writing, const QString &tags) {
  UnitExpectation u;
  u.titleEn = en;
  u.titleAr = ar;
  u.grammar = grammar;
  u.vocabulary = vocabulary;
  u.listening = listening;
  u.mcqs = 18;
  u.boxFill = boxFill;
  u.boxBlanks = {4, 4, 4};
  u.passages = passages;
  u.brackets = 8;
  u.punctuation = 6;
  u.writing = writing;
  u.tags = QString(tags).remove(QLatin1Char(' '));
  return u;
}

}  // namespace

GradeExpectation grade4Expectation() {
  GradeExpectation g;
  g.gradeId = "p4";
  g.gradeNameAr = "الصف الرابع الابتدائي";
  g.curriculumTitle = "English 4 (الصف الرابع الابتدائي)";
  g.script = {227, 289};
  g.boxText = {230, 329};
  g.passage = {312, 423};
  g.sample = {90, 130};
  g.guiding = 3;
  g.openQuestions = 3;
  g.boxInBlankOrder = 7;
  g.vocabularyUniqueInGrade = true;
  g.blankSpacing = true;
  g.mcqsOpeningWithBlank = 2;
  g.semicolonBlankUnit = 3;
  g.falseStatements = 14;
  g.oneOrTwoFalsePerGroup = true;
  g.fullStopEnds = 24;
  g.questionEnds = 12;
  g.punctuationFinalMarkOnly = true;
  g.twoWordBracketAnswers = 1;
  g.units = {
      unit("Unit 1: The Five Senses", "الوحدة الأولى: الحواس الخمس والطعام الصحي",
           "Present Simple Affirmative (He/She/It + s, I/We/They + inf) • Senses Action Verbs", 22,
           {"Test 1: Our Amazing Senses", "Test 2: Healthy Lunch and Energy"},
           {"نموذج 1: الحواس في الحديقة", "نموذج 2: الغداء الصحي والمجموعات الغذائية", "نموذج 3: حواسنا الخمس"},
           {"Passage 1: Healthy Food and Good Habits", "Passage 2: How Our Senses Protect Us"},
           {"The Five Senses", "Healthy Food", "My Daily Habits"}, "A A A A A S G G S A G S A G S S A G"),
      unit("Unit 2: My Community", "الوحدة الثانية: مجتمعي والعمل التطوعي",
           "Present Simple Negative (don't / doesn't + inf) • Questions (Do / Does ...?)", 20,
           {"Test 1: Helping Our Community", "Test 2: Egyptian Culture and Harvest"},
           {"نموذج 1: مساعدة الحديقة العامة", "نموذج 2: الجيران في مصر", "نموذج 3: مهرجان الحصاد في النوبة"},
           {"Passage 1: Community Service Day", "Passage 2: Volunteering in Our Country"},
           {"Helping Our Community", "My Neighborhood", "My Country Egypt"}, "A A A S A G G G S A G S G S S G S A"),
      unit("Unit 3: Animals in Our World", "الوحدة الثالثة: الحيوانات في عالمنا",
           "Comparative Adjectives (adj + er + than / more + adjective + than)", 20,
           {"Test 1: Wildlife in the Forest Park", "Test 2: Rare and Endangered Animals"},
           {"نموذج 1: في حديقة الحيوانات البرية", "نموذج 2: حيوان الأطوم (بقر البحر)",
            "نموذج 3: الدببة والحيوانات المفترسة"},
           {"Passage 1: A Visit to the Red Sea Nature Reserve", "Passage 2: How Animals Survive in Their Habitats"},
           {"A Day at the Forest Park", "The Gentle Dugong", "My Favorite Wild Animal"},
           "G A A G A A G S S S G S S G S S G G"),
      unit("Unit 4: Egypt — My Homeland", "الوحدة الرابعة: مصر وطني",
           "Prepositions of Place (in front of, behind, next to, between, under, on, in)", 20,
           {"Test 1: Tourist Sites in Cairo", "Test 2: Places in My Town"},
           {"نموذج 1: معالم القاهرة السياحية", "نموذج 2: الأماكن في مدينتي", "نموذج 3: مغامرة في سيناء"},
           {"Passage 1: A Wonderful Trip to Cairo", "Passage 2: The Nile River - Heart of Egypt"},
           {"Famous Places in Egypt", "My Town", "The Nile River"}, "G A G S S G S G A G S S G S S G S S"),
      unit("Unit 5: A Day at Work", "الوحدة الخامسة: يوم في العمل والوظائف المجتمعية",
           "Superlative Adjectives (the + adj-est / the most + adjective)", 23,
           {"Test 1: Heroes in Our City", "Test 2: Uniforms and Safety"},
           {"نموذج 1: عمال المجتمع ومستشفى المدينة", "نموذج 2: وظائف مميزة (المعلم والممثل الصوتي)",
            "نموذج 3: النجار والبيت الخشبي"},
           {"Passage 1: Learning About Community Jobs", "Passage 2: Sami the Clever Carpenter"},
           {"Wildlife Photographer", "Heroes Who Help People", "My Favorite Job"},
           "O O O O O O O O O O O O A A A A S S"),
      unit("Unit 6: The Hundred Dresses", "الوحدة السادسة: المائة فستان وقيم الصداقة والاحترام",
           "Past Narrative Verbs (regular & irregular) • Sequence Connectors (first, then, next, finally)", 23,
           {"Test 1: Wanda and the Drawing Competition", "Test 2: True Friendship and Apology"},
           {"نموذج 1: مسابقة الرسم المدرسية", "نموذج 2: رسالة اعتذار وصداقة حقيقية",
            "نموذج 3: مائة فستان في خزانة واندا"},
           {"Passage 1: The Drawing Competition Winner", "Passage 2: Standing Up for Kindness"},
           {"The Drawing Competition", "True Friendship and Kindness", "My Favorite Story"},
           "A A A A A S A S G S S G S S S G S S"),
  };
  return g;
}
