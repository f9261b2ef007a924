-- Texts of the arena lobby, its missions, the opponent list with its
-- battle-point bar, the two rankings and their rewards.
INSERT INTO tbq8_text (txt_sq, txt_eng) VALUES
    (1561, 'Next BP in'),
    (1565, 'Choose an opponent'),
    (1587, 'Challenge'),
    (1590, 'Battles'),
    (1618, 'My rank'),
    (1620, 'World'),
    (1621, 'Friends'),
    (1622, 'Rewards'),
    (1625, 'Top ranks'),
    (1637, 'place'),
    (1638, '%d-%d'),
    (1639, '% or better'),
    (1650, 'Season break'),
    (4501, '%d Gold'),
    (4502, '%d Silver'),
    (4503, '%d Scout Tickets'),
    (4504, '%d Union Points'),
    (4505, '%d Seal'),
    (4521, 'Scout ticket'),
    (4522, 'Premium scout ticket'),
    (7229, 'Win arena battles to raise your mission level. Each level brings its reward.');
