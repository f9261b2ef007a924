-- Installed resource archives, by bare file name. Shipped empty.
CREATE TABLE tbq8_patchlist (
    file_sq INTEGER PRIMARY KEY,
    file_name TEXT NOT NULL,
    file_ver INTEGER NOT NULL DEFAULT 0,
    file_size INTEGER NOT NULL DEFAULT 0
);
