-- The two tables that only a unit file carries. They are added to a byte copy of the main file when
-- the unit file is made, in this order: MaxTableID, DataChange, then the unique index of DataChange.

-- The highest key of each production table at the moment the copy was made: a row whose key is not
-- above it existed in the main file under the same key. One row per table whose name begins with
-- "tbl" and which has a key column named like the table without "tbl" plus "ID" (so tblProduction
-- has none), inserted in table-name order, never changed afterwards.
CREATE TABLE MaxTableID (MaxTableID integer primary key,TableName varchar(100) not null default '',MaxID integer not null default 0);

-- What the unit changed in rows that existed when the copy was made, replayed by the merge:
-- "U" one column of the row was changed (ColumnName names it), "D" the row was deleted (ColumnName
-- is empty); "I" is only ever read.
CREATE TABLE DataChange (DataChangeID integer primary key,ChangeType char(1) not null default '',TableName varchar(100) not null default '',RecordID integer not null default 0,ColumnName varchar(100) not null default '');

-- One change of one column of one record is kept once, however often it is logged.
CREATE UNIQUE INDEX idxDataChange on DataChange (ChangeType,TableName,RecordID,ColumnName);
