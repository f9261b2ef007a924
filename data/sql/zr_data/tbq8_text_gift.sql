-- Texts of the gift box: its count and receive-all caption, the names of
-- what a claim delivers, the delivery box and the general-limit box.
INSERT INTO tbq8_text (txt_sq, txt_eng) VALUES
    (2532, 'Gifts: %d'),
    (2533, 'Receive All'),
    (3608, 'Raise the commander building to hold more generals.'),
    (3609, 'Upgrade'),
    (3670, 'Received %s x %d and more.'),
    (3691, 'Your general list is full.\nMake room before receiving this general.'),
    (3769, 'Received %s x %d.'),
    (4511, 'Small AP Potion'),
    (4512, 'AP Potion'),
    (4513, 'Large AP Potion'),
    (4514, 'Small BP Potion'),
    (4515, 'BP Potion'),
    (4516, 'Large BP Potion');
