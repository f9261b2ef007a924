-- Treasures. trea_kind: IAWEA raises STR, IABOK raises INT, IAHOS lowers the
-- attack interval, IAAK1..IAAK6 awaken a general whose rarity is the grade.
-- Three material pairs (item number, amount; 0 = none) and the silver cost.
-- Texts: 2600000 + trea_sq (name), 2610000 + trea_sq (description).
CREATE TABLE tbq8_treasure (
    trea_sq INTEGER PRIMARY KEY,
    trea_nm_sq INTEGER NOT NULL,
    trea_img TEXT NOT NULL,
    trea_grade INTEGER NOT NULL,           -- 1..7
    trea_kind TEXT NOT NULL,
    trea_gain REAL NOT NULL,
    trea_limit REAL NOT NULL,
    trea_expl_sq INTEGER NOT NULL,
    mat1_sq INTEGER NOT NULL,
    mat1_cnt INTEGER NOT NULL,
    mat2_sq INTEGER NOT NULL,
    mat2_cnt INTEGER NOT NULL,
    mat3_sq INTEGER NOT NULL,
    mat3_cnt INTEGER NOT NULL,
    trea_price INTEGER NOT NULL
);
INSERT INTO tbq8_treasure (trea_sq, trea_nm_sq, trea_img, trea_grade, trea_kind, trea_gain, trea_limit, trea_expl_sq, mat1_sq, mat1_cnt, mat2_sq, mat2_cnt, mat3_sq, mat3_cnt, trea_price) VALUES
    (1, 2600001, 'trea_001', 3, 'IAWEA', 15.0, 800.0, 2610001, 1000001, 3, 1000002, 2, 0, 0, 500),
    (2, 2600002, 'trea_002', 3, 'IABOK', 15.0, 800.0, 2610002, 1000003, 3, 1000005, 1, 0, 0, 500),
    (3, 2600003, 'trea_003', 3, 'IAHOS', 0.05, 1.5, 2610003, 1000004, 2, 1000002, 2, 0, 0, 600),
    (4, 2600004, 'trea_004', 5, 'IAWEA', 30.0, 1600.0, 2610004, 1000006, 2, 1000001, 5, 1000005, 2, 2000),
    (5, 2600005, 'trea_005', 5, 'IABOK', 30.0, 1600.0, 2610005, 1000006, 2, 1000003, 5, 1000005, 2, 2000),
    (6, 2600006, 'trea_006', 1, 'IAAK1', 1.0, 3.0, 2610006, 1000005, 1, 0, 0, 0, 0, 1000),
    (7, 2600007, 'trea_007', 2, 'IAAK2', 1.0, 3.0, 2610007, 1000005, 2, 0, 0, 0, 0, 2000),
    (8, 2600008, 'trea_008', 3, 'IAAK3', 1.0, 3.0, 2610008, 1000005, 3, 0, 0, 0, 0, 3000),
    (9, 2600009, 'trea_009', 4, 'IAAK4', 1.0, 3.0, 2610009, 1000005, 4, 0, 0, 0, 0, 4000),
    (10, 2600010, 'trea_010', 5, 'IAAK5', 1.0, 3.0, 2610010, 1000005, 5, 0, 0, 0, 0, 5000),
    (11, 2600011, 'trea_011', 6, 'IAAK6', 1.0, 3.0, 2610011, 1000005, 6, 0, 0, 0, 0, 6000),
    (25, 2600025, 'trea_025', 2, 'IAAK2', 1.0, 3.0, 2610025, 1000005, 2, 0, 0, 0, 0, 2000);
