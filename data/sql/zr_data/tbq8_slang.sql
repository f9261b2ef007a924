-- Words a nickname may not be (exact, case-sensitive match).
CREATE TABLE tbq8_slang (
    txt_slang TEXT NOT NULL
);
INSERT INTO tbq8_slang (txt_slang) VALUES
    ('idiot'),
    ('moron'),
    ('scum'),
    ('admin'),
    ('gamemaster');
