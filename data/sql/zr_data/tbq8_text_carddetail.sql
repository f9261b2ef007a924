-- Texts of the card detail sheet: the stat captions, the magic caption and
-- its morale cost, and the OK button.
INSERT INTO tbq8_text (txt_sq, txt_eng) VALUES
    (55, 'x'),
    (96, 'HP'),
    (97, 'STR'),
    (98, 'INT'),
    (318, 'Magic'),
    (618, 'SPD'),
    (1074, 'OK');
