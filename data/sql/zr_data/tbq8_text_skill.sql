-- Names and descriptions of the skills (tbq8_skill.sql).
-- English only: zz_untranslated.sql copies it into the other columns.
INSERT INTO tbq8_text (txt_sq, txt_eng) VALUES
    (2400001, 'Vanguard I'),
    (2410001, 'Attack ratio +0.10.'),
    (2400002, 'Vanguard II'),
    (2410002, 'Attack ratio +0.20.'),
    (2400003, 'Iron Hide I'),
    (2410003, 'Defence ratio +0.10.'),
    (2400004, 'Iron Hide II'),
    (2410004, 'Defence ratio +0.20.'),
    (2400005, 'Quick Hands I'),
    (2410005, 'Attack interval shortened by 5%.'),
    (2400006, 'Quick Hands II'),
    (2410006, 'Attack interval shortened by 10%.'),
    (2400007, 'Warded I'),
    (2410007, 'Magic damage taken -30%.'),
    (2400008, 'Warded II'),
    (2410008, 'Magic damage taken -60%.'),
    (2400009, 'Second Wind I'),
    (2410009, 'Revives 20% sooner.'),
    (2400010, 'Second Wind II'),
    (2410010, 'Revives 40% sooner.');
