-- Texts of the office hub and its bars.
INSERT INTO tbq8_text (txt_sq, txt_eng) VALUES
    (0, 'News from the front will be posted here.');

-- The exit dialog of the back key; the title screen asks with the same
-- texts, so a copy there is kept rather than doubled.
INSERT OR IGNORE INTO tbq8_text (txt_sq, txt_eng) VALUES
    (226, 'Quit'),
    (991, 'Leave the battlefield for now?\nYour progress is saved.'),
    (3504, 'Yes'),
    (3505, 'No');
