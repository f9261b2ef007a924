-- Texts of the battle start: the server refuses a start with a negative
-- result whose absolute value is the text shown.
INSERT INTO tbq8_text (txt_sq, txt_eng) VALUES
    (3011, 'This section is not open yet.'),
    (3012, 'You do not have enough AP.'),
    (3013, 'Your army is full. Dismiss some generals first.'),
    (3014, 'This boss battle is over.'),
    (3015, 'You do not have enough seals.');
