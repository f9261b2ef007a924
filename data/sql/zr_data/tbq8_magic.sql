-- Magic. The module looks rows up by the first column, magic_no (what cards
-- and boss patterns name); the battle knows a magic by the second,
-- magic_battle_no, here magic_no + 1000 so that the two cannot be confused. Every magic code and every target code of the battle appears at
-- least once. Formulas use INT, ATK, SPD, ENEMY_INT and ENEMY_ATK; an empty
-- requirement means any card may cast it. Texts: 2200000 + magic_no (name),
-- 2300000 + magic_no (description), in tbq8_text_magic.sql.
CREATE TABLE tbq8_magic (
    magic_no INTEGER PRIMARY KEY,
    magic_battle_no INTEGER NOT NULL UNIQUE,
    magic_nm_sq INTEGER NOT NULL,
    magic_expl_sq INTEGER NOT NULL,
    magic_moral INTEGER NOT NULL,          -- morale cost (morale runs 0..12)
    magic_img TEXT NOT NULL,
    magic_target TEXT NOT NULL,            -- DBPLA DBASE DBAST DBAAL DBESE DBEST DBEAL DBEAO
    magic_class TEXT NOT NULL,             -- required class code, '' = any
    magic_affil TEXT NOT NULL,             -- required affiliation code, '' = any
    magic_code TEXT NOT NULL,              -- DEWAT ... DTHEL
    magic_time TEXT NOT NULL,              -- duration formula
    magic_hp TEXT NOT NULL,
    magic_atk TEXT NOT NULL,
    magic_int TEXT NOT NULL,
    magic_spd TEXT NOT NULL,
    magic_dmg TEXT NOT NULL,
    magic_sound TEXT NOT NULL
);
INSERT INTO tbq8_magic (magic_no, magic_battle_no, magic_nm_sq, magic_expl_sq, magic_moral, magic_img, magic_target, magic_class, magic_affil, magic_code, magic_time, magic_hp, magic_atk, magic_int, magic_spd, magic_dmg, magic_sound) VALUES
    (101, 1101, 2200101, 2300101, 3, 'mg_dewat', 'DBESE', '', '', 'DEWAT', '0', '', '', '', '', 'INT*1.6-ENEMY_INT*0.4', 'se_magic06'),
    (102, 1102, 2200102, 2300102, 4, 'mg_defir', 'DBEST', '', '', 'DEFIR', '0', '', '', '', '', 'INT*1.6-ENEMY_INT*0.4', 'se_magic07'),
    (103, 1103, 2200103, 2300103, 6, 'mg_dethu', 'DBEAL', '', '', 'DETHU', '0', '', '', '', '', 'INT*1.6-ENEMY_INT*0.4', 'se_magic08'),
    (104, 1104, 2200104, 2300104, 3, 'mg_depsn', 'DBESE', '', '', 'DEPSN', '6+INT*0.004', '', '', '', '', 'INT*0.3', 'se_magic01'),
    (105, 1105, 2200105, 2300105, 6, 'mg_destn', 'DBEAO', '', '', 'DESTN', '0', '', '', '', '', 'INT*1.6-ENEMY_INT*0.4', 'se_magic02'),
    (106, 1106, 2200106, 2300106, 4, 'mg_deswd', 'DBESE', '', '', 'DESWD', '0', '', '', '', '', 'ATK*1.4-ENEMY_ATK*0.3', 'se_magic03'),
    (107, 1107, 2200107, 2300107, 5, 'mg_dessc', 'DBEST', '', '', 'DESSC', '0', '', '', '', '', 'ATK*1.4-ENEMY_ATK*0.3', 'se_magic04'),
    (108, 1108, 2200108, 2300108, 6, 'mg_dessh', 'DBEST', '', '', 'DESSH', '0', '', '', '', '', 'ATK*1.4-ENEMY_ATK*0.3', 'se_magic05'),
    (109, 1109, 2200109, 2300109, 6, 'mg_deroa', 'DBEAO', 'ZBARC', '', 'DEROA', '0', '', '', '', '', 'ATK*1.4-ENEMY_ATK*0.3', 'se_magic06'),
    (110, 1110, 2200110, 2300110, 8, 'mg_deins', 'DBEAO', '', 'ZAWEI', 'DEINS', '0', '', '', '', '', 'ATK*1.4-ENEMY_ATK*0.3', 'se_magic07'),
    (111, 1111, 2200111, 2300111, 7, 'mg_decud', 'DBEAO', '', '', 'DECUD', '0', '', '', '', '', 'ATK*1.4-ENEMY_ATK*0.3', 'se_magic08'),
    (112, 1112, 2200112, 2300112, 3, 'mg_dehel', 'DBASE', '', '', 'DEHEL', '0', 'INT*1.5+10', '', '', '', '', 'se_magic01'),
    (113, 1113, 2200113, 2300113, 3, 'mg_dedsp', 'DBESE', '', '', 'DEDSP', '0', '', '', '', '', '', 'se_magic02'),
    (114, 1114, 2200114, 2300114, 3, 'mg_debuf', 'DBPLA', '', '', 'DEBUF', '10+INT*0.01', '', 'ATK*0.2', '', '', '', 'se_magic03'),
    (115, 1115, 2200115, 2300115, 5, 'mg_dedbf', 'DBEAL', '', '', 'DEDBF', '8+INT*0.01', '', 'ATK*0.15', '', '', '', 'se_magic04'),
    (116, 1116, 2200116, 2300116, 4, 'mg_cszmb', 'DBESE', '', '', 'CSZMB', '3+INT*0.003', '', '', '', '', '', 'se_magic05'),
    (117, 1117, 2200117, 2300117, 3, 'mg_ccprl', 'DBESE', '', '', 'CCPRL', '3+INT*0.003', '', '', '', '', '', 'se_magic06'),
    (118, 1118, 2200118, 2300118, 4, 'mg_ccslc', 'DBEST', '', '', 'CCSLC', '3+INT*0.003', '', '', '', '', '', 'se_magic07'),
    (119, 1119, 2200119, 2300119, 4, 'mg_ccstu', 'DBESE', '', '', 'CCSTU', '3+INT*0.003', '', '', '', '', '', 'se_magic08'),
    (120, 1120, 2200120, 2300120, 5, 'mg_ccbld', 'DBEAL', '', '', 'CCBLD', '3+INT*0.003', '', '', '', '', '', 'se_magic01'),
    (121, 1121, 2200121, 2300121, 4, 'mg_ccslp', 'DBEST', '', '', 'CCSLP', '3+INT*0.003', '', '', '', '', '', 'se_magic02'),
    (122, 1122, 2200122, 2300122, 3, 'mg_ccwpb', 'DBESE', '', '', 'CCWPB', '3+INT*0.003', '', '', '', '', '', 'se_magic03'),
    (123, 1123, 2200123, 2300123, 5, 'mg_cccnf', 'DBEST', '', '', 'CCCNF', '3+INT*0.003', '', '', '', '', '', 'se_magic04'),
    (124, 1124, 2200124, 2300124, 6, 'mg_ccfer', 'DBEAL', '', '', 'CCFER', '3+INT*0.003', '', '', '', '', '', 'se_magic05'),
    (125, 1125, 2200125, 2300125, 4, 'mg_ccknb', 'DBESE', 'ZBRID', '', 'CCKNB', '3+INT*0.003', '', '', '', '', '', 'se_magic06'),
    (126, 1126, 2200126, 2300126, 3, 'mg_dtfir', 'DBESE', '', '', 'DTFIR', '6', '', '', '', '', 'INT*0.3', 'se_magic07'),
    (127, 1127, 2200127, 2300127, 4, 'mg_dtwat', 'DBEST', '', '', 'DTWAT', '6', '', '', '', '', 'INT*0.3', 'se_magic08'),
    (128, 1128, 2200128, 2300128, 3, 'mg_dtstn', 'DBESE', '', '', 'DTSTN', '6', '', '', '', '', 'INT*0.3', 'se_magic01'),
    (129, 1129, 2200129, 2300129, 6, 'mg_dtthu', 'DBEAL', '', '', 'DTTHU', '6', '', '', '', '', 'INT*0.3', 'se_magic02'),
    (130, 1130, 2200130, 2300130, 3, 'mg_dtpsn', 'DBESE', '', '', 'DTPSN', '6', '', '', '', '', 'INT*0.3', 'se_magic03'),
    (131, 1131, 2200131, 2300131, 3, 'mg_dtrid', 'DBESE', '', '', 'DTRID', '6', '', '', '', '', 'ATK*0.25', 'se_magic04'),
    (132, 1132, 2200132, 2300132, 4, 'mg_dtarc', 'DBEST', '', '', 'DTARC', '6', '', '', '', '', 'ATK*0.25', 'se_magic05'),
    (133, 1133, 2200133, 2300133, 3, 'mg_dtlan', 'DBESE', 'ZBLAN', '', 'DTLAN', '6', '', '', '', '', 'ATK*0.25', 'se_magic06'),
    (134, 1134, 2200134, 2300134, 6, 'mg_dtphs', 'DBEAL', '', '', 'DTPHS', '6', '', '', '', '', 'ATK*0.25', 'se_magic07'),
    (135, 1135, 2200135, 2300135, 6, 'mg_dthel', 'DBAAL', '', '', 'DTHEL', '8', 'INT*0.2+5', '', '', '', '', 'se_magic08'),
    (136, 1136, 2200136, 2300136, 5, 'mg_debuf', 'DBAAL', '', '', 'DEBUF', '10+INT*0.01', '', '', 'INT*0.2', '', '', 'se_magic01'),
    (137, 1137, 2200137, 2300137, 4, 'mg_debuf', 'DBAST', '', '', 'DEBUF', '10+INT*0.01', '', '', '', 'SPD*0.1', '', 'se_magic02'),
    (138, 1138, 2200138, 2300138, 7, 'mg_dehel', 'DBAAL', '', '', 'DEHEL', '0', 'INT*1.5+10', '', '', '', '', 'se_magic03');
