-- Texts of the workshop: the recipe list, the manufacture screen with its
-- boxes, and the piece view. English only: zz_untranslated.sql copies it into
-- the other columns.
INSERT INTO tbq8_text (txt_sq, txt_eng) VALUES
    (605, 'Power Up'),
    (817, 'Materials'),
    (832, 'Close'),
    (853, 'Cost'),
    (861, 'Recipes'),
    (866, 'Success'),
    (867, 'Forge'),
    (874, 'Raid'),
    (892, 'Buy'),
    (893, 'Amount'),
    (2056, 'Shop'),
    (3615, 'You need %d more silver to forge this.'),
    (3619, 'The workshop cannot forge this treasure yet.'),
    (3620, 'A higher workshop level raises the success rate.'),
    (3621, 'Upgrade'),
    (3623, 'Forge %s?'),
    (3784, 'Buy Materials'),
    (3785, 'Buy the missing materials with silver?');
