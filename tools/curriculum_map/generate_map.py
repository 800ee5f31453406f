#!/usr/bin/env python3
"""Expands the authored curriculum map in content/<grade>.py into the app's content files
app/curriculum/content/curriculum_map/<grade>.json.

Each grade module holds UNITS, a list of unit records:
  ar       Arabic unit title
  life     life skills (list)
  values   values (list)
  pages    the unit's pages text, only where it is not a page range
  lessons  lesson tuples: (English title, Arabic title, "word; word; ...", "focus | focus"[, objectives])

The grade rows, the lesson kinds, the teaching weeks, the skills of each kind, the page ranges
and (unless a lesson gives its own) the two objectives of each lesson follow the map's fixed
rules below, so the authored files hold only what differs from lesson to lesson.
"""
import json
import pathlib
import runpy
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
OUT = ROOT / "app" / "curriculum" / "content" / "curriculum_map"

YEAR = "2026/2027"


def official_notice(title):
    # "الصف ..." after the preposition "ل" drops its alef: "للصف ...".
    return f"كتاب الأداءات والتقييمات الرسمي لل{title[2:]} (الترم الأول {YEAR}) متوفر ومربوط بالدروس."


# gradeId, titleAr, titleEn, bookTitle, official book, notice (None: the standard one),
# unit titles, first page, pages per unit
GRADES = [
    ("prep1", "الصف الأول الإعدادي", "1st Preparatory (English 7)", "English 7 — Preparatory Year One (Term 1)", True, None,
     ["Life in a Digital World", "Learning to Learn", "Role Models", "Smart Choices", "Future Dreams", "Global Citizens"], 14, 13),
    ("prep2", "الصف الثاني الإعدادي", "2nd Preparatory (English 8)", "English 8 — Preparatory Year Two (Term 1)", False,
     "لم تنشر وزارة التربية والتعليم كتاب أداءات وتقييمات رسمي للصف الثاني الإعدادي على البوابة الإلكترونية حتى تاريخه؛ يتم الاعتماد على بنك الأسئلة المعتمد مع وسم التقييمات كبديل من خارج الكتاب.",
     ["Gen Alpha", "My Digital Footprint", "Facing Challenges", "Art and Expression", "Around the World", "Young Innovators"], 14, 13),
    ("prep3", "الصف الثالث الإعدادي", "3rd Preparatory (English 9)", "English 9 — Preparatory Year Three (Term 1)", True, None,
     ["Personal Identity", "Communication with Family and Friends", "Artificial Intelligence", "Screen Time",
      "Design Thinking", "Why Do We Like Stories?"], 14, 13),
    ("p4", "الصف الرابع الابتدائي", "4th Primary (English 4)", "English 4 — Primary Year Four (Term 1)", True, None,
     ["The Five Senses", "My Community", "Animals in Our World", "Egypt — My Homeland", "A Day at Work", "The Hundred Dresses"], 4, 12),
    ("p5", "الصف الخامس الابتدائي", "5th Primary (English 5)", "English 5 — Primary Year Five (Term 1)", True, None,
     ["Food, Nature, and Culture", "My Healthy Body", "When Nature Changes", "My Community", "Our World, Our Resources",
      "The Talking Earth"], 4, 12),
    ("p6", "الصف السادس الابتدائي", "6th Primary (English 6)", "English 6 — Primary Year Six (Term 1)", True, None,
     ["Amazing Places in Egypt", "Our Nature", "Community Builders", "Resources Around Us", "Made in Egypt", "The Water Savers"], 4, 12),
    ("sec1", "الصف الأول الثانوي العام", "1st Year Secondary (General)", "English — 1st Year Secondary General (Term 1)", True,
     "تقييمات وزارة التربية والتعليم الأسبوعية للأول الثانوي متوفرة للأسابيع 1–7 (الوحدات 1–3)، ومع غياب الأسابيع الأعلى يتم توليد بديل موسوم خارج الكتاب.",
     ["Egypt’s Heritage", "Hands Help, Hearts Care", "Truth Vs. Lies", "Save and Shine", "Using Technology at Schools", "Job Hunting"], 6, 14),
    ("sec2_bac", "الصف الثاني الثانوي (البكالوريا المصرية)", "2nd Year Secondary (Egyptian Baccalaureate)",
     "Egyptian Baccalaureate — English Part 1 (2026/2027)", True,
     "كتاب التقييمات الرسمي للبكالوريا المصرية (Eng-L1-EB-Assessments-1) متوفر ومربوط بالوحدات 1–5 ورواية The Lost World.",
     ["Living Well in a Complex World", "Leisure Time", "Echoes of the Past", "The Power of Choice", "The Greenhouse Effect",
      "Integrated Review (Units 1–5 & The Lost World)"], 8, 16),
    ("sec3", "الصف الثالث الثانوي العام", "3rd Year Secondary (General Certificate)", "Secondary Framework — Year 3 (Term 1)", False,
     "لم تنشر وزارة التربية والتعليم كتاب تقييمات أسبوعية للصف الثالث الثانوي؛ يتم استخدام بنك الوزارة والنماذج الاسترشادية مع وسم التقييم كبديل من خارج كتاب التقييمات.",
     ["Inside the World of Care", "The Power of Machines", "Protect Nature, Protect Future", "Marine Life",
      "From Muscles to Mindset", "Let’s Hang Out!"], 6, 16),
]

SKILLS = {
    "reading": ["Reading", "Vocabulary"],
    "listeningAndGrammar": ["Listening", "Grammar"],
    "readingAndVocab": ["Reading", "Vocabulary"],
    "story": ["Reading", "Speaking"],
    "writing": ["Writing", "Grammar"],
    "speakingAndProject": ["Speaking", "Listening"],
    "review": ["Grammar", "Vocabulary", "Reading"],
}

SEC1_WEEKS = [[1, 1, 2, 2, 3], [4, 4, 5, 5, 5], [6, 6, 7, 7, 7], [8, 8, 9, 9, 9], [10, 10, 11, 11, 11], [12] * 5]


def plan(grade, unit):
    """(kind, teaching week) of each lesson of a unit, by the map's rules."""
    u = unit
    if grade in ("p4", "p5", "p6"):
        if u == 6:
            return list(zip(["story", "story", "review"], [11, 11, 12]))
        story_units = {3, 5} if grade == "p6" else {1, 3, 5}
        third = "story" if u in story_units else "readingAndVocab"
        kinds = ["reading", "listeningAndGrammar", third, "writing", "speakingAndProject"]
        return list(zip(kinds, [2 * u - 1, 2 * u - 1, 2 * u, 2 * u, 2 * u]))
    if grade.startswith("prep"):
        tail = ["writing", "speakingAndProject"] if grade == "prep1" else ["speakingAndProject", "writing"]
        kinds = ["reading", "listeningAndGrammar", "readingAndVocab", "story"] + tail
        return list(zip(kinds, [2 * u - 1, 2 * u - 1] + [2 * u] * 4))
    if grade == "sec1":
        kinds = (["reading", "readingAndVocab", "listeningAndGrammar", "readingAndVocab", "writing"] if u == 2 else
                 ["reading", "listeningAndGrammar", "listeningAndGrammar", "readingAndVocab", "writing"])
        return list(zip(kinds, SEC1_WEEKS[u - 1]))
    if grade == "sec2_bac":
        if u == 6:
            return list(zip(["review", "review", "story"], [11, 11, 12]))
        return list(zip(["reading", "listeningAndGrammar", "readingAndVocab", "writing"], [2 * u - 1, 2 * u - 1, 2 * u, 2 * u]))
    if grade == "sec3":
        last = "readingAndVocab" if u == 1 else "writing"
        return list(zip(["reading", "listeningAndGrammar", "listeningAndGrammar", last], [2 * u - 1, 2 * u - 1, 2 * u, 2 * u]))
    sys.exit(f"unknown grade {grade}")


def lower_first(text):
    return text[:1].lower() + text[1:] if text[:1].isupper() and not text[1:2].isupper() else text


def objectives(kind, title, vocab, focus):
    words = ", ".join(vocab[:3])
    f = lower_first(focus[0]) if focus else "the unit language"
    return {
        "reading": [f'Read "{title}" and identify the main idea and supporting details.',
                    f"Recognize and use the lesson vocabulary ({words}) in context."],
        "listeningAndGrammar": [f'Listen for specific information in "{title}".',
                                f"Use {f} correctly in spoken and written sentences."],
        "readingAndVocab": [f'Read "{title}" and work out the meaning of new words from context.',
                            f"Build and practise vocabulary around {words}."],
        "story": [f'Read "{title}" and retell its main events in order.',
                  "Describe the characters and the setting, and discuss the message of the story."],
        "writing": [f'Plan and write a short text on "{title}".',
                    f"Organise ideas clearly and apply {f} in writing."],
        "speakingAndProject": [f'Talk about "{title}" with a partner using the unit language.',
                               "Plan and present a short group project to the class."],
        "review": ["Revise the key vocabulary and structures of the term.",
                   "Apply what was learned in mixed exam-style practice."],
    }[kind]


def pages_text(first, last):
    return f"pp. {first}–{last}"


def build_grade(row):
    grade, title_ar, title_en, book, official, notice, titles, first_page, per_unit = row
    # Each grade's authored lessons are a Python file holding UNITS.
    authored_units = runpy.run_path(str(HERE / "content" / f"{grade}.py"))["UNITS"]
    if len(authored_units) != 6:
        sys.exit(f"{grade}: six units expected")
    units = []
    for u, (authored, title) in enumerate(zip(authored_units, titles), start=1):
        kinds = plan(grade, u)
        if len(authored["lessons"]) != len(kinds):
            sys.exit(f"{grade} unit {u}: {len(kinds)} lessons expected, {len(authored['lessons'])} written")
        start = first_page + (u - 1) * per_unit
        end = start + per_unit - 1
        span = (per_unit - 1) // len(kinds)
        lessons = []
        for n, (lesson, (kind, week)) in enumerate(zip(authored["lessons"], kinds), start=1):
            en, ar, vocab_text, focus_text = lesson[:4]
            vocab = [w.strip() for w in vocab_text.split(";") if w.strip()]
            focus = [f.strip() for f in focus_text.split("|") if f.strip()]
            if not vocab or not focus or not en or not ar:
                sys.exit(f"{grade} unit {u} lesson {n}: title, words and focus are required")
            lesson_first = start + 1 + (n - 1) * span
            lesson_last = end if n == len(kinds) else lesson_first + span - 1
            lessons.append({
                "number": n,
                "titleEn": en,
                "titleAr": ar,
                "pages": authored.get("pages") or pages_text(lesson_first, lesson_last),
                "objectives": list(lesson[4]) if len(lesson) > 4 else objectives(kind, en, vocab, focus),
                "vocabulary": vocab,
                "languageFocus": focus,
                "skills": SKILLS[kind],
                "type": kind,
                "teachingWeek": week,
            })
        units.append({
            "number": u,
            "titleEn": title,
            "titleAr": authored["ar"],
            "pages": authored.get("pages") or pages_text(start, end),
            "lifeSkills": authored["life"],
            "values": authored["values"],
            "lessons": lessons,
        })
    return {
        "gradeId": grade,
        "titleAr": title_ar,
        "titleEn": title_en,
        "bookTitle": book,
        "academicYear": YEAR,
        "hasOfficialAssessmentBook": official,
        "assessmentNoticeAr": notice or official_notice(title_ar),
        "units": units,
    }


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    total = 0
    for row in GRADES:
        grade = build_grade(row)
        total += sum(len(u["lessons"]) for u in grade["units"])
        text = json.dumps(grade, ensure_ascii=False, indent=2) + "\n"
        (OUT / f"{row[0]}.json").write_text(text, encoding="utf-8")
    print(f"{len(GRADES)} grades, {total} lessons")


if __name__ == "__main__":
    main()
