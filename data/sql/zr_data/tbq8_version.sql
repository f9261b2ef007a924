-- Version of the game data. Raise ver_major whenever the rows change: an
-- installed copy with a lower ver_major is replaced at the next start.
CREATE TABLE tbq8_version (
    ver_sq INTEGER PRIMARY KEY,
    ver_major INTEGER NOT NULL,
    ver_minor INTEGER NOT NULL DEFAULT 0
);
INSERT INTO tbq8_version (ver_sq, ver_major, ver_minor) VALUES (1, 1, 0);
