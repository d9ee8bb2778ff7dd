-- The master preferences database: the pick lists, settings and film units that new
-- productions copy.

-- Key/value settings of a production (and of the master preferences).
CREATE TABLE tblDefaultSetting (
    DefaultSettingID integer primary key autoincrement,
    Setting varchar(50) not null default '',
    Value varchar(100) not null default ''
);

-- Pick list: roles of participants.
CREATE TABLE tblParticipantType (
    ParticipantTypeID integer primary key autoincrement,
    Description varchar(100) not null default '',
    SortOrder integer not null default 0
);

-- Pick list: camera supports (sticks, dolly, crane ...).
CREATE TABLE tblCameraModeType (
    CameraModeTypeID integer primary key autoincrement,
    Description varchar(100) not null default '',
    SortOrder integer not null default 0
);

-- Pick list: camera letters with the colour of their camera lines.
CREATE TABLE tblCameraType (
    CameraTypeID integer primary key autoincrement,
    Description varchar(100) not null default '',
    SortOrder integer not null default 0,
    LineColorRed integer not null default 0,
    LineColorGreen integer not null default 0,
    LineColorBlue integer not null default 0,
    LineColorAlpha integer not null default 255
);

-- Pick list: on-screen status of a character in a scene.
CREATE TABLE tblCharacterInSceneType (
    CharacterInSceneTypeID integer primary key autoincrement,
    Description varchar(100) not null default '',
    SortOrder integer not null default 0
);

-- Pick list: film stocks.
CREATE TABLE tblFilmStockType (
    FilmStockTypeID integer primary key autoincrement,
    Description varchar(100) not null default '',
    SortOrder integer not null default 0
);

-- Pick list: shot framings with their zone (1 widest to 5 closest).
CREATE TABLE tblShotLookType (
    ShotLookTypeID integer primary key autoincrement,
    Description varchar(100) not null default '',
    SortOrder integer not null default 0,
    Zone integer not null default 1
);

-- Pick list: shutter angles.
CREATE TABLE tblShutterAngleType (
    ShutterAngleTypeID integer primary key autoincrement,
    Description varchar(100) not null default '',
    SortOrder integer not null default 0
);

-- Pick list: take types (regular, pick-up ...).
CREATE TABLE tblTakeType (
    TakeTypeID integer primary key autoincrement,
    Description varchar(100) not null default '',
    SortOrder integer not null default 0
);

-- Pick list: take marks (BSF, FAV, NG, OK ...).
CREATE TABLE tblSelectType (
    SelectTypeID integer primary key autoincrement,
    Description varchar(100) not null default '',
    SortOrder integer not null default 0
);

-- Film units; the one whose master flag is 1 is the main unit.
CREATE TABLE tblUnit (
    UnitID integer primary key autoincrement,
    Description varchar(100) not null default '',
    SortOrder integer not null default 0,
    MasterUnitFlag integer not null default 0,
    RemoteFileOutstandingFlag integer not null default 0,
    RemoteFileGUID varchar(100) not null default ''
);
