-- Texts of the message boxes, the standard error boxes and the
-- blocked-account notice.
INSERT INTO tbq8_text (txt_sq, txt_eng) VALUES
    (1, 'OK'),
    (11, 'Silver'),
    (205, 'OK'),
    (687, 'Retry'),
    (700, 'Yes'),
    (701, 'No'),
    (1056, 'Cancel'),
    (3503, 'OK'),
    (3554, 'Notice'),
    (3556, 'Confirm'),
    (3558, 'Cancel'),
    (3581, 'You will receive'),
    (3582, 'Dismissed generals cannot be brought back.'),
    (3665, 'The server could not be reached. Please try again.'),
    (3766, 'Dismiss these generals?'),
    (3767, '%d Silver'),
    (3796, 'Another request is still under way. Please wait a moment.'),
    (7006, 'OK'),
    (7047, 'This account has been suspended.\nIt can no longer be used to play.'),
    (7048, 'Please contact customer support.');

