-- Items: materials (HAMAT), treasure pieces (HAPIC, itm_trea_sq is the
-- treasure they make, the first letter of trea_piece their place A..F) and
-- seals (HASEA). Name texts: 2500000 + (itm_sq - 1000000).
CREATE TABLE tbq8_item (
    itm_sq INTEGER PRIMARY KEY,
    itm_type TEXT NOT NULL,
    itm_nm_sq INTEGER NOT NULL,
    itm_rarity INTEGER NOT NULL,
    itm_loss_rate INTEGER NOT NULL,
    itm_trea_sq INTEGER NOT NULL,
    trea_piece TEXT NOT NULL,
    buy_price INTEGER NOT NULL,
    sell_price INTEGER NOT NULL,
    bg_img TEXT NOT NULL
);
INSERT INTO tbq8_item (itm_sq, itm_type, itm_nm_sq, itm_rarity, itm_loss_rate, itm_trea_sq, trea_piece, buy_price, sell_price, bg_img) VALUES
    (1000001, 'HAMAT', 2500001, 1, 30, 0, '', 20, 5, 'item_1000001'),
    (1000002, 'HAMAT', 2500002, 1, 30, 0, '', 20, 5, 'item_1000002'),
    (1000003, 'HAMAT', 2500003, 2, 20, 0, '', 60, 15, 'item_1000003'),
    (1000004, 'HAMAT', 2500004, 2, 20, 0, '', 60, 15, 'item_1000004'),
    (1000005, 'HAMAT', 2500005, 3, 10, 0, '', 200, 50, 'item_1000005'),
    (1000006, 'HAMAT', 2500006, 4, 5, 0, '', 600, 150, 'item_1000006'),
    (1000011, 'HAPIC', 2500011, 3, 0, 1, 'A01', 0, 30, 'item_1000011'),
    (1000012, 'HAPIC', 2500012, 3, 0, 1, 'B01', 0, 30, 'item_1000012'),
    (1000013, 'HAPIC', 2500013, 3, 0, 1, 'C01', 0, 30, 'item_1000013'),
    (1000014, 'HAPIC', 2500014, 3, 0, 1, 'D01', 0, 30, 'item_1000014'),
    (1000015, 'HAPIC', 2500015, 3, 0, 1, 'E01', 0, 30, 'item_1000015'),
    (1000016, 'HAPIC', 2500016, 3, 0, 1, 'F01', 0, 30, 'item_1000016'),
    (1000021, 'HAPIC', 2500021, 3, 0, 2, 'A02', 0, 30, 'item_1000021'),
    (1000022, 'HAPIC', 2500022, 3, 0, 2, 'B02', 0, 30, 'item_1000022'),
    (1000023, 'HAPIC', 2500023, 3, 0, 2, 'C02', 0, 30, 'item_1000023'),
    (1000024, 'HAPIC', 2500024, 3, 0, 2, 'D02', 0, 30, 'item_1000024'),
    (1000025, 'HAPIC', 2500025, 3, 0, 2, 'E02', 0, 30, 'item_1000025'),
    (1000026, 'HAPIC', 2500026, 3, 0, 2, 'F02', 0, 30, 'item_1000026'),
    (1000031, 'HASEA', 2500031, 3, 0, 0, '', 300, 0, 'item_1000031');
