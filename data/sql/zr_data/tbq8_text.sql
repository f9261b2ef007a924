-- Display texts by id, one column per language. The module strips double
-- quotes and blanks from both ends; a backslash followed by n marks a line
-- break. Rows written in English only get the English copied into the other
-- columns by zz_untranslated.sql. Texts of the game tables live in
-- tbq8_text_<table>.sql.
CREATE TABLE tbq8_text (
    txt_sq INTEGER PRIMARY KEY,
    txt_jpn TEXT,
    txt_kor TEXT,
    txt_eng TEXT
);

-- Shown for any id without a text, and as the title of connection errors.
INSERT INTO tbq8_text (txt_sq, txt_jpn, txt_kor, txt_eng) VALUES
    (3557, '通信エラー', '통신 오류', 'Network Error');

-- Messages of the social network's error codes.
INSERT INTO tbq8_text (txt_sq, txt_eng) VALUES
    (3777, 'The social network request succeeded.'),
    (7000200, 'The social network refused the request.\nPlease log in again.'),
    (7000300, 'The request to the social network was not valid.'),
    (7000400, 'The social network cannot be reached.\nPlease check your connection.'),
    (7000500, 'The social network is not answering.\nPlease try again later.'),
    (7000600, 'An unknown social network error occurred.'),
    (7000700, 'This account is restricted on the social network.'),
    (7000800, 'The social network could not understand the request.'),
    (7000900, 'The social network reported a server error.'),
    (7001000, 'The social network session has expired.\nPlease log in again.'),
    (7001100, 'Too many requests.\nPlease wait a moment and try again.'),
    (7001200, 'Messages to this friend are not allowed.'),
    (7001300, 'This friend cannot receive invitations.'),
    (7001400, 'Today''s invitation limit has been reached.'),
    (7001500, 'This month''s invitation limit has been reached.'),
    (7001600, 'This friend has already been invited.'),
    (7001700, 'The invitation could not be sent.'),
    (7001800, 'The friend list could not be loaded.'),
    (7001900, 'The social network app is not installed.'),
    (7002000, 'The social network login was cancelled.');

-- Sort orders of the treasure and material lists.
INSERT INTO tbq8_text (txt_sq, txt_eng) VALUES
    (7212, 'Rarity: high to low'),
    (7213, 'Rarity: low to high');
