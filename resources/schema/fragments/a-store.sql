-- The production's settings: exactly one row per production file.
CREATE TABLE tblProduction (
    ProductionID integer primary key autoincrement,
    MovieTitle varchar(100) not null default '',
    CorvinaVersion varchar(20) not null default '0.0.0',
    ScriptPageLayout varchar(20) not null default 'NORMAL',
    PaperSize varchar(20) not null default 'LETTER',
    drLunchReport integer not null default 0,
    drProgressReport integer not null default 0,
    drEditorLogOrderShot integer not null default 1,
    drEditorLogCameraRoll integer not null default 0,
    drEditorLogRedOrderShot integer not null default 0,
    drEditorLogRedCameraRoll integer not null default 0,
    drTimeCodeOrderShot integer not null default 1,
    drTimeCodeCameraRoll integer not null default 0,
    drTimeCodePhotosOrderShot integer not null default 0,
    drTimeCodePhotosCameraRoll integer not null default 0,
    drFacingLinedScript integer not null default 1,
    drCoverage integer not null default 0,
    drClipBinFile integer not null default 0,
    drBackupFile integer not null default 1,
    IncludeRepresentativePhotos integer not null default 0,
    IncludePartialsInDailyProgressReport integer not null default 0,
    DefaultElementsFlag integer not null default 1,
    LongFormShowTimes integer not null default 1,
    ShortFormShowTimes integer not null default 1,
    EditorLogCircleOnly integer not null default 0,
    EditorLogRedCircleOnly integer not null default 0,
    TimeCodeCircleOnly integer not null default 0,
    TimeCodePhotoCircleOnly integer not null default 0,
    VideoViewHeight real not null default 3.0,
    VideoViewWidth real not null default 4.0,
    LastSoundRoll varchar(20) not null default '',
    unitID integer not null default 0,
    ProductionGUID varchar(100) not null default '',
    ProjectLockedForSync integer not null default 0,
    drEditorReport integer not null default 0,
    drEditorLogXML integer not null default 0,
    slateNumberingMethod integer not null default 0,
    drFacingPages integer not null default 0,
    drLinedScript integer not null default 0,
    drSIMZuraduvi integer not null default 0,
    AverageLinesPerPage integer not null default 0,
    ShowBudgetFields integer not null default 0
);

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

-- Scene-heading words such as INT. and EXT.
CREATE TABLE tblIntExt (
    IntExtID integer primary key autoincrement,
    Title varchar(50) not null default ''
);

-- Link of a line drawn on a lined-script page to a take.
CREATE TABLE tblSceneLineTake (
    SceneLineTakeID integer primary key autoincrement,
    SceneLineID integer not null default 0,
    TakeID integer not null default 0
);
CREATE INDEX if not exists idxSceneLineTakeSceneLineID on tblSceneLineTake (SceneLineID);

-- One camera clip: one run of one camera during a take.
CREATE TABLE tblClip (
    ClipID integer primary key autoincrement,
    TakeCameraSettingID integer not null default 0,
    TimeCodeIn varchar(20) not null default '',
    TimeCodeOut varchar(20) not null default '',
    StartDateTime varchar(20) not null default '0001-01-01 00:00:00',
    EndDateTime varchar(20) not null default '0001-01-01 00:00:00',
    CameraRollID integer not null default 0,
    SoundRoll varchar(20) not null default '',
    RecordedTime real not null default 0,
    Comments varchar(1000) not null default '',
    SelectTypeID integer not null default 0,
    SelectComments varchar(1000) not null default '',
    ClipNumber varchar(50) not null default '',
    ClipStatus varchar(20) not null default 'Active',
    TakeComplete integer not null default 0,
    TechnicalComments varchar(1000) not null default '',
    TailSlate integer not null default 0
);

-- One camera shooting a slate of a shot.
CREATE TABLE tblCamera (
    CameraID integer primary key autoincrement,
    ShotID integer not null default 0,
    SlateID integer not null default 0,
    CameraTypeID integer not null default 0,
    CameraModeID integer not null default 0,
    ShotSpecial varchar(1000) not null default '',
    SetupID integer not null default 0
);

-- One set of settings of a camera: lens, stop, frame rate, shot look ...
CREATE TABLE tblCameraSetting (
    CameraSettingID integer primary key autoincrement,
    CameraID integer not null default 0,
    ShotLookID integer not null default 0,
    EditorDescription varchar(1000) not null default '',
    ShotDescription varchar(1000) not null default '',
    Lens varchar(50) not null default '',
    Filter varchar(50) not null default '',
    FOrTStop varchar(20) not null default '',
    LensHeight varchar(20) not null default '',
    FrameRate varchar(20) not null default '',
    ShutterAngleID integer not null default 0,
    CharacterDistance varchar(50) not null default '',
    EffectsNotes varchar(1000) not null default '',
    VFXFlag integer not null default 0
);

-- One camera roll of one camera type.
CREATE TABLE tblCameraRoll (
    CameraRollID integer primary key autoincrement,
    CameraTypeID integer not null default 0,
    RollNumber varchar(20) not null default '',
    FilmStockID integer not null default 0,
    ProcessingNotes varchar(1000) not null default ''
);

-- Coverage line of one camera on the lined script (TakeID 0: every take).
CREATE TABLE tblCameraLine (
    CameraLineID integer primary key autoincrement,
    CameraID integer not null default 0,
    TakeID integer not null default 0
);

-- One mark placed on a camera line.
CREATE TABLE tblCameraLinePart (
    CameraLinePartID integer primary key autoincrement,
    CameraLineID integer not null default 0,
    SceneID integer not null default 0,
    ScriptPartIDStart integer not null default 0,
    ScriptPartPercentage real not null default 0,
    LineType integer not null default 0,
    ExtendedFromSceneID integer not null default 0,
    ExtendsIntoSceneID integer not null default 0,
    TakeID integer not null default 0,
    LinkScriptPartID integer not null default 0,
    LinkAtX real not null default 0,
    LinkAtY real not null default 0,
    yStart real not null default 0
);

-- Note on an action line of the script (change, omission or rewrite).
CREATE TABLE tblActionNote (
    ActionNoteID integer primary key autoincrement,
    ScriptPartID integer not null default 0,
    LinkWord varchar(4000) not null default '',
    LinkWordPosition integer not null default 0,
    LinkWordRangeLocation integer not null default 0,
    LinkWordRangeLength integer not null default 0,
    Note varchar(4000) not null default '',
    FirstShotFlag integer not null default 0,
    ChangeType integer not null default 0,
    IncludeOnLinedScriptFlag integer not null default 1,
    ScriptPartVersion integer not null default 0
);

-- Link of an action note to a take it applies to.
CREATE TABLE tblActionNoteTake (
    ActionNoteTakeID integer primary key autoincrement,
    ActionNoteID integer not null default 0,
    TakeID integer not null default 0
);

-- Change of dialogue against the script (alternate, omitted, inserted, rewrite).
CREATE TABLE tblDialogChange (
    DialogChangeID integer primary key autoincrement,
    ScriptPartID integer not null default 0,
    ChangeType integer not null default 0,
    CharacterName varchar(100) not null default '',
    Dialog varchar(4000) not null default '',
    LinkWord varchar(4000) not null default '',
    LinkWordPosition integer not null default 0,
    LinkWordRangeLocation integer not null default 0,
    LinkWordRangeLength integer not null default 0,
    ScriptPartVersion integer not null default 0,
    IncludeOnLinedScriptFlag integer not null default 1
);

-- Link of a dialogue change to a take it applies to.
CREATE TABLE tblDialogChangeTake (
    DialogChangeTakeID integer primary key autoincrement,
    DialogChangeID integer not null default 0,
    TakeID integer not null default 0
);

-- A character of the script and the actor who plays it.
CREATE TABLE tblCharacter (
    CharacterID integer primary key autoincrement,
    CharacterNumber integer not null default 0,
    CharacterName varchar(100) not null default '',
    ActorName varchar(100) not null default '',
    ShortName varchar(50) not null default ''
);

-- Appearance of a character in a scene.
CREATE TABLE tblCharacterInScene (
    CharacterInSceneID integer primary key autoincrement,
    SceneID integer not null default 0,
    CharacterID integer not null default 0,
    CharacterInSceneTypeID integer not null default 0
);

-- Log of changes to the script's length: scenes added or cut, eighths added or cut.
CREATE TABLE tblEighthsChanged (
    EighthsChangedID integer primary key autoincrement,
    ShootDayID integer not null default 0,
    SceneNumber varchar(20) not null default '',
    ChangeType integer not null default 0,
    Method varchar(10) not null default '',
    Eighths integer not null default 0,
    ChangeDate varchar(20) not null default '0001-01-01 00:00:00',
    ScriptRevisionID integer not null default 0
);

-- Wardrobe note of a character in a scene (files of older versions; see tblSceneCharacterNote).
CREATE TABLE tblWardrobeNote (
    WardrobeNoteID integer primary key autoincrement,
    SceneID integer not null default 0,
    CharacterID integer not null default 0,
    Source varchar(20) not null default '',
    SourceName varchar(50) not null default '',
    ItemsNotes varchar(1000) not null default '',
    GeneralNotes varchar(1000) not null default ''
);

-- Hair note of a character in a scene (files of older versions; see tblSceneCharacterNote).
CREATE TABLE tblHairNote (
    HairNoteID integer primary key autoincrement,
    SceneID integer not null default 0,
    CharacterID integer not null default 0,
    Source varchar(20) not null default '',
    SourceName varchar(50) not null default '',
    ItemsNotes varchar(1000) not null default '',
    GeneralNotes varchar(1000) not null default ''
);

-- Makeup note of a character in a scene (files of older versions; see tblSceneCharacterNote).
CREATE TABLE tblMakeupNote (
    MakeupNoteID integer primary key autoincrement,
    SceneID integer not null default 0,
    CharacterID integer not null default 0,
    Source varchar(20) not null default '',
    SourceName varchar(50) not null default '',
    ItemsNotes varchar(1000) not null default '',
    GeneralNotes varchar(1000) not null default ''
);

-- Prop note of a character in a scene (files of older versions; see tblSceneCharacterNote).
CREATE TABLE tblPropNote (
    PropNoteID integer primary key autoincrement,
    SceneID integer not null default 0,
    CharacterID integer not null default 0,
    Source varchar(20) not null default '',
    SourceName varchar(50) not null default '',
    ItemsNotes varchar(1000) not null default '',
    GeneralNotes varchar(1000) not null default ''
);
