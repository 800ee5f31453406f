#!/usr/bin/env python3
"""Builds the assessment book tables, app/curriculum/content/assessment_book/<grade>.json, from
the curriculum map (app/curriculum/content/curriculum_map/) and the project's own unit content:
the built-in units of the content banks (app/*_banks/content/) and the JSON question banks
(assets/data/). Run tools/curriculum_map/generate_map.py first when the map changes.

Every grade's book has a fixed size: its number of tasks and questions, how many are classwork,
homework and weekly quizzes, the units and weeks it covers and the order of its question formats
by frequency (BOOKS below). The script spreads the tasks over the lessons of the covered units,
gives each week its share of the three kinds, picks a question format for each task and fills it
from the unit's material of that format. The output is deterministic.
"""
import json
import math
import pathlib
import random
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
APP = ROOT / "app"
MAP = APP / "curriculum" / "content" / "curriculum_map"
OUT = APP / "curriculum" / "content" / "assessment_book"
ASSETS = ROOT / "assets" / "data"

KINDS = ["classroomPerformance", "homework", "weeklyQuiz"]

# grade: tasks, questions, (classwork, homework, weekly quiz), covered units, question formats
# from the most frequent down
BOOKS = {
    "p4": (144, 527, (79, 23, 42), 6, ["shortAnswer", "mcq", "fillInBlank", "brackets", "writing"]),
    "p5": (156, 563, (69, 27, 60), 6, ["shortAnswer", "brackets", "fillInBlank", "mcq", "writing"]),
    "p6": (139, 519, (82, 21, 36), 6, ["mcq", "shortAnswer", "fillInBlank", "brackets", "rewrite", "writing"]),
    "prep1": (215, 524, (127, 30, 58), 6, ["shortAnswer", "mcq", "rewrite", "fillInBlank", "writing", "dialogue", "brackets"]),
    "prep2": (0, 0, (0, 0, 0), 0, []),
    "prep3": (171, 624, (101, 33, 37), 6, ["dialogue", "mcq", "brackets", "shortAnswer", "fillInBlank", "rewrite", "writing"]),
    "sec1": (43, 209, (10, 9, 24), 3, ["mcq", "rewrite", "shortAnswer", "fillInBlank", "writing"]),
    "sec2_bac": (267, 619, (58, 34, 175), 5, ["mcq", "shortAnswer", "brackets", "writing", "fillInBlank", "rewrite"]),
    "sec3": (0, 0, (0, 0, 0), 0, []),
}

# Share of a grade's questions by format, in the order of the grade's format list: steep enough
# that the order holds, with writing (five marks a question) kept to a modest number of tasks.
SHARES = {
    "p4": [0.31, 0.27, 0.21, 0.16, 0.05],
    "p5": [0.30, 0.26, 0.21, 0.17, 0.06],
    "p6": [0.28, 0.24, 0.19, 0.14, 0.10, 0.05],
    "prep1": [0.27, 0.22, 0.17, 0.13, 0.09, 0.07, 0.05],
    "prep3": [0.25, 0.21, 0.17, 0.13, 0.10, 0.08, 0.06],
    "sec1": [0.30, 0.26, 0.20, 0.15, 0.09],
    "sec2_bac": [0.33, 0.27, 0.20, 0.08, 0.07, 0.05],
}
# Questions a task of each format usually holds (writing tasks one or two).
TASK_SIZE = {"mcq": 4, "shortAnswer": 3, "fillInBlank": 4, "brackets": 4, "rewrite": 3, "dialogue": 3, "writing": 1.5}

INSTRUCTIONS = {
    "mcq": "Read and choose the correct answer from a, b, c or d:",
    "shortAnswer": "Answer the following questions:",
    "fillInBlank": "Complete the following sentences with the correct words:",
    "brackets": "Correct the words between brackets:",
    "rewrite": "Rewrite the following sentences as shown:",
    "dialogue": "Complete the following dialogue:",
    "writing": "Write a paragraph as shown:",
}

BLANK = "........................"
MARK = re.compile(r"\{([.…])(\d+)\}")


def expand(text):
    """The content files' gap marks ("___", "{.24}", "{…7}") as printed dots."""
    text = MARK.sub(lambda m: BLANK if m.group(1) == "." else "…" * int(m.group(2)), text)
    return re.sub(r"_{3,}", BLANK, text).strip()


def read(path):
    return json.loads(pathlib.Path(path).read_text(encoding="utf-8"))


# ---------------------------------------------------------------- the units' material

def built_in_units(grade):
    """The grade's built-in units as lists of plain pool items, whatever the stage's file shape."""
    if grade in ("p4", "p5", "p6"):
        units = read(APP / "primary_banks" / "content" / f"grade{grade[1]}.json")["units"]
    elif grade.startswith("prep"):
        data = read(APP / "preparatory_banks" / "content" / f"{grade}_units.json")
        units = data if isinstance(data, list) else data["units"]
    else:
        units = []
        for n in range(1, 7):
            u = read(APP / "secondary_banks" / "content" / grade / f"unit{n}.json")
            units.append({
                "mcqs": [{"q": m[0], "options": m[1:], "correct": 0} for m in u.get("mcqs", [])],
                "brackets": [{"raw": b[0], "ans": b[1]} for b in u.get("brackets", [])],
                "punctuation": [],
                "boxFill": [b for b in u.get("boxFill", []) if "text" in b],
                "writing": [{"title": w["title"], "guiding": w.get("guiding", []),
                             "sample": " ".join(w["sample"]) if isinstance(w.get("sample"), list) else w.get("sample", "")}
                            for w in u.get("writing", [])],
                "passages": [{"title": p["title"], "passage": " ".join(p["passage"]) if isinstance(p["passage"], list) else p["passage"],
                              "open": [{"q": o[0], "ans": o[1]} for o in p.get("open", [])]} for p in u.get("passages", [])],
            })
    return units


BANK_FILES = {
    "p4": "primary4_english4_comprehensive_bank.json", "p5": "primary5_english5_comprehensive_bank.json",
    "p6": "primary6_english6_comprehensive_bank.json", "prep1": "prep1_english7_comprehensive_bank.json",
    "prep2": "prep2_english8_comprehensive_bank.json", "prep3": "prep3_english9_comprehensive_bank.json",
    "sec1": "sec1_general_comprehensive_bank.json", "sec2_bac": "sec2_bac_comprehensive_bank.json",
    "sec3": "sec3_general_comprehensive_bank.json",
}


def bank_mcq(m):
    """A JSON bank MCQ in any of the three stage shapes as (question, options, right index)."""
    text = m.get("question_text") or m.get("question") or ""
    text = text.split("\n")[-1]
    options = m.get("options")
    if isinstance(options, dict):
        letters = sorted(options)
        values = [options[k] for k in letters]
        right = letters.index(m["answer"]) if m.get("answer") in letters else 0
    elif options and isinstance(options[0], dict):
        values = [o["text"] for o in options]
        right_text = m["answer"]["correct_option_texts"][0]
        right = values.index(right_text)
    else:
        values = options or []
        right = "ABCD".index(m.get("correct_answer_key", "A"))
    return expand(text.replace(".....", "___")), values, right


class Pools:
    """The material of one unit, by question format, each handed out in turn."""

    def __init__(self, grade, number, built, bank, dialogues, lessons, rng):
        self.rng = rng
        self.grade = grade
        self.pools = {f: [] for f in TASK_SIZE}
        self.cursor = {f: 0 for f in TASK_SIZE}
        self.lessons = lessons
        mcq, fill, brackets, rewrite, short, writing, dialogue = (self.pools[k] for k in
            ("mcq", "fillInBlank", "brackets", "rewrite", "shortAnswer", "writing", "dialogue"))
        for m in built.get("mcqs", []):
            options = [expand(o) for o in m["options"]]
            if len(options) >= 2:
                mcq.append((expand(m["q"]), options, m.get("correct", 0)))
        for m in bank.get("mcqs", []):
            q, options, right = bank_mcq(m)
            if len(options) >= 2:
                mcq.append((q, options, right))
        for box in built.get("boxFill", []):
            if "text" not in box:
                continue
            if not box["box"]:
                # A text without a word box is a dialogue to complete (prep3's first model of each
                # unit): its gaps are dialogue questions that print their lines around them.
                dialogues = list(dialogues) + [dialogue_of_text(box)]
                continue
            words = " / ".join(box["box"])
            body = " ".join(box["text"]) if isinstance(box["text"], list) else box["text"]
            for sentence, answer in split_box(expand(body), box["answers"]):
                fill.append((f"{sentence} ({words})", answer))
        for v in bank.get("vocabulary", []):
            example, word = v.get("example_sentence", ""), v.get("word", "")
            if word and re.search(re.escape(word), example, re.I):
                fill.append((re.sub(re.escape(word), BLANK, example, count=1, flags=re.I), word))
        for b in built.get("brackets", []):
            brackets.append((expand(b["raw"]), expand(b["ans"])))
        for e in bank.get("assessment", []):
            if e["item_type"] == "replacement":
                for i in e["items"]:
                    brackets.append((i["question_text"], i["model_answer"]))
            elif e["item_type"] in ("reorder", "punctuation"):
                cue = "Rearrange the words" if e["item_type"] == "reorder" else "Punctuate"
                for i in e["items"]:
                    rewrite.append((f"{cue}: {i['question_text']}", i["model_answer"]))
        for p in built.get("punctuation", []):
            rewrite.append((f"Punctuate: {expand(p['raw'])}", expand(p["ans"])))
        for r in bank.get("rewrite", []):
            rewrite.append((expand(r["raw"]), expand(r["ans"])))
        if grade.startswith("sec"):
            # The secondary units' bracket items are "do as shown" sentences.
            rewrite.extend(brackets)
        for w in built.get("writing", []):
            guide = " / ".join(w.get("guiding", []))
            prompt = f'Write a paragraph about "{w["title"]}".' + (f" Use these ideas: {guide}." if guide else "")
            writing.append((prompt, expand(w.get("sample", "")) or "Accept a well-organised paragraph on the topic."))
        for lesson in lessons:
            words = ", ".join(lesson["vocabulary"][:4])
            writing.append((f'Write a short paragraph about "{lesson["titleEn"]}". Use some of these words: {words}.',
                            f"Accept a clear, well-organised paragraph that uses the lesson words ({words})."))
        for d in dialogues:
            dialogue.extend(dialogue_gaps(d))
        meanings = {v["word"].lower(): v.get("definition_ar", "") for v in bank.get("vocabulary", []) if v.get("word")}
        for lesson in lessons:
            for word in lesson["vocabulary"]:
                short.append((f'Write a meaningful sentence using "{word}".',
                              f'Accept any correct sentence using "{word}".'))
        for word, meaning in meanings.items():
            if meaning:
                short.append((f'What does the word "{word}" mean?', meaning))
        for c in bank.get("concepts", []):
            short.append((f'Is this statement true or false? "{c["statement"]}"', "True" if c["is_true"] else "False"))
        # Interleave the vocabulary sentences with the other short answers.
        rng.shuffle(short)

    def take(self, fmt, count):
        pool = self.pools[fmt]
        if not pool:
            sys.exit(f"{self.grade}: no {fmt} material")
        out = []
        for _ in range(count):
            out.append(pool[self.cursor[fmt] % len(pool)])
            self.cursor[fmt] += 1
        return out


SPEAKER = re.compile(r"^[A-Z][\w .']*? : ")


def dialogue_of_text(box):
    """A word-box-less text written as a dialogue, in the dialogues' own shape: the setting line
    before the first speaker's line is its title, the speakers' lines its text."""
    lines = box["text"] if isinstance(box["text"], list) else box["text"].split("\n")
    first = next(i for i, line in enumerate(lines) if SPEAKER.match(line))
    return {"title": lines[first - 1] if first > 0 else box.get("name", ""), "text": lines[first:],
            "answers": box["answers"]}


def dialogue_gaps(d):
    """Each gap of a dialogue as (prompt, answer): the setting and the gap's own line between the
    nearest whole lines before and after it (with any gap lines in between), so every gap can be
    answered from what the paper prints."""
    lines = [expand(line) for line in d["text"]]
    out = []
    gap = 0
    for i, line in enumerate(lines):
        if BLANK not in line:
            continue
        first = i - 1
        while first > 0 and BLANK in lines[first]:
            first -= 1
        last = i + 1
        while last < len(lines) - 1 and BLANK in lines[last]:
            last += 1
        around = lines[max(first, 0):min(last, len(lines) - 1) + 1]
        if gap < len(d["answers"]):
            out.append(("\n".join([d["title"]] + around), d["answers"][gap]))
        gap += 1
    return out


def split_box(text, answers):
    """Each numbered gap of a box text as the sentence holding it and its answer."""
    out = []
    # A sentence ends at a full stop, "!" or "?", but not at the dots of a gap.
    sentences = re.split(r"(?<=[!?])\s+|(?<=[^.]\.)\s+", text)
    for n, answer in enumerate(answers, start=1):
        for s in sentences:
            if f"({n})" in s:
                cleaned = re.sub(r"\(\d+\)\s*", "", s)
                out.append((cleaned.strip(), answer))
                break
    return out


def bank_units(grade):
    data = read(ASSETS / BANK_FILES[grade])
    units = {}
    for u in data["units"]:
        units[u["unit_number"]] = {"mcqs": u.get("mcqs", []), "vocabulary": u.get("vocabulary", []),
                                   "concepts": u.get("concept_verification", []), "assessment": [], "rewrite": []}
    for e in data.get("assessment_book", {}).get("exercises", []):
        units.setdefault(e["unit_number"], {}).setdefault("assessment", []).append(e)
    if grade == "prep3":
        rewrites = read(APP / "preparatory_banks" / "content" / "prep3_rewrite.json")
        for n, sets in rewrites.items():
            for s in sets:
                units[int(n)]["rewrite"].extend(s)
    return units


def dialogues_of(grade):
    path = APP / "preparatory_banks" / "content" / f"{grade}_dialogues.json"
    return read(path) if path.exists() else {}


# ---------------------------------------------------------------- allocation

def spread(total, weights):
    """Whole shares of total in proportion to weights (largest remainder, ties to the first)."""
    s = sum(weights)
    raw = [total * w / s for w in weights]
    out = [int(math.floor(r)) for r in raw]
    rest = total - sum(out)
    order = sorted(range(len(raw)), key=lambda i: (-(raw[i] - out[i]), i))
    for i in order[:rest]:
        out[i] += 1
    return out


def interleave(counts):
    """Smooth weighted round robin: the labels spread evenly over one sequence."""
    current = {k: 0 for k in counts}
    total = sum(counts.values())
    left = dict(counts)
    out = []
    for _ in range(total):
        for k in counts:
            if left[k]:
                current[k] += counts[k]
        k = max((k for k in counts if left[k]), key=lambda k: current[k])
        current[k] -= total
        left[k] -= 1
        out.append(k)
    return out


def week_kinds(week_sizes, kind_totals):
    """Per week, how many classwork, homework and weekly quiz tasks it holds."""
    weeks = list(week_sizes)
    quiz = spread(kind_totals[2], [week_sizes[w] for w in weeks])
    home = spread(kind_totals[1], [week_sizes[w] for w in weeks])
    for i, w in enumerate(weeks):
        # A week never holds more homework and quizzes than tasks.
        while quiz[i] + home[i] > week_sizes[w]:
            j = max((j for j in range(len(weeks)) if quiz[j] + home[j] < week_sizes[weeks[j]]),
                    key=lambda j: week_sizes[weeks[j]] - quiz[j] - home[j])
            if home[i] > 0:
                home[i] -= 1
                home[j] += 1
            else:
                quiz[i] -= 1
                quiz[j] += 1
    return {w: (week_sizes[w] - quiz[i] - home[i], home[i], quiz[i]) for i, w in enumerate(weeks)}


def format_plan(grade, tasks, questions, formats):
    """(format, questions) of every task, in the order the tasks are handed out."""
    per_format = dict(zip(formats, spread(questions, SHARES[grade])))
    counts = spread(tasks, [per_format[f] / TASK_SIZE[f] for f in formats])
    task_count = dict(zip(formats, counts))
    sizes = {}
    for f in formats:
        n = task_count[f]
        if n == 0:
            continue
        base = spread(per_format[f], [1] * n)
        if max(base) > 12 or min(base) < 1:
            sys.exit(f"format {f}: {per_format[f]} questions do not fit {n} tasks")
        sizes[f] = base
    sequence = interleave({f: task_count[f] for f in formats if task_count[f]})
    used = {f: 0 for f in formats}
    plan = []
    for f in sequence:
        plan.append((f, sizes[f][used[f]]))
        used[f] += 1
    return plan


# ---------------------------------------------------------------- the book of one grade

def shuffled_options(options, right, rng):
    order = list(range(len(options)))
    rng.shuffle(order)
    return [options[i] for i in order], order.index(right)


def question(fmt, material, rng):
    if fmt == "mcq":
        prompt, options, right = material
        options, right = shuffled_options(options, right, rng)
        return {"prompt": prompt, "options": options, "correctIndex": right, "answer": options[right], "marks": 1.0,
                "format": "mcq"}
    prompt, answer = material
    return {"prompt": prompt, "options": [], "answer": answer, "marks": 5.0 if fmt == "writing" else 1.0, "format": fmt}


def page_of(lesson, index):
    numbers = [int(n) for n in re.findall(r"\d+", lesson["pages"])]
    if len(numbers) < 2:
        return None
    first, last = numbers[0], numbers[1]
    return first + index % (last - first + 1)


def build(grade):
    tasks, questions, kinds, covered, formats = BOOKS[grade]
    if tasks == 0:
        return []
    rng = random.Random(f"assessment-book-{grade}")
    grade_map = read(MAP / f"{grade}.json")
    units = [u for u in grade_map["units"] if u["number"] <= covered]
    built = built_in_units(grade)
    banks = bank_units(grade)
    dialogues = dialogues_of(grade)
    pools = {u["number"]: Pools(grade, u["number"], built[u["number"] - 1], banks.get(u["number"], {}),
                                dialogues.get(str(u["number"]), []), u["lessons"], rng) for u in units}

    # Lessons with tasks of their own: every lesson, except the speaking and project lesson of the
    # odd units of the primary and preparatory books.
    lessons = [(u, l) for u in units for l in u["lessons"]
               if not (l["type"] == "speakingAndProject" and u["number"] % 2 == 1)]
    per_lesson = spread(tasks, [1.25 if l["type"] in ("reading", "listeningAndGrammar") else 1.0 for _, l in lessons])
    slots = [(u, l) for (u, l), n in zip(lessons, per_lesson) for _ in range(n)]

    week_sizes = {}
    for _, l in slots:
        week_sizes[l["teachingWeek"]] = week_sizes.get(l["teachingWeek"], 0) + 1
    by_week = week_kinds(dict(sorted(week_sizes.items())), kinds)
    slot_kinds = []
    seen = {w: 0 for w in by_week}
    for _, l in slots:
        w = l["teachingWeek"]
        cp, hw, _ = by_week[w]
        i = seen[w]
        seen[w] += 1
        slot_kinds.append(KINDS[0] if i < cp else KINDS[1] if i < cp + hw else KINDS[2])

    plan = format_plan(grade, tasks, questions, formats)
    if grade == "p4":
        # The book opens with five multiple-choice questions.
        first = next((i for i, (f, n) in enumerate(plan) if f == "mcq" and n == 5), None)
        if first is None:
            sys.exit("p4: the book opens with a five-question task")
        plan.insert(0, plan.pop(first))

    items = []
    in_lesson = {}
    for n, ((unit, lesson), kind, (fmt, count)) in enumerate(zip(slots, slot_kinds, plan), start=1):
        key = (unit["number"], lesson["number"])
        index = in_lesson.get(key, 0)
        in_lesson[key] = index + 1
        qs = [question(fmt, m, rng) for m in pools[unit["number"]].take(fmt, count)]
        week = lesson["teachingWeek"]
        source = f"Week {week} PDF" if grade == "sec1" else f"p. {page_of(lesson, index)}"
        item = {
            "id": f"{grade.upper()}_AB_{n:03d}",
            "gradeId": grade,
            "unit": unit["number"],
            "week": week,
            "lesson": lesson["number"],
            "title": lesson["titleEn"],
            "kind": kind,
            "instructions": f"1. {INSTRUCTIONS[fmt]}",
            "questions": qs,
            "totalMarks": sum(q["marks"] for q in qs),
            "isOfficial": True,
            "sourceNote": source,
        }
        items.append(item)
    if grade == "p4":
        opening(items[0])
    if grade == "prep1":
        with_passage(items, built)
    return items


def opening(item):
    """The book's first task, as the textbook prints it."""
    item["instructions"] = "1. Read and choose the correct answer from a, b, ¢, or d:"
    item["questions"][0] = {"prompt": "Our .......................... help us stay safe and learn.",
                            "options": ["books", "neighbors", "senses", "toys"], "correctIndex": 2, "answer": "senses",
                            "marks": 1.0, "format": "mcq"}
    item["totalMarks"] = sum(q["marks"] for q in item["questions"])


def with_passage(items, built):
    """The one task that prints a reading passage: the first short-answer task of the book."""
    item = next(i for i in items if i["questions"][0]["format"] == "shortAnswer")
    passage = built[item["unit"] - 1]["passages"][0]
    item["instructions"] = "1. Read the following passage, then answer the questions:"
    item["sharedText"] = expand(passage["passage"])
    opens = [{"prompt": expand(o["q"]), "options": [], "answer": expand(o["ans"]), "marks": 1.0, "format": "shortAnswer"}
             for o in passage.get("open", [])]
    # The task keeps its number of questions: the passage's questions come first.
    item["questions"] = (opens + item["questions"])[:len(item["questions"])]
    item["totalMarks"] = sum(q["marks"] for q in item["questions"])


def report(grade, items):
    counts = {}
    for i in items:
        for q in i["questions"]:
            counts[q["format"]] = counts.get(q["format"], 0) + 1
    kinds = [sum(1 for i in items if i["kind"] == k) for k in KINDS]
    total = sum(len(i["questions"]) for i in items)
    order = sorted(counts, key=lambda f: -counts[f])
    print(f"{grade}: {len(items)} tasks, {total} questions, kinds {kinds}, formats {[(f, counts[f]) for f in order]}")
    tasks, questions, want_kinds, _, formats = BOOKS[grade]
    if len(items) != tasks or total != questions or tuple(kinds) != want_kinds:
        sys.exit(f"{grade}: counts differ from the book")
    if formats and order != formats or len(set(counts.values())) != len(counts):
        sys.exit(f"{grade}: formats are not in the book's order")


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for grade in BOOKS:
        items = build(grade)
        report(grade, items)
        text = json.dumps({"gradeId": grade, "items": items}, ensure_ascii=False, indent=2) + "\n"
        (OUT / f"{grade}.json").write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
