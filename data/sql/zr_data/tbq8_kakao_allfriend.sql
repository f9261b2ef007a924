-- Cache of every social-network friend the phone reported (kind 0).
-- Rewritten at run time; shipped empty. frd_block is 1 for a blocked friend.
CREATE TABLE tbq8_kakao_allfriend (
    frd_sq INTEGER PRIMARY KEY,
    frd_playerkey TEXT NOT NULL,
    frd_block INTEGER NOT NULL DEFAULT 0,
    frd_nick TEXT NOT NULL DEFAULT '',
    frd_friendnick TEXT NOT NULL DEFAULT '',
    frd_img TEXT NOT NULL DEFAULT '',
    frd_saveimg TEXT NOT NULL DEFAULT '',
    frd_date INTEGER NOT NULL DEFAULT 0
);
