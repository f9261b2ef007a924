-- Texts of the battle's magic list and target pickers.
INSERT INTO tbq8_text (txt_sq, txt_eng) VALUES
    (71, 'Rear row'),
    (1059, 'Close'),
    (1085, 'Choose a target'),
    (1086, 'Magic'),
    (1112, 'No target'),
    (1113, 'Down'),
    (1114, 'Cast'),
    (1119, 'Morale low');
