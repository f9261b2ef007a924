-- The local day each notice was last opened (date() text, local time).
CREATE TABLE tbq8_notice_history (
    notice_sq INTEGER NOT NULL,
    lastaccess TEXT NOT NULL
);
