// The prompt texts of the AI exam requests. The model is told the grade's official exam shape
// and answers with one JSON object in the layout of the example written into the prompt.
#include <QStringList>

#include "exam_ai/gemini_exam_service.h"
#include "exam_document/exam_blueprint.h"
#include "exam_document/exam_blueprint_registry.h"

namespace {

// A text as a JSON string literal, so a topic with quotes keeps the example valid JSON.
QString quoted(const QString &text) { return json::toQ(Json(json::toStd(text)).dump()); }

QStringList familyLines(const QString &key) {
  if (key == u"sec1" || key.startsWith(u"sec2")) {
    const QString words = key == u"sec1" ? QStringLiteral("150") : QStringLiteral("180");
    return {
        QStringLiteral(
            "- For Q1 (q1_mrqs): 2 vocabulary items checking synonyms/antonyms ONLY, each with 5 options (a..e) and 2 correctIndices."),
        QStringLiteral("- For Q2 (q2_mcqs): 12 MCQs (6 Vocabulary + 4 Structure + 2 Writing Skills), 4 options each."),
        QStringLiteral("- For Q3 (q5_comprehension): 200-250 word passage + 7 MCQs (4 options each), open = []."),
        QStringLiteral(
            "- For Q4 (q_translation): Written Two-Way Translation (2 \"en_to_ar\" sentences + 2 \"ar_to_en\" sentences), NO MCQ options."),
        QStringLiteral("- For Q5 (q6_punctuation): 3 open-ended critical thinking questions on the assigned novel."),
        QStringLiteral(
            "- For Q6 (q4_brackets): 3 structure rewrite sentences formatted as \"Sentence. (Rewrite using: keyword)\"."),
        QStringLiteral("- For Q7 (q7_paragraph): essay/email topic (") + words +
            QStringLiteral(" words) with NO guiding words (guiding = []).")};
  }
  if (key == u"prep1" || key == u"prep2") {
    const bool first = key == u"prep1";
    return {
        first
            ? QStringLiteral(
                  "- For Q1 (q1_listening): 3 completion sentences each missing EXACTLY ONE word (NO True/False part).")
            : QStringLiteral(
                  "- For Q1 (q1_listening): 3 open-ended listening questions with model answers (NO MCQ part)."),
        QStringLiteral("- For Q2 (q2_mcqs): 4 vocab MCQs."),
        QStringLiteral("- For Q3 (q3_boxFill): 5 words in box + 4 gaps in passage."),
        QStringLiteral("- For Q4 (q5_comprehension): 90-110 word passage + 2 MCQs + 4 open questions."),
        QStringLiteral("- For Q5 (q6_punctuation): 3 story open questions."),
        QStringLiteral("- For Q6 (q4_brackets): 4 rewrite sentences with \"(Rewrite using: keyword)\"."),
        QStringLiteral("- For Q7 (q_dialogue): 3 gaps dialogue."),
        first ? QStringLiteral("- For Q8 (q7_paragraph): 90 words topic with NO guiding words (guiding = []).")
              : QStringLiteral("- For Q8 (q7_paragraph): 100 words topic with NO guiding words (guiding = []).")};
  }
  if (key == u"prep3") {
    return {
        QStringLiteral("- For Q1 (q2_mcqs): 5 vocab MCQs."),
        QStringLiteral("- For Q2 (q5_comprehension): 140-160 word passage + 2 MCQs + 4 open questions."),
        QStringLiteral("- For Q4 (q_rewrite): 3 rewrite sentences; Q5 (q4_brackets): 3 inline bracket corrections."),
        QStringLiteral("- For Q6 (q_dialogue): 4 gaps dialogue."),
        QStringLiteral("- For Q7 (q7_paragraph): 110 words paragraph or email with NO guiding words (guiding = []).")};
  }
  if (key == u"p5" || key == u"p6") {
    return {QStringLiteral("- For Q1 (q1_listening): 4 True/False statements."),
            QStringLiteral("- For Q2 (q2_mcqs): 4 MCQs (2 vocab + 2 structure)."),
            QStringLiteral("- For Q3 (q3_boxFill): 5 words in box + 4 gaps."),
            QStringLiteral("- For Q4 (q5_comprehension): passage + 2 MCQs + 3 open questions."),
            QStringLiteral("- For Q5 (q4_brackets): EXACTLY 2 bracket-correction sentences."),
            QStringLiteral("- For Q6 (q_reorder): 2 scrambled sentences of 6+ words each."),
            QStringLiteral("- For Q7 (q6_punctuation): 2 punctuation sentences."),
            QStringLiteral("- For Q8 (q7_paragraph): ") +
                (key == u"p6" ? QStringLiteral("60 words with 2 guiding elements")
                              : QStringLiteral("40 words with 3 guiding elements")) +
                QStringLiteral(".")};
  }
  if (key == u"p4") {
    return {QStringLiteral("- For Q1 (q1_listening): 4 True/False statements."),
            QStringLiteral("- For Q2 (q2_mcqs): 6 MCQs (3 vocab + 3 structure)."),
            QStringLiteral("- For Q3 (q3_boxFill): 5 words in box + 4 gaps."),
            QStringLiteral("- For Q4 (q5_comprehension): 70-80 word passage + 2 MCQs + 3 open questions."),
            QStringLiteral("- For Q5 (q4_brackets): 4 bracket-correction sentences."),
            QStringLiteral("- For Q6 (q6_punctuation): 2 punctuation sentences."),
            QStringLiteral("- For Q7 (q7_paragraph): 4 sentences (>=20 words) with 3 guiding words.")};
  }
  return {};
}

QString difficultyLine(const QString &profile) {
  if (profile == u"standard")
    return QStringLiteral(
        "- Difficulty Profile: STANDARD (Direct, clear, accessible questions ideal for core revision and average learners; avoid overly tricky distractors).");
  if (profile == u"challenge")
    return QStringLiteral(
        "- Difficulty Profile: CHALLENGE / TOP STUDENTS (Include nuanced grammar traps, subtle vocabulary distractors, analytical inference questions, and higher-order thinking items while strictly matching grade curriculum).");
  return QStringLiteral(
      "- Difficulty Profile: MINISTRY BALANCED (70% direct curriculum mastery + 30% contextual reasoning and analytical items matching official Egyptian Ministry exams).");
}

QString fullExamExample(const QString &topic, const QString &gradeName) {
  return QStringLiteral("{\n  \"unitTitle\": ") + quoted(topic) +
         QStringLiteral(
             ",\n"
             "  \"listeningScript\": \"The teacher reads this passage aloud to students (if listening grade): ...\",\n"
             "  \"q1_listening\": [\n"
             "    {\"q\": \"Question / statement ...\", \"ans\": \"True or 1-word or open answer\"}\n"
             "  ],\n"
             "  \"q1_mrqs\": [\n"
             "    {\"q\": \"Choose the TWO correct synonyms/antonyms for ...\", \"options\": [\"a\", \"b\", \"c\", \"d\", \"e\"], \"correctIndices\": [1, 3]}\n"
             "  ],\n"
             "  \"q2_mcqs\": [\n"
             "    {\"q\": \"Sentence with .................... gap.\", \"options\": [\"optA\", \"optB\", \"optC\", \"optD\"], \"correct\": 1}\n"
             "  ],\n"
             "  \"q3_boxFill\": {\n"
             "    \"name\": \"AI Model 1\",\n"
             "    \"words\": [\"word1\", \"word2\", \"word3\", \"word4\", \"word5\"],\n"
             "    \"text\": \"Text with blanks (1).................... (2).................... (3).................... (4)....................\",\n"
             "    \"answers\": [\"word1\", \"word2\", \"word3\", \"word4\"]\n"
             "  },\n"
             "  \"q4_brackets\": [\n"
             "    {\"raw\": \"Sentence with (cue).\", \"ans\": \"answer\"}\n"
             "  ],\n"
             "  \"q_reorder\": [\n"
             "    {\"raw\": \"word1 / word2 / word3 / word4 / word5 / word6 .\", \"ans\": \"Complete sentence.\"}\n"
             "  ],\n"
             "  \"q5_comprehension\": {\n"
             "    \"title\": ") +
         quoted(QStringLiteral("Reading Passage: ") + topic) + QStringLiteral(",\n    \"passage\": ") +
         quoted(QStringLiteral("Engaging passage suited for ") + gradeName + QStringLiteral("...")) +
         QStringLiteral(
             u",\n"
             u"    \"mcqs\": [\n"
             u"      {\"q\": \"Question ...\", \"options\": [\"opt1\", \"opt2\", \"opt3\", \"opt4\"], \"correct\": 0}\n"
             u"    ],\n"
             u"    \"open\": [\n"
             u"      {\"q\": \"Open question about the text?\", \"ans\": \"Model answer...\"}\n"
             u"    ]\n"
             u"  },\n"
             u"  \"q_translation\": [\n"
             u"    {\"direction\": \"en_to_ar\", \"text\": \"English sentence ...\", \"ans\": \"الترجمة العربية ...\"},\n"
             u"    {\"direction\": \"ar_to_en\", \"text\": \"جملة عربية ...\", \"ans\": \"English translation ...\"}\n"
             u"  ],\n"
             u"  \"q6_punctuation\": [\n"
             u"    {\"raw\": \"Punctuation / Novel question\", \"ans\": \"Corrected sentence / Model answer\"}\n"
             u"  ],\n"
             u"  \"q7_paragraph\": {\n"
             u"    \"title\": \"Topic Title\",\n"
             u"    \"guiding\": [\"element1\", \"element2\", \"element3\"],\n"
             u"    \"sample\": \"Model paragraph/essay text.\"\n"
             u"  }\n"
             u"}");
}

QString blockExample(int itemsCount) {
  return QStringLiteral(
             u"{\n"
             u"  \"title\": \"Short English question heading (e.g. Choose the correct answer:)\",\n"
             u"  \"instructionAr\": \"تعليمة قصيرة بالعربية\",\n"
             u"  \"marks\": ") +
         QString::number(itemsCount) +
         QStringLiteral(
             ",\n"
             "  \"wordBank\": [\"w1\", \"w2\", \"w3\", \"w4\", \"w5\"],\n"
             "  \"bodyText\": \"Passage or gap-fill paragraph if needed, otherwise empty string\",\n"
             "  \"matchRightItems\": [\"Right 1\", \"Right 2\", \"Right 3\", \"Right 4\"],\n"
             "  \"items\": [\n"
             "    {\n"
             "      \"prompt\": \"Question stem / sentence\",\n"
             "      \"options\": [\"optA\", \"optB\", \"optC\", \"optD\"],\n"
             "      \"correctAnswer\": \"Exact model answer\",\n"
             "      \"bracketWord\": \"\"\n"
             "    }\n"
             "  ],\n"
             "  \"modelAnswerNote\": \"Optional full model paragraph or summary answer\"\n"
             "}");
}

}  // namespace

QString GeminiExamService::buildBlueprintPromptSpec(const ExamBlueprint &blueprint) {
  QStringList lines;
  lines << QStringLiteral("- Total Marks: ") + QString::number(blueprint.totalMarks) +
               QStringLiteral(" | Time Allowed: ") + blueprint.timeAllowed + QStringLiteral(" | Grade: ") +
               blueprint.gradeHeaderEn;
  if (!blueprint.allowsArabic) lines << QStringLiteral("- NO Arabic text anywhere in questions or instructions.");
  lines << QStringLiteral("- Required Question Distribution:");
  for (const QuestionBlueprint &q : blueprint.questions) {
    QString line = QStringLiteral("  * Q") + QString::number(q.number) + QStringLiteral(": ") + q.title +
                   QStringLiteral(" (") + QString::number(q.marks) + QStringLiteral(" Marks, items: ") +
                   QString::number(q.itemCount);
    if (q.targetWords >= 1) line += QStringLiteral(", target words: ") + QString::number(q.targetWords);
    lines << line + QStringLiteral(")");
  }
  lines << familyLines(blueprint.gradeId);
  return lines.join(QLatin1Char('\n'));
}

QString GeminiExamService::fullExamPrompt(const QString &curriculumTitle, const QString &difficultyProfile,
                                          const QString &gradeId, const QString &gradeName, const QString &topic) {
  const ExamBlueprint &blueprint = ExamBlueprintRegistry::getBlueprint(gradeId);
  const QStringList lines = {
      QStringLiteral(
          "You are an expert senior Egyptian English supervisor and test specification author (NCEEE 2026/2027)."),
      QStringLiteral(
          "Generate a complete, official, flawless exam strictly matching the 2026/2027 specifications below."),
      QString(),
      QStringLiteral("Target Information:"),
      QStringLiteral("- Grade: ") + gradeName + QStringLiteral(" (") + gradeId + QStringLiteral(")"),
      QStringLiteral("- Curriculum: ") + curriculumTitle,
      QStringLiteral("- Topic / Unit: ") + topic,
      QString(),
      QStringLiteral("Official Grade Specification (") + gradeId + QStringLiteral("):"),
      buildBlueprintPromptSpec(blueprint),
      difficultyLine(difficultyProfile),
      QString(),
      QStringLiteral("- Vocabulary and grammar must strictly match Egyptian grade level."),
      QStringLiteral(
          "- Shuffle the position of the correct option across MCQs (do not always make index 0 the correct answer)."),
      QString(),
      QStringLiteral(
          "Respond ONLY with a valid, clean JSON object matching this schema (include the relevant keys for this grade; no markdown or backticks):"),
      fullExamExample(topic, gradeName),
  };
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString GeminiExamService::customQuestionBlockPrompt(const QString &gradeTitle, int itemsCount,
                                                     const QString &questionType, const QString &topic) {
  const QStringList lines = {
      QStringLiteral("You are an expert Egyptian English teacher and test author."),
      QStringLiteral("Generate ONE exam question block in clean JSON (no markdown, no backticks) for:"),
      QStringLiteral("- Target Grade: ") + gradeTitle,
      QStringLiteral("- Question Type: ") + questionType,
      QStringLiteral("- Topic / Grammar / Vocabulary: ") + topic,
      QStringLiteral("- Requested Items Count: ") + QString::number(itemsCount),
      QString(),
      QStringLiteral("Match this JSON structure strictly:"),
      blockExample(itemsCount),
      QString(),
      QStringLiteral("Rules:"),
      QStringLiteral("- For mcq: provide 4 options per item and put exact correct option text in correctAnswer."),
      QStringLiteral("- For trueFalse: options must be empty, correctAnswer must be \"True\" or \"False\"."),
      QStringLiteral(
          "- For boxFill: fill wordBank (count = itemCount + 1), fill bodyText with (1)..., (2)... blanks, and put ordered answers in items[0..n-1].correctAnswer."),
      QStringLiteral("- For comprehension: put passage in bodyText and mix MCQs or open questions in items."),
      QStringLiteral(
          "- For matching: put Left items in items[i].prompt, shuffled Right items in matchRightItems, and matching pair in items[i].correctAnswer."),
      QStringLiteral(
          "- For rewriteOrBrackets: put sentence with (word) or [Rewrite] in prompt and corrected answer in correctAnswer."),
      QStringLiteral(
          "- For writing: put topic title in title/bodyText, guiding words in wordBank, and a clean sample paragraph in modelAnswerNote."),
  };
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
