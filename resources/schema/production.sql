-- The production file: every table of a new production, up to date with the upgrades run on open.

-- The production's settings: exactly one row per production file.
CREATE TABLE tblProduction (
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
CREATE INDEX if not exists idxClipTakeCameraSettingID on tblClip (TakeCameraSettingID);
CREATE INDEX if not exists idxClipCameraRollID on tblClip (CameraRollID);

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
CREATE INDEX if not exists idxCameraShotID on tblCamera (ShotID);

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
CREATE INDEX if not exists idxCameraSettingCameraID on tblCameraSetting (CameraID);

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
CREATE INDEX if not exists idxCameraLineCameraID on tblCameraLine (CameraID);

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
CREATE INDEX if not exists idxCameraLinePartCameraLineID on tblCameraLinePart (CameraLineID);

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
CREATE INDEX if not exists idxCharacterInSceneSceneID on tblCharacterInScene (SceneID);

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

-- One version of one scene of the script; a revised scene gets a new row with the same number.
CREATE TABLE tblScene (
    SceneID integer primary key autoincrement,
    SceneNumber varchar(20) not null default '',
    CurrentVersionFlag integer not null default 1,
    ScriptPageNumber varchar(20) not null default '',
    IncludedFlag integer not null default 0,
    ScriptRevisionID integer not null default 0,
    HasHeading integer not null default 0,
    IntExtID integer not null default 0,
    SceneLocationID integer not null default 0,
    Extension varchar(100) not null default '',
    Slug varchar(1000) not null default '',
    SetNotes varchar(1000) not null default '',
    ScriptDay varchar(50) not null default '',
    ScriptDayOfWeek integer not null default 0,
    ScriptDate varchar(20) default '0001-01-01 00:00:00',
    ScriptTime varchar(50) not null default '',
    ScriptedEighths integer not null default 0,
    EstimatedRunningTime real not null default 0,
    ActualRunningTime real not null default 0,
    EffectNotes varchar(1000) not null default '',
    TransitionNotes varchar(1000) not null default '',
    TrackingNotes varchar(1000) not null default '',
    EditorNotes varchar(1000) not null default '',
    Questions varchar(1000) not null default '',
    ExtrasNotes varchar(1000) not null default '',
    OweNotes varchar(1000) not null default '',
    ShootDayStartedID integer not null default 0,
    ShootDayCreditedID integer not null default 0,
    EighthsCredited integer not null default 0,
    OweInserts integer not null default 0,
    Act varchar(100) not null default '',
    SortOrder integer not null default 0
);

-- Part of a scene version shot on one shoot day, in eighths and seconds.
CREATE TABLE tblSceneCredited (
    SceneCreditedID integer primary key autoincrement,
    SceneID integer not null default 0,
    ShootDayCreditedID integer not null default 0,
    EighthsCredited integer not null default 0,
    SecondsCredited real not null default 0,
    ShootDayID integer not null default 0,
    FullyCreditedThisDay integer not null default 0
);
CREATE INDEX if not exists idxSceneCreditedSceneID on tblSceneCredited (SceneID);

-- A location (set) named in scene headings.
CREATE TABLE tblSceneLocation (
    SceneLocationID integer primary key autoincrement,
    Title varchar(100) not null default '',
    Description varchar(1000) not null default '',
    Comments varchar(1000) not null default ''
);

-- One paragraph of a scene's script: heading, action, speech, transition or dual dialogue.
CREATE TABLE tblScriptPart (
    ScriptPartID integer primary key autoincrement,
    SceneID integer not null default 0,
    PageNumber varchar(20) not null default '',
    PageOrder integer not null default 0,
    PartType integer not null default 0,
    Character varchar(100) not null default '',
    ScriptText varchar(8000) not null default '',
    Height integer not null default 0,
    LeftIndent real not null default 0,
    RightIndent real not null default 0,
    DialogueNumber varchar(10) not null default ''
);
CREATE INDEX if not exists idxScriptPartSceneID on tblScriptPart (SceneID);

-- Page format of one kind of script paragraph (Scene Heading, Action, Dialogue ...).
CREATE TABLE tblScriptElement (
    ScriptElementID integer primary key autoincrement,
    ElementType varchar(50) not null default '',
    LeftIndent real not null default 0,
    RightIndent real not null default 0,
    Alignment varchar(20) not null default '',
    LinesBeforeText integer not null default 0
);

-- One revision of the script; an empty import date marks a revision not imported yet.
CREATE TABLE tblScriptRevision (
    ScriptRevisionID integer primary key autoincrement,
    Description varchar(100) not null default '',
    RevisionDate varchar(20) default '0001-01-01 00:00:00',
    ImportDate varchar(20) default '0001-01-01 00:00:00',
    Watermark varchar(100) not null default ''
);

-- Department note (1 wardrobe, 2 hair, 3 makeup, 4 props) of a character in a scene version.
CREATE TABLE tblSceneCharacterNote (
    SceneCharacterNoteID integer primary key autoincrement,
    SceneID integer not null default 0,
    CharacterID integer not null default 0,
    DepartmentID integer not null default 0,
    Source varchar(20) not null default '',
    SourceName varchar(50) not null default '',
    ItemsNotes varchar(1000) not null default '',
    GeneralNotes varchar(1000) not null default ''
);
CREATE INDEX if not exists idxSceneCharacterNoteScene on tblSceneCharacterNote (SceneID);
CREATE INDEX if not exists idxSceneCharacterNoteCharacter on tblSceneCharacterNote (CharacterID);

-- One shooting day of one unit, with its times and notes.
CREATE TABLE tblShootDay (
    ShootDayID integer primary key autoincrement,
    Day integer not null default 0,
    UnitID integer not null default 0,
    ShootDate varchar(20) default '0001-01-01 00:00:00',
    WeatherNotes varchar(1000) not null default '',
    OnSetNotes varchar(1000) not null default '',
    ProductionNotes varchar(1000) not null default '',
    CrewCallTime varchar(20) not null default '',
    SecondCallTime varchar(20) not null default '',
    FirstShotTime varchar(20) not null default '',
    LunchOutTime varchar(20) not null default '',
    LunchDuration integer not null default 0,
    LunchInTime varchar(20) not null default '',
    ALFirstShotTime varchar(20) not null default '',
    DinnerOutTime varchar(20) not null default '',
    DinnerDuration integer not null default 0,
    DinnerInTime varchar(20) not null default '',
    ADFirstShotTime varchar(20) not null default '',
    CameraWrapTime varchar(20) not null default '',
    SoundWrapTime varchar(20) not null default '',
    ScriptWrapTime varchar(20) not null default '',
    EditorNotes varchar(1000) not null default '',
    OvertimeToday varchar(20) not null default '',
    OvertimeWeek varchar(20) not null default '',
    Title varchar(100) not null default ''
);

-- One shot of a shoot day: regular shot, retake or wild track.
CREATE TABLE tblShot (
    ShotID integer primary key autoincrement,
    ShootDayID integer not null default 0,
    ShotNumber integer not null default 0,
    Slates varchar(50) not null default '',
    Description varchar(1000) not null default '',
    ShotType varchar(20) not null default ''
);
CREATE INDEX if not exists idxShotShootDayID on tblShot (ShootDayID);

-- Link of a shot to one scene, with the scene's place among the shot's scenes.
CREATE TABLE tblShotScene (
    ShotSceneID integer primary key autoincrement,
    ShotID integer not null default 0,
    SceneID integer not null default 0,
    ShotOrder integer not null default 0
);
CREATE INDEX if not exists idxShotSceneShotID on tblShotScene (ShotID);
CREATE INDEX if not exists idxShotSceneSceneID on tblShotScene (SceneID);

-- A slate text of a shot.
CREATE TABLE tblSlate (
    SlateID integer primary key autoincrement,
    ShotID integer not null default 0,
    Slate varchar(50) not null default ''
);
CREATE INDEX if not exists idxSlateShotID on tblSlate (ShotID);

-- One take of a shot.
CREATE TABLE tblTake (
    TakeID integer primary key autoincrement,
    ShotID integer not null default 0,
    TakeNumber integer not null default 0,
    TakeTypeID integer not null default 0,
    StartDateTime varchar(20) default '0001-01-01 00:00:00',
    EndDateTime varchar(20) default '0001-01-01 00:00:00',
    SynchedWithCODEX integer not null default 0,
    TakeNotes varchar(1000) not null default ''
);
CREATE INDEX if not exists idxTakeShotID on tblTake (ShotID);

-- The camera setting one camera used for a take; the take's clips of that camera hang from it.
CREATE TABLE tblTakeCameraSetting (
    TakeCameraSettingID integer primary key autoincrement,
    TakeID integer not null default 0,
    CameraSettingID integer not null default 0
);
CREATE INDEX if not exists idxTakeCameraSettingTakeID on tblTakeCameraSetting (TakeID);
CREATE INDEX if not exists idxTakeCameraSettingCameraSettingID on tblTakeCameraSetting (CameraSettingID);

-- One entry of the contact list, with the switches of the reports mailed to it.
CREATE TABLE tblParticipant (
    ParticipantID integer primary key autoincrement,
    ParticipantName varchar(100) not null default '',
    Title varchar(100) not null default '',
    OfficePhone varchar(50) not null default '',
    MobilePhone varchar(50) not null default '',
    Email varchar(100) not null default '',
    ParticipantTypeID integer not null default 0,
    Email1stShot integer not null default 0,
    EmailEditorLog integer not null default 0,
    EmailProgressReport integer not null default 0,
    EmailCoverageSheet integer not null default 0,
    EmailFacingAndLinedScript integer not null default 0,
    EmailCorvinaFile integer not null default 0,
    EmailClipBinFile integer not null default 0,
    EmailTimeCodeLog integer not null default 0,
    EmailTimeCodeLogPhotos integer not null default 0,
    EmailCameraWrap integer not null default 0,
    EmailLunchReport integer not null default 0,
    EmailEditorLogRed integer not null default 0,
    Email1stShotAfterLunch integer not null default 0,
    EmailEditorReport integer not null default 0,
    EmailEditorLogXML integer not null default 0,
    EmailFacingPages integer not null default 0,
    EmailLinedScript integer not null default 0,
    EmailCameraRolls integer not null default 0,
    EmailSIMZuraduvi integer not null default 0
);

-- A still photo of a take, with a reduced image of it.
CREATE TABLE tblTakePhoto (
    TakePhotoID integer primary key autoincrement,
    TakeID integer not null default 0,
    FileName varchar(255) not null default '',
    ExportedForViewer integer not null default 0,
    Photo blob
);
CREATE INDEX if not exists idxTakePhotoTakeID on tblTakePhoto (TakeID);

-- A character who was on set on a shoot day.
CREATE TABLE tblCharacterOnSet (
    CharacterOnSetID integer primary key autoincrement,
    ShootDayID integer not null default 0,
    CharacterID integer not null default 0
);
CREATE INDEX if not exists idxCharacterOnSet on tblCharacterOnSet (CharacterOnSetID);

-- A picture, drawing or document stored in the production, with its preview.
CREATE TABLE tblAttachment (
    AttachmentID integer primary key autoincrement,
    Title varchar(100) not null default '',
    Description varchar(1000) not null default '',
    ObjectType integer not null default 0,
    Object blob,
    Thumbnail blob,
    UseAsScriptFlag integer not null default 0,
    FileName varchar(100) not null default '',
    SortOrder integer not null default 0
);
CREATE INDEX if not exists idxAttachmentID on tblAttachment (AttachmentID);

-- Link of an attachment to an entity (1: a scene), at a place in the entity's list.
CREATE TABLE tblEntityAttachment (
    EntityAttachmentID integer primary key autoincrement,
    AttachmentID integer not null default 0,
    EntityID integer not null default 0,
    EntityType integer not null default 0,
    SortOrder integer not null default 0
);
CREATE INDEX if not exists idxEntityAttachmentID on tblEntityAttachment (EntityID,EntityType);

-- Arrow drawn over an attachment.
CREATE TABLE tblAttachmentArrow (
    AttachmentArrowID integer primary key autoincrement,
    AttachmentID integer not null default 0,
    End1HorizontalPercentage real not null default 0,
    End1VerticalPercentage real not null default 0,
    End2HorizontalPercentage real not null default 0,
    End2VerticalPercentage real not null default 0,
    Color varchar(15) not null default '',
    DrawnRatio real not null default 0
);
CREATE INDEX if not exists idxAttachmentArrowAttachmentID on tblAttachmentArrow (AttachmentID);

-- Freehand line drawn over an attachment.
CREATE TABLE tblAttachmentLine (
    AttachmentLineID integer primary key autoincrement,
    AttachmentID integer not null default 0,
    Percentages varchar(1000) not null default '',
    Color varchar(15) not null default '',
    DrawnRatio real not null default 0
);
CREATE INDEX if not exists idxAttachmentLineAttachmentID on tblAttachmentLine (AttachmentID);

-- Arrow drawn over a scene's lined-script page.
CREATE TABLE tblSceneArrow (
    SceneArrowID integer primary key autoincrement,
    SceneID integer not null default 0,
    End1HorizontalPercentage real not null default 0,
    End1VerticalPercentage real not null default 0,
    End2HorizontalPercentage real not null default 0,
    End2VerticalPercentage real not null default 0,
    Color varchar(15) not null default '',
    DrawnRatio real not null default 0,
    IncludeOnLinedScriptFlag integer not null default 0,
    ScriptRevisionID integer not null default 0,
    ShotID integer not null default 0,
    DrawnInSection integer not null default 0,
    CameraSectionCamera integer not null default 0,
    NOTE varchar(1000) not null default ''
);
CREATE INDEX if not exists idxSceneArrowSceneID on tblSceneArrow (SceneID);

-- Freehand line drawn over a scene's lined-script page.
CREATE TABLE tblSceneLine (
    SceneLineID integer primary key autoincrement,
    SceneID integer not null default 0,
    Percentages varchar(1000) not null default '',
    Color varchar(15) not null default '',
    DrawnRatio real not null default 0,
    IncludeOnLinedScriptFlag integer not null default 0,
    ScriptRevisionID integer not null default 0,
    ShotID integer not null default 0,
    DrawnInSection integer not null default 0,
    CameraSectionCamera integer not null default 0
);
CREATE INDEX if not exists idxSceneObjectLineSceneID on tblSceneLine (SceneID);

-- Link of an arrow on a lined-script page to a take.
CREATE TABLE tblSceneArrowTake (
    SceneArrowTakeID integer primary key autoincrement,
    SceneArrowID integer not null default 0,
    TakeID integer not null default 0
);
CREATE INDEX if not exists idxSceneArrowTakeSceneArrowID on tblSceneArrowTake (SceneArrowID);

-- One page of the production's scratch pad.
CREATE TABLE tblScratchPad (
    ScratchPadID integer primary key autoincrement,
    Topic varchar(100) not null default '',
    Notes varchar(8000) not null default ''
);

-- A reusable item phrase of a character's department notes (ItemType: the department).
CREATE TABLE tblSmartListItem (
    SmartListItemID integer primary key autoincrement,
    ItemType integer not null default 0,
    CharacterID integer not null default 0,
    Description varchar(255) not null default ''
);
