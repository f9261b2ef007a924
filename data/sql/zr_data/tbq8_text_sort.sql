-- Texts of the sort popup: its title and the options of the general,
-- treasure-making and inventory lists (rarity, 7212 and 7213, lives in
-- tbq8_text.sql).
INSERT INTO tbq8_text (txt_sq, txt_eng) VALUES
    (1120, 'Sort'),
    (7025, 'Newest'),
    (7027, 'Kingdom'),
    (7028, 'Cost: high'),
    (7032, 'Owned'),
    (7214, 'Cost: low'),
    (7215, 'STR'),
    (7217, 'INT'),
    (7219, 'HP'),
    (7221, 'Weapons'),
    (7222, 'Books'),
    (7223, 'Horses'),
    (7224, 'Awakening'),
    (7225, 'Most owned');
