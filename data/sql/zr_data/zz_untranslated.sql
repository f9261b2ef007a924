-- Runs last: a text written only in English shows in English in the other
-- languages until it is translated.
UPDATE tbq8_text SET txt_jpn = txt_eng WHERE txt_jpn IS NULL;
UPDATE tbq8_text SET txt_kor = txt_eng WHERE txt_kor IS NULL;
