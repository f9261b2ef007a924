-- Names and descriptions of the team bonuses (tbq8_team_bonus.sql).
-- English only: zz_untranslated.sql copies it into the other columns.
INSERT INTO tbq8_text (txt_sq, txt_eng) VALUES
    (2700001, 'Northern Vanguard'),
    (2710001, 'HP +5%, STR +5% for the whole deck.'),
    (2700002, 'Riverland Oath'),
    (2710002, 'STR +10% for the whole deck.'),
    (2700003, 'Coastal Watch'),
    (2710003, 'INT +10% for the whole deck.'),
    (2700004, 'Wandering Sages'),
    (2710004, 'INT +5%, HP +5% for the whole deck.'),
    (2700005, 'Old Rivals'),
    (2710005, 'HP, STR and INT +5% for the whole deck.');
