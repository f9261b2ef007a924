-- Skills: a code that moves one of a card's battle ratios by skl_value.
-- CADUP attack +v, CADDN defence +v, CASUP speed -v, CAMDN magic damage -v,
-- CACTN revival time -v. Note the column order: the icon is column 3, but
-- the record reads it second. Texts: 2400000 + skl_sq (name), 2410000 +
-- skl_sq (description).
CREATE TABLE tbq8_skill (
    skl_sq INTEGER PRIMARY KEY,
    skl_nm_sq INTEGER NOT NULL,
    skl_expl_sq INTEGER NOT NULL,
    skl_icon INTEGER NOT NULL,
    skl_code TEXT NOT NULL,
    skl_value REAL NOT NULL,
    skl_grade INTEGER NOT NULL,
    skl_sort INTEGER NOT NULL
);
INSERT INTO tbq8_skill (skl_sq, skl_nm_sq, skl_expl_sq, skl_icon, skl_code, skl_value, skl_grade, skl_sort) VALUES
    (1, 2400001, 2410001, 21, 'CADUP', 0.1, 1, 10),
    (2, 2400002, 2410002, 22, 'CADUP', 0.2, 2, 20),
    (3, 2400003, 2410003, 23, 'CADDN', 0.1, 1, 30),
    (4, 2400004, 2410004, 24, 'CADDN', 0.2, 2, 40),
    (5, 2400005, 2410005, 25, 'CASUP', 0.05, 1, 50),
    (6, 2400006, 2410006, 26, 'CASUP', 0.1, 2, 60),
    (7, 2400007, 2410007, 27, 'CAMDN', 0.3, 1, 70),
    (8, 2400008, 2410008, 28, 'CAMDN', 0.6, 3, 80),
    (9, 2400009, 2410009, 29, 'CACTN', 0.2, 1, 90),
    (10, 2400010, 2410010, 30, 'CACTN', 0.4, 3, 100);
