-- Texts of the Facebook account link: the refusal (its cause follows the
-- text) and the restart after a linked account.
INSERT INTO tbq8_text (txt_sq, txt_eng) VALUES
    (989, 'This Facebook account could not be linked to your game account.\nPlease try again later.\n'),
    (3827, 'Your game account is now linked to Facebook.\nThe game will close: start it again to play\nwith the linked account.');
