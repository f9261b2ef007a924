-- Team bonuses: three generals (card_sq) that together in a deck grant up to
-- three stat gains in percent. Rows are numbered from 1 without gaps: the
-- game data finds bonus N as element N - 1. Texts: 2700000 + bonus_sq
-- (name), 2710000 + bonus_sq (description).
CREATE TABLE tbq8_team_bonus (
    bonus_sq INTEGER PRIMARY KEY,
    bonus_nm_sq INTEGER NOT NULL,
    bonus_affil TEXT NOT NULL,
    bonus_card1 INTEGER NOT NULL,
    bonus_card2 INTEGER NOT NULL,
    bonus_card3 INTEGER NOT NULL,
    bonus_code1 TEXT NOT NULL,
    bonus_value1 INTEGER NOT NULL,
    bonus_code2 TEXT NOT NULL,
    bonus_value2 INTEGER NOT NULL,
    bonus_code3 TEXT NOT NULL,
    bonus_value3 INTEGER NOT NULL,
    bonus_expl_sq INTEGER NOT NULL,
    bonus_img TEXT NOT NULL,
    bonus_card1_img TEXT NOT NULL,
    bonus_card2_img TEXT NOT NULL,
    bonus_card3_img TEXT NOT NULL
);
INSERT INTO tbq8_team_bonus (bonus_sq, bonus_nm_sq, bonus_affil, bonus_card1, bonus_card2, bonus_card3, bonus_code1, bonus_value1, bonus_code2, bonus_value2, bonus_code3, bonus_value3, bonus_expl_sq, bonus_img, bonus_card1_img, bonus_card2_img, bonus_card3_img) VALUES
    (1, 2700001, 'ZAWEI', 1001, 1002, 1004, 'HP', 5, 'STR', 5, '', 0, 2710001, 'bonus_01', 'card_1001', 'card_1002', 'card_1004'),
    (2, 2700002, 'ZASHU', 1011, 1013, 1015, 'STR', 10, '', 0, '', 0, 2710002, 'bonus_02', 'card_1011', 'card_1013', 'card_1015'),
    (3, 2700003, 'ZAKUR', 1021, 1022, 1026, 'INT', 10, '', 0, '', 0, 2710003, 'bonus_03', 'card_1021', 'card_1022', 'card_1026'),
    (4, 2700004, 'ZAETC', 1031, 1032, 1036, 'INT', 5, 'HP', 5, '', 0, 2710004, 'bonus_04', 'card_1031', 'card_1032', 'card_1036'),
    (5, 2700005, '', 1003, 1012, 1023, 'HP', 5, 'STR', 5, 'INT', 5, 2710005, 'bonus_05', 'card_1003', 'card_1012', 'card_1023');
