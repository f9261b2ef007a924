-- Texts of the ETC menu: the captions of its buttons and its boxes.
-- The web addresses are texts 223 (fan page) and 224 (FAQ) of the start-up texts.
INSERT INTO tbq8_text (txt_sq, txt_eng) VALUES
    (209, 'Messages'),
    (2506, 'Gift Box'),
    (2507, 'Notices'),
    (2516, 'FAQ'),
    (2673, 'Recruit'),
    (2675, 'Serial Code'),
    (2678, 'Credits'),
    (2679, 'Fan Page'),
    (2681, 'Country Info'),
    (2683, 'Friends'),
    (2686, 'Options'),
    (2705, 'Open the questions and answers page\nin your browser?'),
    (3576, 'There are no gifts in your gift box.'),
    (3577, 'There are no friend requests.');
