-- Lines of the talk scripts (tbq8_talk.sql).
-- English only: zz_untranslated.sql copies it into the other columns.
INSERT INTO tbq8_text (txt_sq, txt_eng) VALUES
    (2800001, 'The bridge is ours if we hold until dusk.'),
    (2800002, 'Then you will not see the dusk.'),
    (2800003, 'Drums sound across the river.'),
    (2800004, 'Shields up! Let them come to us.'),
    (2800005, 'Scouts report a camp beyond the pass.'),
    (2800006, 'Small fires, many horses. A raiding party.'),
    (2800007, 'You walk a road that is not yours, soldier.'),
    (2800008, 'A cold wind comes down from the peaks.'),
    (2800009, 'Forward. We end this before the snow.'),
    (2800010, 'The ford is shallow here.\nWe cross at first light.'),
    (2800011, 'Keep the banners low until then.'),
    (2800012, 'Rations at 100%s, %d days at most, %n more on the road.'),
    (2800013, 'The valley lies quiet under the snow.');
-- The talk screen's skip button.
INSERT INTO tbq8_text (txt_sq, txt_eng) VALUES
    (3001, 'Skip');
