-- Texts of the shop and the scout screen: the shop's boxes and pending line,
-- the scout's confirmations and shortfalls, the rank ticker, the recruit
-- gauge's reward and help, and the refusals of the stand-in server's shop.
-- English only: zz_untranslated.sql copies it into the other columns.
-- The scout's shortfall and ticket texts 3631, 3657, 3659, 3660 and 3803 are
-- the general detail view's (tbq8_text_generals.sql).
INSERT INTO tbq8_text (txt_sq, txt_eng) VALUES
    (2003, 'Buy Gold'),
    (2054, '%s scouted'),
    (2055, '%s!'),
    (3559, 'Close'),
    (3658, 'You need %d more scout tickets.\n(you hold %d)'),
    (3791, 'Buy %d AP potions?'),
    (3792, 'Buy %d BP potions?'),
    (3793, '%d AP potions were added to your items.'),
    (3794, '%d BP potions were added to your items.'),
    (3798, 'Buy %d silver?'),
    (3799, 'The silver was added to your purse.'),
    (3800, 'Scout five generals for %d gold?'),
    (3801, 'Scout eleven generals for %d gold?'),
    (3802, 'Scout a general for %d gold?'),
    (3804, 'Buy %d seals?'),
    (3805, '%d seals were added.'),
    (3871, 'Your last purchase is still being completed. Please wait until it is done.'),
    (3872, 'A purchase is being completed...'),
    (3873, 'You do not have enough to pay for this.'),
    (3874, 'This offer is not available.'),
    (3875, 'The store cannot be reached.'),
    (4614, 'Recruit level %d reached!'),
    (7226, 'Every scout with gold or tickets fills the recruit gauge.\nEach new recruit level brings a reward.'),
    (7227, 'Levels 1-2: 30 points each\nLevels 3-4: 40 points each\nLevels 5-6: 50 points each\nLevels 7-8: 60 points each\nLevels 9-10: 70 points each\nLevel 11: up to 999 points, then level 1 again');
