-- Texts of the options screen: its switch rows and the Facebook link of a guest account.
INSERT INTO tbq8_text (txt_sq, txt_eng) VALUES
    (970, 'Link to Facebook'),
    (2510, 'Music'),
    (2512, 'Push Notices'),
    (2536, 'Sound Effects'),
    (2688, 'Voices'),
    (3728, 'Link this guest account to Facebook?\nThe game then starts again with the linked account.'),
    (3729, 'Link');
