-- Talk scripts shown before a field battle, by talk group (zr_group, the
-- value the battle start reply names). Lines play in table order. The
-- speaker is a text id (a general's name; 0 for narration), talk_side is
-- R, L or anything else for narration. Line texts: 2800001 on.
CREATE TABLE tbq8_talk (
    talk_sq INTEGER PRIMARY KEY,
    zr_group TEXT NOT NULL,
    talk_step INTEGER NOT NULL,
    talk_speaker INTEGER NOT NULL,
    talk_img TEXT NOT NULL,
    talk_side TEXT NOT NULL,
    talk_text INTEGER NOT NULL
);
CREATE INDEX tbq8_talk_group ON tbq8_talk (zr_group);
INSERT INTO tbq8_talk (talk_sq, zr_group, talk_step, talk_speaker, talk_img, talk_side, talk_text) VALUES
    (1, '1001', 1, 2001011, 'card_1011', 'L', 2800001),
    (2, '1001', 2, 2001021, 'card_1021', 'R', 2800002),
    (3, '1001', 3, 0, '', 'N', 2800003),
    (4, '1001', 4, 2001013, 'card_1013', 'L', 2800004),
    (5, '1002', 1, 2001001, 'card_1001', 'R', 2800005),
    (6, '1002', 2, 2001002, 'card_1002', 'R', 2800006),
    (7, '1002', 3, 2001031, 'card_1031', 'L', 2800007),
    (8, '1002', 4, 0, '', 'N', 2800008),
    (9, '1002', 5, 2001001, 'card_1001', 'R', 2800009),
    (10, '1003', 1, 2001001, 'card_1001', 'R', 2800010),
    (11, '1003', 2, 2001001, 'card_1001', 'R', 2800011),
    (12, '1003', 3, 2001011, '', 'L', 2800012),
    (13, '1004', 1, 0, '', 'N', 2800013);
