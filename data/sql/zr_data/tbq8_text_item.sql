-- Names of the items (tbq8_item.sql).
-- English only: zz_untranslated.sql copies it into the other columns.
INSERT INTO tbq8_text (txt_sq, txt_eng) VALUES
    (2500001, 'Iron Ore'),
    (2500002, 'Oak Timber'),
    (2500003, 'Raw Silk'),
    (2500004, 'Horn Glue'),
    (2500005, 'Jade Shard'),
    (2500006, 'Star Iron'),
    (2500011, 'Tigerfang Blade Piece A'),
    (2500012, 'Tigerfang Blade Piece B'),
    (2500013, 'Tigerfang Blade Piece C'),
    (2500014, 'Tigerfang Blade Piece D'),
    (2500015, 'Tigerfang Blade Piece E'),
    (2500016, 'Tigerfang Blade Piece F'),
    (2500021, 'Sage''s Codex Piece A'),
    (2500022, 'Sage''s Codex Piece B'),
    (2500023, 'Sage''s Codex Piece C'),
    (2500024, 'Sage''s Codex Piece D'),
    (2500025, 'Sage''s Codex Piece E'),
    (2500026, 'Sage''s Codex Piece F'),
    (2500031, 'Recruit Seal');
