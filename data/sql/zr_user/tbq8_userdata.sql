-- The settings row (user_sq 1). Shipped empty: the module inserts the row
-- with its defaults on first use. user_tutor comes before the voice columns.
CREATE TABLE tbq8_userdata (
    user_sq INTEGER PRIMARY KEY,
    user_nick TEXT NOT NULL DEFAULT '',
    user_udid TEXT NOT NULL DEFAULT '',
    user_affil INTEGER NOT NULL DEFAULT 0,
    user_bgm INTEGER NOT NULL DEFAULT 1,
    user_effect INTEGER NOT NULL DEFAULT 1,
    user_push INTEGER NOT NULL DEFAULT 1,
    user_quality INTEGER NOT NULL DEFAULT 1,
    user_tutor INTEGER NOT NULL DEFAULT 0,
    user_voicelang INTEGER NOT NULL DEFAULT 1,
    user_voiceonoff INTEGER NOT NULL DEFAULT 1
);
