-- Arena AI speeds: seconds before a row change, before a cast, before a
-- new target is marked.
CREATE TABLE tbq8_ai_speed (
    ai_speed_sq INTEGER PRIMARY KEY,
    field_delay REAL NOT NULL,
    magic_delay REAL NOT NULL,
    target_delay REAL NOT NULL,
    ai_speed INTEGER NOT NULL
);
INSERT INTO tbq8_ai_speed (ai_speed_sq, field_delay, magic_delay, target_delay, ai_speed) VALUES
    (1, 3.0, 2.5, 2.0, 10),
    (2, 2.0, 1.5, 1.2, 20),
    (3, 1.2, 0.8, 0.6, 30);
