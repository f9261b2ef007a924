-- Texts of the field and boss battles: the field battle's title (chapter
-- and section numbers), progress caption and retreat button, the boss
-- battle's buttons and gauges, and the retreat questions of both.
INSERT INTO tbq8_text (txt_sq, txt_eng) VALUES
    (65, 'Retreat'),
    (66, 'Speed Up'),
    (361, 'King HP'),
    (1006, 'Chapter %d - Section %d'),
    (1037, 'Progress'),
    (1038, 'Retreat'),
    (1039, 'Morale'),
    (3634, 'Retreat from this battle?\nThe battle is lost.'),
    (3635, 'AP spent is not returned.'),
    (3643, 'Retreat from this boss battle?\nThe seals are not returned.');
