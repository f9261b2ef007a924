-- Arena AI levels. good, bad and evasion are chances as fractions (the
-- record holds whole percent); the four HP fractions steer retreat and advance.
CREATE TABLE tbq8_ai_level (
    ai_level_sq INTEGER PRIMARY KEY,
    good_rate REAL NOT NULL,
    bad_rate REAL NOT NULL,
    evasion_rate REAL NOT NULL,
    atk_back REAL NOT NULL,
    def_back REAL NOT NULL,
    atk_forward REAL NOT NULL,
    def_forward REAL NOT NULL,
    ai_level INTEGER NOT NULL
);
INSERT INTO tbq8_ai_level (ai_level_sq, good_rate, bad_rate, evasion_rate, atk_back, def_back, atk_forward, def_forward, ai_level) VALUES
    (1, 0.35, 0.29, 0.1, 0.3, 0.5, 0.7, 0.9, 10),
    (2, 0.6, 0.15, 0.2, 0.25, 0.45, 0.65, 0.85, 20),
    (3, 0.85, 0.05, 0.35, 0.2, 0.4, 0.6, 0.8, 30);
