#!/usr/bin/env python3
"""Expands the authored unit content in content/<grade>.py into the nine JSON question banks
under assets/data/. Each grade module holds UNITS, a list of compact unit records (keys below);
the stage decides which of the bank format's alternative shapes the file uses, so that the
shipped banks exercise every shape the readers accept.

Unit record keys:
  n, t, ar      unit number, English and Arabic title
  g             grammar focus lines
  v             vocabulary: (word, part of speech, Arabic meaning, example sentence)
  m             MCQs: (question with a gap, "a|b|c|d", index of the right option[, "v" for vocabulary])
                the first six go to the unit, the rest to the mock exam's grammar section
  c             concept checks: (statement, true?)
  r             reading: (title, text, MCQs as in m, open questions (q, answer))
  l             listening: (script, true/false statements (s, true?), short questions (q, answer))
  b             bracket items: (sentence with the cue word in brackets, answer)
  s             six sentences: reorder, punctuation, mock reorder, mock punctuation,
                assessment-book reorder, assessment-book punctuation
  w             writing: (prompt, "guide|guide|guide", model answer)
  d             dialogue: (setting, [(speaker, line)], answers to its gaps (1), (2) ...)
  st            story or novel questions: (chapter, question, model answer)
  tr            translation pairs (English, Arabic): the first set into Arabic, the second into English
  x             mock reading: (title, text, MCQs as in m, open questions (q, answer))
  story         (optional) the story this unit reads, where a grade reads two
"""
import importlib.util
import json
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
OUT = ROOT / "assets" / "data"

GRADES = [  # hub id, module, asset file, stage, novel or story title
    ("primary4", "primary4", "primary4_english4_comprehensive_bank.json", "primary", "English 4 Readings"),
    ("primary5", "primary5", "primary5_english5_comprehensive_bank.json", "primary", "English 5 Readings"),
    ("primary6", "primary6", "primary6_english6_comprehensive_bank.json", "primary", "Water Savers"),
    ("prep1", "prep1", "prep1_english7_comprehensive_bank.json", "prep", None),
    ("prep2", "prep2", "prep2_english8_comprehensive_bank.json", "prep", None),
    ("prep3", "prep3", "prep3_english9_comprehensive_bank.json", "prep", "The School Garden Project"),
    ("sec1", "sec1", "sec1_general_comprehensive_bank.json", "sec", "The Old Man and the Sea"),
    ("sec2_bac", "sec2_bac", "sec2_bac_comprehensive_bank.json", "sec", "The Lost World"),
    ("sec3", "sec3", "sec3_general_comprehensive_bank.json", "sec", "The Count of Monte Cristo"),
]
LETTERS = "ABCD"


def load(module):
    found = importlib.util.spec_from_file_location(module, HERE / "content" / f"{module}.py")
    mod = importlib.util.module_from_spec(found)
    found.loader.exec_module(mod)
    return mod


def check_mcq(where, item):
    options = item[1].split("|")
    if len(options) != 4 or len(set(o.lower() for o in options)) != 4 or not 0 <= item[2] < 4:
        sys.exit(f"{where}: an MCQ needs four different options and one right index: {item}")
    return options


def mcq(stage, uid, i, item, focus=None):
    """One MCQ in the stage's own bank shape."""
    options = check_mcq(uid, item)
    focus = focus or ("Vocabulary" if len(item) > 3 and item[3] == "v" else "Grammar")
    ident = f"{uid}-Q{i}"
    right = LETTERS[item[2]]
    if stage == "primary":
        return {"id": ident, "question_text": item[0], "options": options, "correct_answer_key": right, "focus": focus}
    if stage == "prep":
        return {"id": ident, "question": item[0], "options": dict(zip(LETTERS, options)), "answer": right,
                "target_skill": focus}
    return {"id": ident,
            "question_text": "Choose the correct answer that completes the sentence.\n" + item[0],
            "options": [{"label": l, "text": o} for l, o in zip(LETTERS, options)],
            "answer": {"correct_option_labels": [f"{ident}-{right}"], "correct_option_texts": [options[item[2]]]},
            "kind": focus}


def tokens(sentence):
    """The words of a sentence in a fixed scrambled order, without their stops and commas: a mark
    left on a word would tell the pupil which word ends the sentence. The readers print the full
    stop once after the last token."""
    words = [w for w in (re.sub(r"[.,!?;:]", "", w) for w in sentence.split()) if w]
    if len(words) < 3:
        return words
    order = list(range(1, len(words), 2)) + list(range(0, len(words), 2))
    return [words[i] for i in order]


def unpunctuated(sentence):
    text = re.sub(r"[.,!?;:']", "", sentence).lower()
    return re.sub(r"\s+", " ", text).strip()


def box_fill_text(vocab):
    parts = []
    for i, (word, _, _, example) in enumerate(vocab, 1):
        gapped = re.sub(rf"\b{re.escape(word)}\b", f"({i}) ........", example, count=1, flags=re.IGNORECASE)
        if gapped == example:
            sys.exit(f"example sentence does not contain its word: {word!r}: {example!r}")
        parts.append(gapped)
    return " ".join(parts)


def bracket_paragraph(brackets):
    """A paragraph with the bracketed cue words left wrong, for the find-and-replace task."""
    sentences, key = [], []
    for sentence, answer in brackets:
        cue = re.search(r"\(([^)]+)\)", sentence).group(1)
        sentences.append(re.sub(r"\s*\(([^)]+)\)", " " + cue, sentence).strip())
        key.append({"inaccurate_word": cue, "replacement": answer, "arabic_reason": "الصيغة الصحيحة للفعل أو الكلمة في هذا السياق"})
    # The cue is replaced where it stands in brackets: the same letters may occur earlier in the
    # sentence ("I have (a) apple.").
    corrected = [re.sub(r"\s*\(([^)]+)\)", " " + answer, sentence, count=1).strip() for sentence, answer in brackets]
    return " ".join(sentences), " ".join(corrected), key


def novel_block(stage, title, u):
    title = u.get("story", title)
    facts = [q[2] for q in u["st"]]
    if stage == "sec":
        return "novel", {"title": title, "assigned_chapter": u["n"], "allowed_events": facts}
    if stage == "prep":
        return "story", {"story_title": title, "chapters": [u["st"][0][0]], "facts": facts}
    return "official_story_alignment", {"chapter_titles": [u["r"][0]], "facts": facts}


def story_questions(stage, uid, u):
    out = []
    for i, (chapter, question, answer) in enumerate(u["st"], 1):
        item = {"id": f"{uid}-N{i}", "question_text": question, "model_answer_en": answer}
        if stage == "prep":
            item["chapter"] = str(chapter)
        else:
            item["assigned_chapter"] = chapter
        if stage == "sec":
            item["assessment_points"] = ["accurate events", "clear reasons", "correct language"]
        out.append(item)
    return out


def listening_items(stage, u):
    script, statements, short = u["l"]
    if stage == "prep":
        return [{"question_text": q, "model_answer": a} for q, a in short]
    return [{"statement": s, "is_true": t} for s, t in statements]


def mock_exam(stage, uid, u, title):
    script = u["l"][0]
    vocab = u["v"][4:8]
    setting, turns, answers = u["d"]
    xt, xtext, xmcqs, xopen = u["x"]
    sections = [
        {"section_id": "listening", "title": "Listening", "teacher_script": script,
         "questions": listening_items(stage, u)},
        {"section_id": "box_fill", "title": "Vocabulary: Choose from the box", "word_bank": [w[0] for w in vocab],
         "text": box_fill_text(vocab),
         "questions": [{"item_type": "box_fill", "blank_number": i, "correct_answer_text": w[0]}
                       for i, w in enumerate(vocab, 1)]},
        {"section_id": "dialogue", "title": "Dialogue Completion", "setting": setting,
         "dialogue_turns": [{"speaker": s, "text": t} for s, t in turns],
         "questions": [{"gap_number": i, "model_answer": a} for i, a in enumerate(answers, 1)]},
        {"section_id": "reading", "title": "Reading: " + xt, "passage": {"title": xt, "text": xtext},
         "questions": [mcq("primary", uid + "-X", i, m, "Reading MCQ") for i, m in enumerate(xmcqs, 1)]
                      + [{"question_text": q, "model_answer": a} for q, a in xopen]},
        {"section_id": "reorder_punctuation", "title": "Reorder and Punctuate",
         "questions": [{"item_type": "reorder", "tokens": tokens(u["s"][2]), "model_answer": u["s"][2]},
                       {"item_type": "punctuation", "question_text": unpunctuated(u["s"][3]),
                        "model_answer": u["s"][3]}]},
        {"section_id": "story", "title": ("Novel: " if stage == "sec" else "Story: ") + u.get("story", title),
         "questions": [{"question_text": q, "model_answer_en": a} for _, q, a in u["st"][:2]]},
        {"section_id": "guided_writing", "title": "Guided Writing",
         "questions": [{"prompt": u["w"][0], "guiding_points": u["w"][1].split("|"), "model_answer": u["w"][2]}]},
        {"section_id": "language", "title": "Grammar Review",
         "questions": [mcq(stage, uid + "-M", i, m) for i, m in enumerate(u["m"][6:], 1)]},
    ]
    if stage == "sec":
        en_ar, ar_en = u["tr"]
        sections.insert(6, {"section_id": "translation", "title": "Translation",
                            "questions": [{"question_text": en_ar[0], "direction": "en_to_ar", "model_answer": en_ar[1]},
                                          {"question_text": ar_en[1], "direction": "ar_to_en", "model_answer": ar_en[0]}]})
    return {"id": uid + "-MOCK", "total_marks": 60 if title == "The Count of Monte Cristo" else 30,
            "suggested_duration_minutes": 120 if stage == "sec" else 90,
            "instructions": ["Answer all the questions.", "Write your answers clearly."], "sections": sections}


def unit_json(stage, hub, title, u):
    uid = f"{hub}-U{u['n']}"
    vocab = [{"id": f"{uid}-V{i}", "word": w, "part_of_speech": p, "definition_ar": a, "example_sentence": e}
             for i, (w, p, a, e) in enumerate(u["v"], 1)]
    mcqs = [mcq(stage, uid, i, m) for i, m in enumerate(u["m"][:6], 1)]
    rtitle, rtext, rmcqs, ropen = u["r"]
    paragraph, corrected, key = bracket_paragraph(u["b"])
    out = {
        "unit_number": u["n"], "title": u["t"], "title_ar": u["ar"], "grammar_focus": u["g"],
        "vocabulary": vocab,
        "mcqs": mcqs,
        "concept_verification": [{"id": f"{uid}-C{i}", "statement": s, "is_true": t}
                                 for i, (s, t) in enumerate(u["c"], 1)],
        "terminology_find_replace": [{"id": f"{uid}-T1", "instruction": "Find the inaccurate word in each sentence and replace it with the correct form from the box.",
                                      "word_bank": [a for _, a in u["b"]], "paragraph": paragraph,
                                      "corrected_paragraph": corrected, "answer_key": key}],
    }
    block_key, block = novel_block(stage, title or "", u)
    out[block_key] = block
    questions_key = {"sec": "novel_critical_thinking", "prep": "story_critical_thinking"}.get(stage, "novel_questions")
    out[questions_key] = story_questions(stage, uid, u)
    if stage == "sec":
        reading = [mcq(stage, uid + "-R", i, m, "Reading MCQ") for i, m in enumerate(rmcqs, 1)]
        out["mcqs"] += reading
        out["reading_passages"] = [{"title_en": rtitle, "text_en": rtext, "question_refs": [m["id"] for m in reading]}]
    else:
        out["reading_comprehension"] = {"title": rtitle, "passage": rtext,
                                        "mcqs": [mcq(stage, uid + "-R", i, m, "Reading MCQ") for i, m in enumerate(rmcqs, 1)],
                                        "critical_thinking": [{"question_text": q, "model_answer_en": a} for q, a in ropen]}
    vocab_box = u["v"][:4]
    out["questions"] = [
        {"item_type": "listening", "title": f"Listening: {u['t']}", "teacher_script": u["l"][0],
         "items": [{"statement": s, "is_true": t} for s, t in u["l"][1]]},
        {"item_type": "box_fill", "word_box": [w[0] for w in vocab_box], "text": box_fill_text(vocab_box),
         "items": [{"blank_number": i, "correct_answer_text": w[0]} for i, w in enumerate(vocab_box, 1)]},
        {"item_type": "reorder", "tokens": tokens(u["s"][0]), "model_answer": u["s"][0]},
        {"item_type": "punctuation", "question_text": unpunctuated(u["s"][1]), "model_answer": u["s"][1]},
    ]
    return out


def exercises(hub, units):
    out = []
    for u in units:
        uid = f"{hub}-U{u['n']}"
        box = u["v"][2:6]
        out += [
            {"id": f"{uid}-AB1", "unit_number": u["n"], "item_type": "replacement",
             "items": [{"question_text": s, "model_answer": a} for s, a in u["b"]]},
            {"id": f"{uid}-AB2", "unit_number": u["n"], "item_type": "reorder",
             "items": [{"question_text": " / ".join(tokens(u["s"][4])), "model_answer": u["s"][4]}]},
            {"id": f"{uid}-AB3", "unit_number": u["n"], "item_type": "punctuation",
             "items": [{"question_text": unpunctuated(u["s"][5]), "model_answer": u["s"][5]}]},
            {"id": f"{uid}-AB4", "unit_number": u["n"], "item_type": "box_fill", "word_box": [w[0] for w in box],
             "text": box_fill_text(box), "items": [{"model_answer": w[0]} for w in box]},
        ]
    return out


REQUIRED = {"n": int, "t": str, "ar": str, "g": list, "v": list, "m": list, "c": list, "r": tuple, "l": tuple,
            "b": list, "s": list, "w": tuple, "d": tuple, "st": list, "x": tuple}


def validate(hub, stage, units):
    for u in units:
        where = f"{hub} unit {u.get('n')}"
        for key, kind in REQUIRED.items():
            if not isinstance(u.get(key), kind):
                sys.exit(f"{where}: {key} must be a {kind.__name__}")
        if len(u["v"]) < 8 or len(u["m"]) < 8 or len(u["s"]) != 6 or len(u["b"]) < 3:
            sys.exit(f"{where}: needs 8 words, 8 MCQs, 6 sentences and 3 bracket items")
        if stage == "sec" and (len(u["r"][2]) < 7 or len(u.get("tr", ())) != 2):
            sys.exit(f"{where}: a secondary unit needs 7 reading MCQs and two translation pairs")
        for item in u["m"] + u["r"][2] + u["x"][2]:
            check_mcq(where, item)
        for sentence, _ in u["b"]:
            if not re.search(r"\([^)]+\)", sentence):
                sys.exit(f"{where}: bracket item without a cue: {sentence!r}")
        for i in (0, 2, 4):
            if not u["s"][i].endswith("."):
                sys.exit(f"{where}: a sentence to reorder ends with a full stop: {u['s'][i]!r}")
        gaps = sum(len(re.findall(r"\(\d\)", line)) for _, line in u["d"][1])
        if gaps != len(u["d"][2]):
            sys.exit(f"{where}: the dialogue has {gaps} gaps but {len(u['d'][2])} answers")


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for hub, module, asset, stage, title in GRADES:
        units = load(module).UNITS
        validate(hub, stage, units)
        story_title = title or load(module).STORY_TITLE
        unit_list = [unit_json(stage, hub, story_title, u) for u in units]
        mocks = [mock_exam(stage, f"{hub}-U{u['n']}", u, story_title) for u in units]
        bank = {"grade": hub, "version": "2026/2027", "units": unit_list}
        if stage == "primary":
            bank["sample_mock_exams"] = mocks
        else:
            for unit, mock in zip(unit_list, mocks):
                unit["mock_exam"] = mock
        bank["assessment_book"] = {"title": "Assessment Book", "exercises": exercises(hub, units)}
        (OUT / asset).write_text(json.dumps(bank, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")
        print(f"{asset}: {len(units)} units")


if __name__ == "__main__":
    main()
