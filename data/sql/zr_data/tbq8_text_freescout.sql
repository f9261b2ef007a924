-- Texts of the free recruit: the general-limit box.
INSERT INTO tbq8_text (txt_sq, txt_eng) VALUES
    (3607, 'Your barracks are full.');
