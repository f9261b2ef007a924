-- Texts of the arena battle: the party confirmation, the loading screen,
-- the result screen and the arena endpoints' refusals (a negative result
-- whose absolute value is the text shown).
INSERT INTO tbq8_text (txt_sq, txt_eng) VALUES
    (72, 'Back'),
    (774, 'Deck 1'),
    (775, 'Deck 2'),
    (776, 'Deck 3'),
    (1082, 'LV.'),
    (1583, 'Fight'),
    (1591, 'Wins'),
    (1592, 'Losses'),
    (1595, 'Close'),
    (1623, 'Lv.%d'),
    (1644, 'Damage dealt'),
    (1645, 'Damage taken'),
    (1646, 'Healing'),
    (1647, 'Arena score'),
    (1648, 'Arena wins'),
    (7101, 'This opponent cannot be fought now.'),
    (7102, 'You do not have enough battle points.'),
    (7103, 'This battle result cannot be accepted.');
