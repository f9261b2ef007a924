-- Version of the patch database. Raise ver_major when the schema changes.
CREATE TABLE tbq8_version (
    ver_sq INTEGER PRIMARY KEY,
    ver_major INTEGER NOT NULL,
    ver_minor INTEGER NOT NULL DEFAULT 0
);
INSERT INTO tbq8_version (ver_sq, ver_major, ver_minor) VALUES (1, 1, 0);
