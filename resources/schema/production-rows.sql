-- A new production has its one settings row, with every column at its default.
INSERT INTO tblProduction DEFAULT VALUES;
