-- Texts of the notice screen, the top notification and the system-message
-- screen. The delete-all box also uses 3554, 3504 and 3505.
INSERT INTO tbq8_text (txt_sq, txt_eng) VALUES
    (206, 'Notice'),
    (210, 'Messages: %d'),
    (2671, 'Delete All'),
    (3762, 'Delete every message?\nDeleted messages cannot be brought back.');
