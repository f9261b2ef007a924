-- Texts of the attendance popup and the event banners.
INSERT INTO tbq8_text (txt_sq, txt_eng) VALUES
    (10, 'Gold'),
    (75, 'Close'),
    (121, 'Honour'),
    (2058, 'To the shop'),
    (2059, 'To recruiting'),
    (2606, 'Day %d of your service: today you receive %s.'),
    (2607, 'Loyalty reward: %d received so far.'),
    (2687, 'Keep reporting for duty\nto earn loyalty rewards.'),
    (3750, 'Do not show again today');
