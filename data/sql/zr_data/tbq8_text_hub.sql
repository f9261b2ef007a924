-- Texts of the office hub and its bars.
INSERT INTO tbq8_text (txt_sq, txt_eng) VALUES
    (0, 'News from the front will be posted here.');

-- The exit dialog of the back key uses the title's texts 226, 991, 3504 and 3505.
