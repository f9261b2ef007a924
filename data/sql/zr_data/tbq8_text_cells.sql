-- Texts of the list rows: the gift row's receive button, the friend rows'
-- accept and request buttons, the recipe row's make button (and its caption
-- while the treasure cannot be made yet), and the general row's deck band.
INSERT INTO tbq8_text (txt_sq, txt_eng) VALUES
    (690, 'PARTY'),
    (815, 'Make'),
    (864, 'Not Ready'),
    (923, 'Accept'),
    (936, 'Add Friend'),
    (2534, 'Receive');
