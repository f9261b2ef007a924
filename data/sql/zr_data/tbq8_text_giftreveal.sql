-- Texts of the reward reveal: the name line under the reward (rarity tag,
-- then the reward's name).
INSERT INTO tbq8_text (txt_sq, txt_eng) VALUES
    (3807, '[%s] %s');
