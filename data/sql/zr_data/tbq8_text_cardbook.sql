-- Texts of the card book: the collected caption and the grade buttons.
INSERT INTO tbq8_text (txt_sq, txt_eng) VALUES
    (439, 'Collected'),
    (440, 'Grade %d');
