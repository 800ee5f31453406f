# Second secondary (Egyptian Baccalaureate); the novel is The Lost World.
UNITS = [
    dict(
        n=1, t="Living Well in a Complex World", ar="الحياة المتوازنة في عالم معقد",
        g=["Participle clauses (-ing / past participle / having been + past participle)", "Relative clauses: defining and non-defining", "Conditionals: types 1, 2 and 3"],
        v=[("well-being", "noun", "الصحة النفسية والجسدية / الرفاهية", "Sleep and exercise are essential for our well-being."),
           ("resilience", "noun", "المرونة / القدرة على التعافي", "Resilience helps teenagers recover from failure."),
           ("algorithm", "noun", "خوارزمية", "The algorithm decides which videos appear in your feed."),
           ("echo chamber", "noun", "غرفة الصدى", "In an echo chamber you only hear opinions like your own."),
           ("misinformation", "noun", "معلومات مضللة", "Misinformation spreads faster than corrections."),
           ("influencer", "noun", "مؤثر على وسائل التواصل", "The influencer advertised a product that she had never used."),
           ("peer pressure", "noun", "ضغط الأقران", "Peer pressure made him stay up all night gaming."),
           ("screen time", "noun", "وقت استخدام الشاشات", "Doctors advise teenagers to limit their screen time.")],
        m=[("..... through his feed late at night, he forgot about his homework.", "Scroll|Scrolled|Scrolling|To scrolling", 2),
           ("..... by her teachers, Yara joined the school's running club.", "Encouraging|Encouraged|Having encouraged|To encourage", 1),
           ("The student ..... video about sleep went viral was interviewed on TV.", "who|whose|which|whom", 1),
           ("Endless videos chosen by the ..... kept him awake until dawn.", "algorithm|resilience|well-being|balance", 0, "v"),
           ("If he had turned off his notifications, he ..... his revision.", "would finish|will finish|would have finished|finishes", 2),
           ("Listening only to people who agree with you traps you in an .....", "echo chamber|influencer|algorithm|anxiety", 0, "v"),
           ("If I ..... fewer hours online, I would have more time for sport.", "spend|spent|had spent|will spend", 1),
           ("Failing an exam is hard, but ..... helps you try again.", "misinformation|peer pressure|resilience|screen time", 2, "v")],
        c=[("A participle clause can replace a clause with the same subject as the main clause.", True),
           ("'Having been warned' shows an action that happened after the main action.", False),
           ("We never use 'that' in a non-defining relative clause.", True),
           ("The third conditional talks about real possibilities in the future.", False),
           ("Peer pressure is the influence that people of your own age have on your behaviour.", True)],
        r=("Switching Off to Switch On",
           "Seventeen-year-old Ziad, who lives in Mansoura, used to spend seven hours a day on his phone. "
           "Following dozens of influencers, he was sure that everyone else had a more exciting life than his. "
           "His marks fell, he slept badly and he stopped meeting his friends. "
           "Worried by the change, his parents did not take his phone away; instead, they asked him to keep a diary of how he felt after each hour online. "
           "Having read his own notes after two weeks, Ziad was shocked: almost every entry said \"tired\" or \"sad\". "
           "He decided to set a limit of two hours of screen time a day, to switch off all notifications and to join the school's football team. "
           "Three months later he says that his well-being has improved more than he expected. "
           "\"If I hadn't written that diary, I would never have noticed what was happening to me,\" he explains. "
           "Psychologists agree that small, realistic changes, made by the teenager himself, build resilience better than strict bans.",
           [("Ziad used to spend ..... hours a day on his phone.", "two|five|seven|ten", 2),
            ("Following influencers made Ziad feel that .....", "his life was exciting|other people's lives were more exciting|he was famous|he was lucky", 1),
            ("Instead of taking his phone away, his parents asked him to .....", "keep a diary|change schools|see a doctor|sell it", 0),
            ("Most of the entries in the diary said .....", "happy or calm|tired or sad|bored or angry|excited", 1),
            ("Ziad decided to limit his screen time to .....", "one hour|two hours|three hours|four hours", 1),
            ("According to psychologists, resilience is built best by .....", "strict bans|small, realistic changes|new phones|more homework", 1),
            ("The sentence \"If I hadn't written that diary, I would never have noticed ...\" is a ..... conditional.", "zero|first|second|third", 3)],
           []),
        l=("Good morning. Today's talk is about digital well-being. Research shows that teenagers who check their phones in bed sleep about an hour less than others. If you put your phone in another room at night, you will fall asleep faster and wake up less tired.",
           [("The talk is about digital well-being.", True), ("Teenagers who check their phones in bed sleep more than others.", False), ("Putting your phone in another room helps you fall asleep faster.", True)],
           [("What is the talk about?", "digital well-being"), ("How much less do teenagers who check their phones in bed sleep?", "about an hour"), ("Where should you put your phone at night?", "in another room")]),
        b=[("(Having warning) about the scam, she deleted the message.", "Having been warned"), ("The boy (who) phone was stolen reported it to the police.", "whose"), ("If he had slept earlier, he (would feel) less tired in the exam.", "would have felt")],
        s=["Having finished her homework, she went for a walk.", "Have you ever felt pressure to post perfect photos?", "The influencer whose video went viral apologised for the mistake.",
           "Would you feel happier if you spent less time online?", "If she had followed credible accounts, she wouldn't have believed the rumour.", "Worried about his marks, Ziad reduced his screen time."],
        w=("Write an essay (180 words) on: How can teenagers keep a healthy balance in a digital world?", "the pressures of social media|the effects on sleep and mood|practical steps|the role of families and schools",
           "Teenagers today grow up in a world that never switches off. Social media, games and endless videos, chosen by clever algorithms, compete for every minute of their attention. "
           "Although these tools can be useful, they also bring pressure. Influencers show perfect lives, and young people who compare themselves with them often feel anxious and lose their self-esteem. "
           "Too much screen time also harms sleep, concentration and physical health. "
           "Fortunately, there are practical steps that teenagers can take. They can set a daily limit for screen time, switch off notifications and keep their phones out of the bedroom at night. "
           "Having made these changes, many students notice that they sleep better and feel calmer. It also helps to follow credible accounts and to check information before sharing it, so that they do not live in an echo chamber. "
           "Families and schools have a shared responsibility: parents should set an example, and schools can teach digital skills and encourage sport and hobbies. "
           "If we learn to use technology wisely, it will serve our well-being instead of controlling it."),
        d=("A talk with the school counsellor", [("Counsellor", "You look tired, Hana. Is everything all right?"), ("Hana", "(1)"), ("Counsellor", "How much time do you spend on your phone at night?"), ("Hana", "(2)")],
           ["Not really. I can't sleep well these days.", "About three hours, I'm afraid. I keep watching videos."]),
        st=[(1, "Why does Malone want to do something dangerous?", "Because Gladys says she can only love a man who does great and brave deeds."),
            (1, "What is Malone's job?", "He is a young journalist at the Daily Gazette."),
            (1, "Who does Malone's editor send him to interview?", "He sends him to interview Professor Challenger.")],
        x=("The Power of a Walk", "Studies show that a thirty-minute walk outdoors, taken without a phone, lowers stress and improves mood. Walking with friends has an even stronger effect.",
           [("The walk in the studies lasts .....", "ten minutes|thirty minutes|an hour|two hours", 1), ("Walking with friends has ..... effect.", "no|a weaker|an even stronger|a harmful", 2)],
           [("What does a walk without a phone improve?", "It lowers stress and improves mood.")]),
        tr=[("If you put your phone away at night, you will sleep better.", "إذا أبعدت هاتفك ليلًا، فستنام بشكل أفضل."),
            ("Having checked the source, she shared the news with her friends.", "بعد أن تحققت من المصدر، شاركت الخبر مع صديقاتها.")],
    ),
    dict(
        n=2, t="Leisure Time, Arts & Sports", ar="وقت الفراغ والفنون والرياضة",
        g=["Verb + -ing (gerund) or verb + to + infinitive", "Narrative past tenses: past simple, past continuous and past perfect"],
        v=[("leisure", "noun", "وقت الفراغ", "Many teenagers spend their leisure time in front of screens."),
           ("hobby", "noun", "هواية", "Drawing has been my favourite hobby since I was six."),
           ("creativity", "noun", "الإبداع", "Music and painting develop children's creativity."),
           ("amateur", "adjective", "هاوٍ", "He plays in an amateur football team at the weekend."),
           ("rehearse", "verb", "يتدرب على (عرض)", "The members of the drama club rehearse every Thursday."),
           ("exhibition", "noun", "معرض", "Our paintings were shown at the school exhibition."),
           ("unwind", "verb", "يسترخي", "Playing the oud helps my father unwind after work."),
           ("sportsmanship", "noun", "الروح الرياضية", "The captain showed great sportsmanship when he shook hands with the winners.")],
        m=[("My grandfather enjoys ..... chess with his friends at the club.", "to play|playing|play|played", 1),
           ("Nadia has agreed ..... the costumes for the school play.", "designing|design|to design|designed", 2),
           ("By the time the guests arrived, the art club ..... all the paintings.", "already hangs|had already hung|has already hung|was already hang", 1),
           ("The team lost, but they showed great ..... and congratulated the winners.", "sportsmanship|leisure|exhibition|stamina", 0, "v"),
           ("While we ..... for the match, it started to rain heavily.", "were training|had trained|train|have trained", 0),
           ("Reading a novel in the garden is the best way to ..... after a long week.", "rehearse|pursue|exhibit|unwind", 3, "v"),
           ("Halfway through the marathon, Amr stopped ..... a glass of water.", "drinking|drink|to drink|drunk", 2),
           ("The actors had to ..... the play many times before the opening night.", "rehearse|unwind|spectate|exhibit", 0, "v")],
        c=[("Verbs like 'enjoy', 'avoid' and 'finish' are followed by the gerund.", True),
           ("'Stop to do' means to quit an activity completely.", False),
           ("The past perfect shows the earlier of two past actions.", True),
           ("The past continuous is used for a short action that interrupts a longer one.", False),
           ("An amateur does an activity for pleasure rather than for money.", True)],
        r=("From the Bench to the Stage",
           "Last year Farida, a student in Alexandria, spent most of her leisure time watching videos on her phone. She had tried several hobbies before, but she had given them all up after a few weeks. "
           "One afternoon, while she was waiting for her brother outside the cultural centre, she heard music coming from the hall. "
           "An amateur theatre group was rehearsing a play about the history of the city. The director noticed her standing at the door and invited her to watch. "
           "By the end of the afternoon Farida had agreed to join the group. She started by painting the scenery, and later she learnt to act a small part. "
           "On the opening night the hall was full, and her family could not stop clapping. "
           "\"I had always thought that I wasn't creative,\" she says. \"Now I know that creativity grows when you practise it.\" "
           "Psychologists say that active hobbies like drama, sport and crafts leave us more relaxed than hours of passive entertainment.",
           [("Last year Farida spent most of her free time .....", "playing sport|watching videos|painting|reading", 1),
            ("She had given up her earlier hobbies after .....", "a few days|a few weeks|a year|two years", 1),
            ("Farida heard the music while she was waiting for .....", "her brother|her friend|a bus|the director", 0),
            ("The play was about .....", "a famous actor|the history of the city|a football team|the sea", 1),
            ("At first Farida's job in the group was to .....", "act the main part|paint the scenery|sell tickets|write the play", 1),
            ("According to psychologists, active hobbies .....", "are a waste of time|leave us more relaxed|are only for children|cost a lot of money", 1),
            ("The word 'amateur' in the passage means .....", "not paid to do an activity|very famous|badly trained|professional", 0)],
           []),
        l=("Last Friday our school held its arts and sports day. While the football match was going on in the yard, the art club opened an exhibition in the library. By noon more than two hundred parents had visited it. I had never seen so many people at our school before.",
           [("The arts and sports day was held last Friday.", True), ("The exhibition was in the school yard.", False), ("More than two hundred parents had visited the exhibition by noon.", True)],
           [("What was happening in the yard?", "a football match"), ("Where did the art club open its exhibition?", "in the library"), ("How many parents had visited it by noon?", "more than two hundred")]),
        b=[("My brother has finished (to paint) his first portrait.", "painting"), ("We hope (winning) the school cup this year.", "to win"), ("When we reached the stadium, the match (has started).", "had started")],
        s=["She decided to join the drama club.", "Have you ever tried painting with watercolours?", "While we were rehearsing, the lights went out.",
           "What do you enjoy doing in your free time?", "By the time I reached the club, the training had already begun.", "He stopped playing video games and took up swimming."],
        w=("Write an essay (180 words) on: Why creative hobbies and sport matter more than endless scrolling.", "passive and active leisure|benefits for body and mind|hobbies that build skills|advice to teenagers",
           "Many teenagers believe that leisure means lying on the sofa with a phone. However, psychologists distinguish between passive leisure, such as scrolling through videos for hours, and active leisure, which includes sport, music, drawing and crafts. "
           "Passive entertainment may feel relaxing at first, but it often leaves us more tired and less satisfied than before. "
           "Active hobbies, on the other hand, benefit both body and mind. Sport builds stamina and teaches sportsmanship, while arts such as drama and painting develop creativity and self-expression. "
           "When we are absorbed in an activity we love, we forget our worries and unwind in a healthy way. "
           "Hobbies also build skills that are useful later in life. A student who has rehearsed a play for weeks learns patience and teamwork, and one who has trained with a team learns to accept defeat. "
           "My advice to teenagers is to choose one hobby and to pursue it seriously. "
           "If you decide to give it just one hour a day, you will soon discover talents that you never knew you had."),
        d=("After the school play", [("Mona", "Your acting was wonderful! How long had you been rehearsing?"), ("Rana", "(1)"), ("Mona", "Were you nervous when you went on stage?"), ("Rana", "(2)")],
           ["For about two months, every Thursday after school.", "A little at first, but I soon forgot about the audience."]),
        st=[(2, "What kind of man is Professor Challenger?", "He is violent, proud and very clever."),
            (2, "What does Challenger claim to have found in South America?", "He claims there is a plateau where prehistoric animals still live."),
            (2, "What evidence does Challenger show Malone?", "He shows him the sketchbook of Maple White and a bone.")],
        x=("Egypt's Young Squash Stars", "Egyptian players have won many world squash titles. Most of them had started playing at their local clubs before they were ten years old.",
           [("Egyptian players have won many world titles in .....", "tennis|squash|football|swimming", 1), ("Most of them had started playing before they were .....", "five|ten|fifteen|twenty", 1)],
           [("Where did most of the players start?", "At their local clubs.")]),
        tr=[("I enjoy spending my leisure time drawing and playing football.", "أستمتع بقضاء وقت فراغي في الرسم ولعب كرة القدم."),
            ("When I got to the club, the race had already begun.", "عندما وصلت إلى النادي، كان السباق قد بدأ بالفعل.")],
    ),
    dict(
        n=3, t="Echoes of the Past", ar="أصداء الماضي والمتاحف والتوثيق الرقمي",
        g=["Prepositional phrases of time and place (at / on / in / by / since / during)", "Concession: although, despite, in spite of, however, on the other hand"],
        v=[("curator", "noun", "أمين متحف", "The curator explained the story of every statue."),
           ("artefact", "noun", "قطعة أثرية", "Each artefact in the hall has a short label."),
           ("archive", "noun", "أرشيف", "The library keeps an archive of old newspapers."),
           ("digitise", "verb", "يرقمن / يحول إلى صيغة رقمية", "The museum plans to digitise thousands of old manuscripts."),
           ("authentic", "adjective", "أصلي / حقيقي", "Experts proved that the papyrus was authentic."),
           ("replica", "noun", "نسخة طبق الأصل", "Visitors can touch a replica of the famous mask."),
           ("oral history", "noun", "التاريخ الشفهي", "Our grandparents' memories are a kind of oral history."),
           ("legacy", "noun", "إرث", "The pyramids are the legacy of a great civilisation.")],
        m=[("Our tour of the Citadel starts ..... Friday morning.", "in|at|on|by", 2),
           ("The Coptic Museum has been open to visitors ..... 1910.", "for|since|in|during", 1),
           ("..... the long queue, we waited patiently to see the golden mask.", "Although|Despite|However|Because", 1),
           ("The ..... showed us round the new hall and answered our questions.", "curator|replica|archive|legacy", 0, "v"),
           ("..... the replica looks old, it was made last year.", "Despite|In spite of|However|Although", 3),
           ("The mask in the shop is only a .....; the real one is in the museum.", "monument|replica|curator|legacy", 1, "v"),
           ("The museum is small. ....., its collection is priceless.", "Although|Despite|However|In spite", 2),
           ("Thanks to the new project, old letters and photos will be ..... and put online.", "distorted|digitised|destroyed|displayed", 1, "v")],
        c=[("'Despite' and 'in spite of' are followed by a noun or a gerund, not by a full clause.", True),
           ("'Although' is followed by a noun, as in 'Although the rain'.", False),
           ("We use 'on' with days and dates and 'in' with months and years.", True),
           ("'However' joins two clauses in one sentence without any punctuation.", False),
           ("A replica is a copy of an object, not the original.", True)],
        r=("Saving Memories One Page at a Time",
           "In a small room on the top floor of an old library in Cairo, a team of young volunteers is racing against time. "
           "Their task is to digitise an archive of family letters, photos and maps that date from the early twentieth century. "
           "Many of the pages are so fragile that they could fall apart at a touch. Although the work is slow, the team scans more than five hundred pages every week. "
           "The project's curator, Dr Rania, explains that every document is checked before it is put online. "
           "\"Despite the speed of social media, we refuse to publish anything without its date, its place and its owner's permission,\" she says. "
           "\"A photo without context can easily be used to distort history.\" "
           "The team also records oral history: elderly people are invited to describe the streets, markets and customs of their childhood. "
           "In spite of the difficulties, Dr Rania believes the project is worth the effort. \"A nation that keeps its memories,\" she says, \"keeps its legacy alive for the next generation.\"",
           [("The volunteers work on the ..... floor of the library.", "ground|first|top|second", 2),
            ("The documents date from the .....", "early nineteenth century|early twentieth century|last ten years|time of the pharaohs", 1),
            ("The team scans more than ..... pages every week.", "fifty|one hundred|five hundred|five thousand", 2),
            ("Before a document is put online, the team checks its .....", "price|date, place and owner's permission|colour|size only", 1),
            ("According to Dr Rania, a photo without context can be used to .....", "distort history|decorate walls|sell products|teach children", 0),
            ("Elderly people are invited to .....", "donate money|describe their childhood|scan pages|work as curators", 1),
            ("The word 'fragile' in the passage means .....", "easily damaged|very old|very large|expensive", 0)],
           []),
        l=("Welcome to the Museum of Islamic Art. The museum opened in 1903, and it is in the heart of old Cairo. Although the building was damaged in 2014, it was restored and reopened in 2017. The tour starts on the ground floor at ten o'clock.",
           [("The museum opened in 1903.", True), ("The building has never been damaged.", False), ("The tour starts on the ground floor.", True)],
           [("When did the museum open?", "in 1903"), ("When was it reopened?", "in 2017"), ("What time does the tour start?", "at ten o'clock")]),
        b=[("The new hall will open (in) the first of May.", "on"), ("(Although) the crowds, we enjoyed our visit to the museum.", "Despite"), ("The guide arrived late. (Although), the tour was excellent.", "However")],
        s=["The new hall will open at ten o'clock on Sunday.", "Have you ever visited the Coptic Museum?", "Although the papyrus is very old, it is still in good condition.",
           "Is the mask in the museum authentic or a replica?", "Despite the rain, many tourists visited the citadel.", "Khufu's solar boat was found in 1954 near the Great Pyramid."],
        w=("Write an essay (180 words) on: Can digital museums replace visiting real heritage sites?", "what digital museums offer|their limits|the value of real visits|your opinion",
           "In the past, people learnt about history mainly from books, teachers and museums. Today many museums have digitised their collections, so anyone with a phone can explore ancient artefacts at home. "
           "Digital museums have clear advantages. They are free or cheap, they are open at any time and they allow people in distant villages or other countries to see treasures that they could never travel to. "
           "They also protect fragile objects, because visitors can study a high-quality image instead of handling the original. "
           "However, a screen cannot give us the whole experience. Standing in front of an authentic statue in a temple, we feel its size, its age and the skill of the people who made it. "
           "Moreover, digital copies can be edited or taken out of context, and viral posts sometimes distort history. "
           "In my opinion, digital museums are an excellent introduction to our heritage, but they cannot replace real visits. "
           "Despite their convenience, they should encourage us to visit real sites rather than stay at home."),
        d=("At the museum's information desk", [("Visitor", "Excuse me, when does the museum close?"), ("Clerk", "(1)"), ("Visitor", "Where can I see the royal mummies?"), ("Clerk", "(2)")],
           ["At five o'clock in the afternoon.", "In the hall on the ground floor, next to the main entrance."]),
        st=[(3, "Who joins Challenger and Malone on the expedition?", "Professor Summerlee and Lord John Roxton."),
            (3, "Why does Summerlee join the expedition?", "To prove that Challenger is wrong."),
            (3, "How do they travel into South America?", "By ship, then by canoe up the Amazon.")],
        x=("Voices of Nubia", "Although many Nubian villages disappeared under Lake Nasser in the 1960s, their songs and stories survive. Researchers are recording the memories of elderly Nubians before they are lost.",
           [("Many Nubian villages disappeared in the .....", "1920s|1960s|1990s|2010s", 1), ("Researchers are recording the memories of .....", "children|tourists|elderly Nubians|engineers", 2)],
           [("Why are the researchers recording these memories?", "So that they are not lost.")]),
        tr=[("Despite its age, the old map is still easy to read.", "على الرغم من قدمها، لا تزال الخريطة القديمة سهلة القراءة."),
            ("The old letters will be digitised and kept in the archive.", "سوف تُرقمَن الرسائل القديمة وتُحفظ في الأرشيف.")],
    ),
    dict(
        n=4, t="The Power of Choice", ar="قوة الاختيار وثقافة الاستهلاك",
        g=["Fronting to emphasise cause: As a result of / Due to / Because of ...", "Present perfect active and passive", "Negative inversion: Only after ... did ... / Not until ... did ... / Never have I ..."],
        v=[("consumer", "noun", "مستهلك", "Every consumer has the right to know what a product contains."),
           ("impulse buying", "noun", "الشراء الاندفاعي", "Countdown clocks on websites encourage impulse buying."),
           ("brand loyalty", "noun", "الولاء للعلامة التجارية", "Brand loyalty makes some people pay more for the same product."),
           ("discount", "noun", "خصم", "The shop offered a discount of thirty per cent."),
           ("bargain", "noun", "صفقة رابحة", "The jacket was a real bargain at half price."),
           ("budget", "noun", "ميزانية", "We plan our family budget at the start of every month."),
           ("food waste", "noun", "هدر الطعام", "Careful shopping lists reduce food waste at home."),
           ("label", "noun", "ملصق بيانات المنتج", "Always read the label before you buy a product.")],
        m=[("..... the clever advertising campaign, the new drink sold out in a week.", "Because|Although|As a result of|Since", 2),
           ("Three new shopping centres ..... in our city since 2020.", "have built|have been built|has building|are building", 1),
           ("Only after comparing the prices ..... which phone to buy.", "we chose|did we choose|we did choose|chose we", 1),
           ("She bought the dress because of a flashing advert; it was pure .....", "brand loyalty|budget|impulse buying|label", 2, "v"),
           ("My brother ..... any new clothes since January; he's saving for a bike.", "hasn't bought|hasn't been bought|doesn't buy|isn't bought", 0),
           ("The ..... on the bottle shows how much sugar the drink contains.", "bargain|label|discount|budget", 1, "v"),
           ("Never ..... such long queues as on the first day of the sale.", "I have seen|have I seen|I seen|seen have I", 1),
           ("Fifty pounds for these shoes? That's a real .....!", "bargain|consumer|marketing|scarcity", 0, "v")],
        c=[("After a negative phrase at the start of a sentence, such as 'Never', we put the auxiliary before the subject.", True),
           ("'Due to' is followed by a full clause with a subject and a verb.", False),
           ("The present perfect passive is formed with have / has + been + past participle.", True),
           ("Impulse buying means buying something after careful planning.", False),
           ("Marketers use countdown clocks to make shoppers feel that they must act quickly.", True)],
        r=("The Ten-Minute Trap",
           "Every November, online shops announce their Black Friday offers with flashing banners and countdown clocks. "
           "As a result of these tricks, many shoppers feel that they must buy at once, before the offer disappears. "
           "Last year Adham, a university student in Giza, bought three pairs of trainers in one night. \"The clock said the discount would end in ten minutes,\" he remembers. \"I didn't stop to think.\" "
           "Only when his bank message arrived the next morning did he realise that he had spent his whole monthly budget. "
           "Since then he has changed his habits. He has made a rule never to buy anything on the same day that he sees it, and he has unsubscribed from most shopping newsletters. "
           "Consumer experts say that his experience is common. Many products that are advertised as bargains have been sold at the same price for months, and the \"limited stock\" message is often false. "
           "\"Never has it been more important to think before we click,\" says one expert. \"A good choice is a slow choice.\"",
           [("Online shops announce their offers with .....", "quiet emails|flashing banners and countdown clocks|printed leaflets|TV news", 1),
            ("Adham bought ..... pairs of trainers in one night.", "two|three|four|five", 1),
            ("The clock said the discount would end in .....", "ten minutes|an hour|a day|a week", 0),
            ("Adham realised his mistake when .....", "his friend told him|his bank message arrived|the trainers arrived|the shop called him", 1),
            ("Adham's new rule is never to buy anything .....", "online|on the same day that he sees it|without a discount|in November", 1),
            ("According to consumer experts, many 'bargains' .....", "are really cheaper|have been sold at the same price for months|are sold out|are of high quality", 1),
            ("The sentence 'Never has it been more important ...' is an example of .....", "the passive|negative inversion|a relative clause|the second conditional", 1)],
           []),
        l=("Good evening and welcome to 'Smart Shopper'. Tonight we're talking about food waste. A recent study has shown that a third of the food we buy is thrown away. Due to this waste, families lose a lot of money every year. The solution is simple: make a list and buy only what you need.",
           [("Tonight's programme is about food waste.", True), ("The study has shown that half of the food we buy is thrown away.", False), ("The programme advises people to make a shopping list.", True)],
           [("What is the programme called?", "Smart Shopper"), ("How much of the food we buy is thrown away?", "a third"), ("What is the simple solution?", "to make a list and buy only what you need")]),
        b=[("A new shopping law (has introduced) to protect young consumers.", "has been introduced"), ("Only after reading the label (she bought) the juice.", "did she buy"), ("(Due) its low price, the product sold out in a day.", "Due to")],
        s=["As a result of careful planning, we saved money.", "Have you ever bought something you didn't need?", "Our family has reduced its food waste this year.",
           "Why do people pay more for famous brands?", "Only after reading the reviews did he order the headphones.", "Not until I got home did I notice the price."],
        w=("Write an essay (180 words) on: How sales tactics influence young consumers, and how to make wise choices.", "common sales tactics|why young people are affected|the results of impulse buying|advice for wise shopping",
           "Young people today are surrounded by advertisements. Online shops, influencers and mobile games all try to persuade them to buy, and marketing experts design their tricks very carefully. "
           "Some of the most common tactics are countdown clocks, \"limited stock\" messages and huge discounts that appear for only a few hours. "
           "Due to the feeling of urgency that these tricks create, shoppers often stop thinking and act on emotion. "
           "Young consumers are especially affected, because many of them want to follow trends and worry about what their friends think. Brand loyalty also makes them pay more for a famous name. "
           "As a result of impulse buying, many students spend their pocket money in a few days, and families throw away food and clothes that they never really needed. "
           "There are simple ways to make wiser choices. We should plan a monthly budget, make a shopping list, read the label and compare prices before we buy. "
           "Only after asking ourselves whether we really need something should we decide to buy it."),
        d=("At a clothes shop", [("Assistant", "Can I help you? Everything is half price today."), ("Ola", "(1)"), ("Assistant", "The offer ends in an hour, so you'd better decide quickly."), ("Ola", "(2)")],
           ["Thank you, but I'm just looking. I haven't decided what to buy yet.", "I'm sorry, but I never buy anything before checking my budget."]),
        st=[(4, "How do the explorers reach the top of the plateau?", "They cross from a rock pinnacle by using a fallen tree as a bridge."),
            (4, "Why are they trapped on the plateau?", "Because Gomez pushes the tree bridge into the gap."),
            (4, "Why does Gomez do this?", "To take revenge on Lord John, who had killed his brother.")],
        x=("The Shopping List", "Researchers have found that shoppers who take a list to the supermarket spend about a quarter less than those who don't. They also waste less food.",
           [("Shoppers with a list spend about ..... less.", "a tenth|a quarter|a half|a third", 1), ("They also waste less .....", "time|money|food|energy", 2)],
           [("Who spends more money at the supermarket?", "Shoppers who don't take a list.")]),
        tr=[("Due to the huge discounts, many people bought things they didn't need.", "بسبب الخصومات الهائلة، اشترى كثير من الناس أشياء لم يكونوا بحاجة إليها."),
            ("Only after reading the label did she buy the product.", "لم تشترِ المنتج إلا بعد أن قرأت الملصق.")],
    ),
    dict(
        n=5, t="Mental Balance & Decisions", ar="التوازن الذهني واتخاذ القرارات",
        g=["Cause and effect: because / since, due to / owing to, therefore / consequently", "Modals of possibility, recommendation and necessity: might / could / should / ought to / must / have to", "Adverbs of degree and frequency"],
        v=[("eco-anxiety", "noun", "القلق البيئي", "Reading bad news every day about the planet gave her eco-anxiety."),
           ("greenhouse gases", "noun", "غازات الاحتباس الحراري", "Cars and factories release greenhouse gases into the air."),
           ("carbon emissions", "noun", "انبعاثات الكربون", "Electric trains help a city cut its carbon emissions."),
           ("heatwave", "noun", "موجة حارة", "During the heatwave, temperatures reached forty-five degrees."),
           ("mitigate", "verb", "يخفف من", "Planting trees can mitigate the effects of rising temperatures."),
           ("rational", "adjective", "عقلاني", "A rational plan is better than panic."),
           ("decision-making", "noun", "اتخاذ القرار", "Good decision-making starts with reliable facts."),
           ("solar park", "noun", "مجمع للطاقة الشمسية", "The solar park near Aswan produces clean electricity.")],
        m=[("Many fish died ..... the rise in sea temperature.", "because|owing to|since|therefore", 1),
           ("The summers are getting hotter; ....., people use more electricity for air conditioning.", "because|due to|consequently|since", 2),
           ("You ..... drink plenty of water during a heatwave; doctors say it's necessary.", "might|must|needn't|can't", 1),
           ("Worrying about the planet all the time can lead to .....", "eco-anxiety|clean energy|solar park|sea level", 0, "v"),
           ("The forecast isn't certain, but there ..... be a sandstorm tomorrow.", "might|must to|ought|has to", 0),
           ("We ..... leave the lights on in empty rooms now; we nearly always switch them off.", "often|usually|always|rarely", 3),
           ("More people took the metro. ....., traffic in the city centre fell.", "Because|Owing to|Consequently|Since", 2),
           ("Instead of panicking, we need a calm and ..... plan.", "rational|anxious|careless|emotional", 0, "v")],
        c=[("'Due to' and 'owing to' are followed by a noun or a noun phrase.", True),
           ("'Therefore' introduces the cause of an action.", False),
           ("'Must' and 'have to' express necessity, while 'should' gives advice.", True),
           ("'Rarely' and 'hardly ever' show that something happens very often.", False),
           ("To mitigate a problem means to make it less serious.", True)],
        r=("From Worry to Action",
           "When Malak, a student from Damietta, first learnt about climate change, she could hardly sleep. Since her city lies near the sea, she was terrified that rising water might one day flood her home. "
           "She read every piece of bad news online, and consequently she became more and more anxious. "
           "Her biology teacher noticed the change and suggested a different approach. \"Fear is natural,\" he told her, \"but it shouldn't control your decisions. You ought to focus on what you can actually do.\" "
           "Following his advice, Malak started a small environmental club at her school. The members measured how much electricity the school used and found that lights and fans were often left on in empty classrooms. "
           "Owing to their campaign, the school's electricity bill fell by a fifth in one term. The club has also planted forty trees in the playground, which will help to mitigate the summer heatwaves. "
           "\"I still worry sometimes,\" Malak admits, \"but I feel much calmer because I'm doing something useful. Rational action is the best cure for eco-anxiety.\"",
           [("Malak could hardly sleep because she was afraid of .....", "a heatwave|rising water flooding her home|an exam|a fire", 1),
            ("Reading bad news online made her .....", "calmer|more anxious|happier|bored", 1),
            ("Her teacher advised her to focus on .....", "the news|what she could actually do|her exams only|moving to another city", 1),
            ("The club found that lights and fans were often left on in .....", "empty classrooms|the library|teachers' homes|the playground", 0),
            ("The school's electricity bill fell by .....", "a tenth|a fifth|a quarter|a half", 1),
            ("The club has planted ..... trees.", "fourteen|twenty|forty|four hundred", 2),
            ("The word 'consequently' in the passage means .....", "as a result|although|in addition|for example", 0)],
           []),
        l=("Here is today's weather report. Owing to a strong heatwave, temperatures will reach forty-four degrees in Upper Egypt this afternoon. People should stay indoors between noon and four o'clock, and they must drink plenty of water. The heat might continue until the weekend.",
           [("Temperatures will reach forty degrees in Upper Egypt.", False), ("People should stay indoors between noon and four o'clock.", True), ("The heat might continue until the weekend.", True)],
           [("What temperature will Upper Egypt reach?", "forty-four degrees"), ("When should people stay indoors?", "between noon and four o'clock"), ("What must people drink?", "plenty of water")]),
        b=[("(Because) the drought, many farmers lost their crops.", "Owing to"), ("You (can't) turn off the lights when you leave the room; it saves energy.", "should"), ("The new solar park is (absolute) huge; it covers thirty-seven square kilometres.", "absolutely")],
        s=["Owing to the heatwave, schools closed early.", "Why should we worry less and act more?", "Aswan is very sunny, so it is a good place for solar parks.",
           "Could planting trees mitigate the heat in our cities?", "We rarely leave the lights on in empty rooms.", "Since the river was low, the farmers used less water."],
        w=("Write an essay (180 words) on: Facing the climate crisis with a calm mind: worry less, act more.", "the effects of climate change on Egypt|why people feel eco-anxiety|rational decisions at home and at school|the role of clean energy",
           "Egypt is one of the countries most exposed to climate change. Heatwaves are becoming more frequent, droughts threaten crops and a rise in sea level could flood parts of the Nile Delta. "
           "Owing to constant bad news, many young people suffer from eco-anxiety: they feel that the problem is so huge that nothing they do can help. "
           "However, fear rarely leads to good decision-making. A calm and rational approach is far more useful. "
           "At home, families can switch off devices they are not using, save water and choose public transport whenever possible. "
           "At school, students might start an environmental club, plant trees or measure how much energy their classrooms use. "
           "Governments must also play their part. Projects such as the Benban solar park near Aswan and the wind farms along the Gulf of Suez show that clean energy can reduce carbon emissions on a large scale. "
           "In conclusion, we should take the climate crisis seriously, but we ought to answer it with action rather than panic, because every small step helps both our planet and our peace of mind."),
        d=("Talking to a friend", [("Hesham", "You look worried, Dina. What's the matter?"), ("Dina", "(1)"), ("Hesham", "Worrying won't help. Why don't you join our environmental club?"), ("Dina", "(2)")],
           ["I've been reading about climate change, and I'm really scared.", "That's a good idea. Doing something useful might make me feel calmer."]),
        st=[(5, "Who captures the explorers on the plateau?", "The ape-men capture them."),
            (5, "How does Malone escape from the ape-men?", "He is not captured at first and later helps Lord John rescue the others."),
            (5, "Who do the explorers help in the war on the plateau?", "They help the Indian tribe defeat the ape-men.")],
        x=("Cooler Roofs", "In some hot cities, people paint their roofs white. Owing to this simple idea, the rooms below can be several degrees cooler, so families use their air conditioners less.",
           [("People in hot cities paint their roofs .....", "black|white|green|red", 1), ("Consequently, families use their ..... less.", "cars|air conditioners|phones|ovens", 1)],
           [("Why are the rooms below cooler?", "Because the roofs are painted white.")]),
        tr=[("Owing to the heatwave, people should stay indoors at noon.", "بسبب الموجة الحارة، ينبغي أن يبقى الناس في منازلهم وقت الظهيرة."),
            ("The river level fell; therefore, the farmers had to save water.", "انخفض منسوب النهر؛ لذلك اضطر المزارعون إلى توفير المياه.")],
    ),
    dict(
        n=6, t="Integrated Review (Units 1–5 & The Lost World)", ar="المراجعة النهائية الشاملة (الوحدات 1–5 ورواية العالم المفقود)",
        g=["Participle and relative clauses; conditionals; gerund or infinitive; narrative past tenses", "Concession and cause-and-effect connectors; present perfect active and passive; negative inversion"],
        v=[("critical thinking", "noun", "التفكير النقدي", "Critical thinking helps us to question what we read online."),
           ("informed choice", "noun", "اختيار مبني على المعرفة", "Reading the label helps you make an informed choice."),
           ("credible", "adjective", "جدير بالثقة / موثوق", "The report came from a credible source."),
           ("echo chamber", "noun", "غرفة الصدى", "An echo chamber hides the opinions of people who disagree with you."),
           ("authentic", "adjective", "أصلي / حقيقي", "The museum proved that the statue was authentic."),
           ("impulse buying", "noun", "الشراء الاندفاعي", "Setting a budget protects you from impulse buying."),
           ("renewable", "adjective", "متجدد", "Solar and wind are renewable sources of energy."),
           ("resilience", "noun", "المرونة / القدرة على التعافي", "The explorers showed great resilience on the plateau.")],
        m=[("..... in Maple White's sketchbook, the strange animal amazed Malone.", "Drawing|Drawn|Having drawn|To draw", 1),
           ("If Gomez hadn't pushed the tree into the gap, the explorers ..... trapped.", "wouldn't be|won't be|wouldn't have been|aren't", 2),
           ("Malone was keen ..... the expedition to prove his courage.", "joining|to join|join|joined", 1),
           ("Before you share a post, make sure it comes from a ..... source.", "credible|viral|impulse|renewable", 0, "v"),
           ("..... the heat of the jungle, the explorers kept walking.", "Although|Despite|However|Because", 1),
           ("Only after they had reached the top ..... how huge the plateau was.", "they saw|did they see|saw they|they did see", 1),
           ("Lord John, ..... had travelled in South America before, led the way.", "whose|which|whom|who", 3),
           ("Comparing prices and reading reviews helps you make an .....", "echo chamber|informed choice|impulse buying|emotional appeal", 1, "v")],
        c=[("'Having been + past participle' shows a passive action that happened before the main action.", True),
           ("'In spite of' is followed by a subject and a verb, as in 'In spite of it rained'.", False),
           ("After 'Only after ...' at the start of a sentence, the auxiliary comes before the subject.", True),
           ("'Therefore' and 'consequently' introduce a cause, not a result.", False),
           ("An informed choice is a decision based on checked facts.", True)],
        r=("Asking Questions Like an Explorer",
           "In the novel The Lost World, nobody in London believes Professor Challenger when he says that prehistoric animals still live on a plateau in South America. "
           "Instead of simply accepting or rejecting his claim, the young journalist Malone decides to go and see the evidence for himself. "
           "Having travelled for weeks, the explorers finally reach the plateau, and what they find there proves that Challenger was right. "
           "Our teacher, Mrs Nadia, used the story to start our final revision of the year. \"Every day,\" she said, \"you face claims that you must test as carefully as Malone did.\" "
           "She showed us a viral post about a \"newly discovered pharaoh's city\", an online advert promising a phone at half price for ten minutes only, and a video claiming that solar energy is useless. "
           "Although all three looked convincing, none of them survived our questions. The museum's official page had never mentioned the city, the phone had been sold at the same price for months, "
           "and a credible report showed that Egypt's solar parks have already reduced carbon emissions. "
           "\"If you had shared those posts without checking them,\" Mrs Nadia told us, \"you would have misled hundreds of people. Critical thinking is the real treasure on your plateau.\"",
           [("At first, people in London ..... Challenger's claim.", "believed|did not believe|paid for|printed", 1),
            ("Malone decides to .....", "write a novel|see the evidence for himself|stay in London|arrest Challenger", 1),
            ("What the explorers find on the plateau .....", "proves Challenger right|proves Challenger wrong|is nothing at all|is only a replica", 0),
            ("Mrs Nadia used the story to start .....", "a new novel|the final revision of the year|a science project|a trip abroad", 1),
            ("The advert promised a phone at half price for .....", "a day|a week|ten minutes only|a month", 2),
            ("The students found that the phone .....", "was a bargain|had been sold at the same price for months|was sold out|was free", 1),
            ("According to Mrs Nadia, the real treasure is .....", "a lost city|critical thinking|a cheap phone|solar energy", 1)],
           []),
        l=("Good morning, everyone. Our final revision session will take place in the main hall on Thursday at nine o'clock. Please bring your notes on all five units and your copy of The Lost World. If you have finished the practice exam, you should hand it in before Wednesday.",
           [("The revision session will be held in the library.", False), ("Students should bring their copy of The Lost World.", True), ("The practice exam should be handed in before Wednesday.", True)],
           [("Where will the session take place?", "in the main hall"), ("When will it start?", "on Thursday at nine o'clock"), ("What should students bring?", "their notes on all five units and their copy of The Lost World")]),
        b=[("(Having captured) by the ape-men, the professors feared for their lives.", "Having been captured"), ("(Although) the long journey, the explorers never gave up.", "In spite of"), ("Only when they reached the plateau (they realised) the truth.", "did they realise")],
        s=["Having been warned about the scam, she ignored the message.", "Have you ever shared a post without checking it?", "Despite the danger, the explorers climbed the plateau.",
           "Would you have believed Challenger if you had lived in London?", "Only after checking the facts did Malone write his report.", "Owing to the new solar parks, Egypt's carbon emissions have fallen."],
        w=("Write an essay (180 words) on: Making wise choices in a world full of pressure.", "pressure from social media and advertising|checking news and heritage stories|spending and the environment|the value of critical thinking",
           "Young people today face pressure from every direction. Social media algorithms show them endless videos, influencers tell them what to buy, and viral posts ask them to believe and share stories immediately. "
           "Having grown up with a phone in their hands, many teenagers react before they think. "
           "The first wise choice is to check information. Before we share a post about a \"lost city\" or a shocking piece of news, we should ask whether it comes from a credible source and whether trusted websites report the same thing. "
           "Otherwise, we may live in an echo chamber and spread misinformation. "
           "The second choice concerns spending. Although countdown clocks and huge discounts are tempting, a monthly budget and a shopping list protect us from impulse buying. "
           "Our choices also affect the planet: saving energy and supporting renewable sources can mitigate climate change. "
           "Like Malone in The Lost World, who went to see the evidence for himself, we need critical thinking. "
           "If we ask questions, check facts and keep our balance, we will make informed choices that we never regret."),
        d=("Revising with a friend", [("Ziad", "Which unit do you find the most difficult?"), ("Laila", "(1)"), ("Ziad", "Shall we revise the novel together after that?"), ("Laila", "(2)")],
           ["Unit 4, because negative inversion still confuses me.", "Good idea. Let's start with the chapters on the plateau."]),
        st=[(6, "How do the explorers finally leave the plateau?", "Through a tunnel that the Indian chief's son shows them."),
            (6, "What does Challenger bring back to London as proof?", "A living young pterodactyl."),
            (6, "What does Malone discover about Gladys when he returns?", "She has married another man, a clerk.")],
        x=("Stop, Think, Check", "Experts suggest three questions before we believe, buy or share anything online: Who made it? What evidence does it give? Who gains if I react quickly?",
           [("Experts suggest ..... questions.", "two|three|four|five", 1), ("One of the questions asks what ..... the message gives.", "price|evidence|colour|music", 1)],
           [("When should we ask these questions?", "Before we believe, buy or share anything online.")]),
        tr=[("Critical thinking protects us from fake news and impulse buying.", "يحمينا التفكير النقدي من الأخبار الزائفة والشراء الاندفاعي."),
            ("Despite the danger, the explorers reached the plateau.", "على الرغم من الخطر، وصل المستكشفون إلى الهضبة.")],
    ),
]
