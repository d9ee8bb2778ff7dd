/*
 * Fills a test database with a lined script: scenes and their script parts, shots, cameras with
 * their camera lines, and the marks that tie a line to a part. The constructor seeds the rows the
 * builders rely on, the small insert helpers write one row each, and the builders combine them and
 * hand back the keys in plain structs. A test picks a builder by the amount of script it needs.
 * The notes and the covering shot are added on top of a full pane, so that pane has to be built
 * first. Tables can also be read back as lines of text for comparison.
 */
#include "support/LinedScriptFixture.h"

#include <sqlite3.h>

LinedScriptFixture::LinedScriptFixture()
{
    // The four elements go in following the part types 1 to 4 that the builders pass to addPart:
    // heading, action, dialogue, transition. Part type 5, used for the side-by-side dialogue, gets
    // no element here.
    addElement(QStringLiteral("Scene Heading"), 1.5, 7.5);
    addElement(QStringLiteral("Action"), 1.5, 7.5);
    addElement(QStringLiteral("Dialogue"), 2.5, 6.0);
    addElement(QStringLiteral("Transition"), 6.0, 7.5);
    // addActScene writes 1 as the revision of its scenes, so it counts on this being the first
    // revision row.
    add(QStringLiteral("tblScriptRevision"), {{QStringLiteral("Description"), QStringLiteral("White")}});
    cameraTypeA = addCameraType(QStringLiteral("A"), 1);
    cameraTypeB = addCameraType(QStringLiteral("B"), 2);
    cameraTypeC = addCameraType(QStringLiteral("C"), 3);
    // The builders put their shots on this one day, and the camera types above are what they give
    // their cameras, so both must exist before a builder runs.
    day = addShootDay(1);
}

qint64 LinedScriptFixture::addElement(const QString& type, double left, double right)
{
    return add(QStringLiteral("tblScriptElement"), {{QStringLiteral("ElementType"), type},
                                                    {QStringLiteral("LeftIndent"), left},
                                                    {QStringLiteral("RightIndent"), right}});
}

// A scene is left out of the script by passing 0 for included, as buildFullPane does for its scene
// 4.
qint64 LinedScriptFixture::addActScene(const QString& number, qint64 sortOrder, const QString& act,
                                       const QString& page, qint64 included, qint64 current)
{
    return add(QStringLiteral("tblScene"), {{QStringLiteral("SceneNumber"), number},
                                            {QStringLiteral("SortOrder"), sortOrder},
                                            {QStringLiteral("Act"), act},
                                            {QStringLiteral("ScriptPageNumber"), page},
                                            {QStringLiteral("IncludedFlag"), included},
                                            {QStringLiteral("CurrentVersionFlag"), current},
                                            {QStringLiteral("ScriptRevisionID"), 1}});
}

// The order restarts at 1 in each scene and decides where the part stands in it. The character and
// dialogue number matter for spoken parts only; the builders leave them empty elsewhere.
qint64 LinedScriptFixture::addPart(qint64 sceneID, qint64 order, qint64 type, const QString& text,
                                   const QString& page, const QString& character,
                                   const QString& dialogueNumber, qint64 height)
{
    return add(QStringLiteral("tblScriptPart"), {{QStringLiteral("SceneID"), sceneID},
                                                 {QStringLiteral("PageOrder"), order},
                                                 {QStringLiteral("PartType"), type},
                                                 {QStringLiteral("ScriptText"), text},
                                                 {QStringLiteral("PageNumber"), page},
                                                 {QStringLiteral("Character"), character},
                                                 {QStringLiteral("DialogueNumber"), dialogueNumber},
                                                 {QStringLiteral("Height"), height}});
}

// A mark hangs on one script part, with the percentage as a fraction of it (0.5 is halfway). The
// builders fill the values by position: line type, percentage, yStart, take, linked part, link x,
// link y, which is not the column order below. A take or linked part of 0 is stored as 0, not as
// NULL, and stands for none.
qint64 LinedScriptFixture::addMark(qint64 lineID, qint64 sceneID, qint64 partID, const MarkValues& v)
{
    return add(QStringLiteral("tblCameraLinePart"), {{QStringLiteral("CameraLineID"), lineID},
                                                     {QStringLiteral("SceneID"), sceneID},
                                                     {QStringLiteral("ScriptPartIDStart"), partID},
                                                     {QStringLiteral("ScriptPartPercentage"), v.percentage},
                                                     {QStringLiteral("LineType"), v.lineType},
                                                     {QStringLiteral("TakeID"), v.takeID},
                                                     {QStringLiteral("LinkScriptPartID"), v.linkScriptPartID},
                                                     {QStringLiteral("LinkAtX"), v.linkAtX},
                                                     {QStringLiteral("LinkAtY"), v.linkAtY},
                                                     {QStringLiteral("yStart"), v.yStart}});
}

// Gives one text per row, led by the table name, so two snapshots can be compared as plain lists.
// A row of tblScene holding 7, NULL and x reads "tblScene|7|NULL|x". Sorting by the first column
// keeps the row order steady between calls.
QStringList LinedScriptFixture::rowsOf(const QStringList& tables) const
{
    QStringList rows;
    for (const QString& table : tables) {
        sqlite3_stmt* statement = nullptr;
        const QByteArray sql = QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table).toUtf8();
        // A table that cannot be read leaves a line of its own in the result, so it does not pass
        // for an empty table. A failed prepare leaves the statement null, so there is nothing to
        // finalize before moving on.
        if (sqlite3_prepare_v2(db(), sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
            rows.append(QStringLiteral("cannot read ") + table);
            continue;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList values{table};
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                // SQLite converts numbers to text here and returns a null pointer for NULL, so
                // empty text and NULL stay distinct. The pointer lasts only until the next step or
                // finalize, which is why the text is copied at once.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                values.append(text ? QString::fromUtf8(text) : QStringLiteral("NULL"));
            }
            rows.append(values.join(u'|'));
        }
        sqlite3_finalize(statement);
    }
    return rows;
}

// Makes the smallest complete case: one scene of three parts, one shot with one slate and one
// take, and a camera line for each camera. It adds no marks, camera settings or clips; callers add
// what they need.
ExampleScene LinedScriptFixture::buildExample(int cameraCount)
{
    ExampleScene e;
    const QString page = QStringLiteral("1");
    e.scene = addActScene(QStringLiteral("1"), 1, QStringLiteral("ACT ONE"), page);
    e.heading = addPart(e.scene, 1, 1, QStringLiteral("INT. KITCHEN - NIGHT"), page);
    // Both replacements swap one character for one space, so the text stays 86 long and falls into
    // words of 10, 29 and 45 characters. That makes the possible line breaks known in advance.
    e.action = addPart(e.scene, 2, 2, QString(86, u'x').replace(10, 1, u' ').replace(40, 1, u' '), page);
    e.dialogue = addPart(e.scene, 3, 3, QStringLiteral("Thanks."), page, QStringLiteral("BOB"));
    e.shot = addShot(day, QStringLiteral("1A"), QStringLiteral("Regular"), 1);
    const qint64 slate = addSlate(e.shot, QStringLiteral("1A"));
    e.shotScene = addShotScene(e.shot, e.scene, 1);
    e.take = addTake(e.shot, 1);
    const qint64 types[] = {cameraTypeA, cameraTypeB, cameraTypeC};
    for (int i = 0; i < cameraCount; ++i) {
        // Camera types repeat after three, so a fourth camera is type A again. Cameras and lines
        // grow together: lines[i] belongs to cameras[i].
        e.cameras.append(addCamera(e.shot, slate, types[i % 3]));
        e.lines.append(addCameraLine(e.cameras.last(), 0));
    }
    return e;
}

// Stretches the example scene to the given number of pages and spreads marks over it. With marks
// above 0 it needs at least one page and one camera, since a mark picks its part from the list and
// its line by a remainder of the camera count.
ExampleScene LinedScriptFixture::buildLongScene(int pages, int cameraCount, int marks)
{
    ExampleScene e = buildExample(cameraCount);
    // The heading at order 1 stays, so the new parts carry on from order 2.
    exec(QStringLiteral("DELETE FROM tblScriptPart WHERE SceneID = %1 AND PageOrder > 1").arg(e.scene));
    const QString speech =
        QStringLiteral("I said it before and I will say it again, slowly this time, so you "
                       "hear every word of it.");
    const QString action =
        QStringLiteral("The room is dark. A clock ticks somewhere behind the wall, and the "
                       "kettle starts to sing on a stove nobody has lit.");
    QList<qint64> parts;
    qint64 order = 2;
    for (int page = 1; page <= pages; ++page) {
        const QString number = QString::number(page);
        // A page gets 12 actions and 11 speeches in turn, then a transition. Index 23 is odd, so
        // it has to be tested before the odd case or it would become a speech. The order runs on
        // across pages: page 1 takes 2 to 25 and page 2 starts at 26.
        for (int i = 0; i < 24; ++i) {
            if (i == 23)
                parts.append(addPart(e.scene, order++, 4, QStringLiteral("CUT TO:"), number));
            else if (i % 2)
                parts.append(addPart(e.scene, order++, 3, speech, number, QStringLiteral("BOB")));
            else
                parts.append(addPart(e.scene, order++, 2, action, number));
        }
    }
    for (int m = 0; m < marks; ++m) {
        // Spreads the marks evenly from the first part on. With 10 pages there are 240 parts, so
        // 60 marks land on every fourth part, the last on index 236. Multiplying before dividing
        // keeps the spread, and the index stays below the size because m is below marks. With more
        // marks than parts, neighbours share a part.
        const qint64 part = parts[qsizetype(m) * parts.size() / marks];
        const bool linked = m % 5 == 0;
        // Every fourth mark is type 4 and the rest take 1 to 3 from m % 3, so the types run 1, 2,
        // 3, 4, 2, 3, 1, 4 for the first eight marks.
        const qint64 type = m % 4 == 3 ? 4 : 1 + m % 3;
        // Marks are dealt to the camera lines in turn, and yStart is the mark's own index, so it
        // keeps rising. Every fifth mark links to the part it stands on, at an offset of 20 and 5.
        addMark(e.lines[m % cameraCount], e.scene, part,
                {type, 0.5, double(m), 0, linked ? part : 0, linked ? 20.0 : 0.0, linked ? 5.0 : 0.0});
    }
    return e;
}

// Builds three scenes over three pages plus an omitted one, and a shot with two cameras and three
// takes that covers scenes 1 and 2. addNotes and addCoveringShot work from the keys returned here.
FullPane LinedScriptFixture::buildFullPane()
{
    FullPane f;
    const QString one = QStringLiteral("1");
    const QString two = QStringLiteral("2");
    const QString three = QStringLiteral("3");
    f.scene1 = addActScene(QStringLiteral("1"), 1, QStringLiteral("ACT ONE"), one);
    f.scene2 = addActScene(QStringLiteral("2"), 2, QStringLiteral("ACT ONE"), two);
    f.scene3 = addActScene(QStringLiteral("3"), 3, QStringLiteral("ACT TWO"), three);
    // This scene is excluded by its flag and has no act, yet it gets a script part on page 3 like
    // the others.
    f.omitted = addActScene(QStringLiteral("4"), 4, QString(), three, 0);
    f.heading1 = addPart(f.scene1, 1, 1, QStringLiteral("INT. KITCHEN - NIGHT"), one);
    f.action1 = addPart(f.scene1, 2, 2,
                        QStringLiteral("Bob stands at the sink, washing a single cup far longer than any cup "
                                       "needs. The radio murmurs."),
                        one);
    f.dialogue1 = addPart(f.scene1, 3, 3, QStringLiteral("Thanks. I mean it this time, really."), one,
                          QStringLiteral("BOB"));
    // The transition sits on page 2 while the rest of scene 1 is on page 1, so the scene crosses a
    // page break. Scene 2 does the same with its last action on page 3.
    f.transition1 = addPart(f.scene1, 4, 4, QStringLiteral("CUT TO:"), two);
    f.heading2 = addPart(f.scene2, 1, 1, QStringLiteral("EXT. GARDEN - CONTINUOUS"), two);
    f.action2 = addPart(f.scene2, 2, 2, QStringLiteral("Rain. Alice waits under the apple tree."), two);
    f.dualLeft = addPart(f.scene2, 3, 5, QStringLiteral("You came back."), two, QStringLiteral("ALICE"));
    // The two halves of the side-by-side dialogue are neighbours in order and share type 5. The
    // right half has height 0, so it adds none of its own below the left one; the empty braces
    // only skip the dialogue number to reach that argument.
    f.dualRight =
        addPart(f.scene2, 4, 5, QStringLiteral("I forgot my hat."), two, QStringLiteral("BOB"), {}, 0);
    f.numbered = addPart(f.scene2, 5, 3, QStringLiteral("It was always your hat."), two,
                         QStringLiteral("ALICE"), QStringLiteral("12"));
    f.action2b = addPart(f.scene2, 6, 2, QStringLiteral("She hands it over. Neither moves."), three);
    addPart(f.scene3, 1, 1, QStringLiteral("INT. HALL - DAY"), three);
    addPart(f.omitted, 1, 2, QStringLiteral("Cut from the script."), three);

    f.shot = addShot(day, QStringLiteral("1B"), QStringLiteral("Regular"), 2);
    const qint64 slate = addSlate(f.shot, QStringLiteral("1B"));
    f.shotScene1 = addShotScene(f.shot, f.scene1, 1);
    f.shotScene2 = addShotScene(f.shot, f.scene2, 2);
    for (qint64 n = 1; n <= 3; ++n)
        f.takes.append(addTake(f.shot, n));
    // Index 0 is camera A and index 1 is camera B in cameras, lines and settings alike. The clip
    // loop and the marks below depend on this order.
    for (qint64 type : {cameraTypeA, cameraTypeB}) {
        f.cameras.append(addCamera(f.shot, slate, type));
        f.lines.append(addCameraLine(f.cameras.last(), 0));
        f.settings.append(addCameraSetting(f.cameras.last()));
    }
    f.rollA = addCameraRoll(cameraTypeA, QStringLiteral("A001"));
    f.rollB = addCameraRoll(cameraTypeB, QStringLiteral("B001"));
    // One row per take, one column per camera: take 2 is Hold on A but Active on B, while take 3
    // is ignored on both.
    const QString statuses[3][2] = {{QStringLiteral("Circle"), QStringLiteral("Circle")},
                                    {QStringLiteral("Hold"), QStringLiteral("Active")},
                                    {QStringLiteral("Ignore"), QStringLiteral("Ignore")}};
    int clipNumber = 0;
    for (int t = 0; t < 3; ++t) {
        for (int c = 0; c < 2; ++c) {
            // The settings are stored take by take, so take t on camera c is at index 2 * t + c:
            // the second take on camera B is index 3. Clip numbers run on in the same way, giving
            // that clip number 4.
            f.takeCameraSettings.append(addTakeCameraSetting(f.takes[t], f.settings[c]));
            fixture::ClipValues clip;
            clip.status = statuses[t][c];
            clip.cameraRollID = c == 0 ? f.rollA : f.rollB;
            clip.soundRoll = QStringLiteral("4");
            clip.clipNumber = QString::number(++clipNumber);
            addClip(f.takeCameraSettings.last(), clip);
        }
    }
    // Camera A: a line through scene 1, an end line, a squiggle and a dirty stretch in scene 2, takes.
    const qint64 a = f.lines[0];
    // Read by position, this is a type 1 mark halfway down the heading at y 40, without a take,
    // linked to the action at 40, 20. The marks follow the script downwards, yStart rising from 40
    // to 260 across both scenes.
    addMark(a, f.scene1, f.heading1, {1, 0.5, 40, 0, f.action1, 40, 20});
    addMark(a, f.scene1, f.action1, {6, 0.5, 60, f.takes[0]});
    addMark(a, f.scene1, f.dialogue1, {7, 0.5, 90, f.takes[0]});
    addMark(a, f.scene1, f.transition1, {4, 0.5, 120, 0, f.dialogue1, 100, 18});
    addMark(a, f.scene2, f.heading2, {2, 0.3, 140});
    addMark(a, f.scene2, f.action2, {11, 0.5, 170, f.takes[1]});
    addMark(a, f.scene2, f.dualLeft, {3, 0.2, 190, 0, f.dualRight, 60, 10});
    addMark(a, f.scene2, f.numbered, {12, 0.5, 220, f.takes[1]});
    addMark(a, f.scene2, f.action2b, {4, 0.9, 260});
    // Camera B: a wild-track stretch, an X axis, a do-not-use range.
    const qint64 b = f.lines[1];
    addMark(b, f.scene1, f.action1, {13, 0.2, 50});
    addMark(b, f.scene1, f.dialogue1, {5, 0.3, 80, f.takes[2]});
    // This mark and the next both name the third take, whose clips are ignored on both cameras.
    // The next one links to the very part it stands on.
    addMark(b, f.scene2, f.heading2, {8, 0.2, 130, f.takes[2], f.action2, 80, 5});
    addMark(b, f.scene2, f.dualLeft, {9, 0.8, 200, f.takes[2], f.dualLeft, 30, 20});
    addMark(b, f.scene2, f.action2b, {4, 0.5, 250});
    return f;
}

// The location and length give a character range in the part's text: 4 and 5 on "She hands it
// over." pick out "hands". Takes are not part of the row; they are attached afterwards through the
// returned key.
qint64 LinedScriptFixture::addActionNoteRow(qint64 partID, qint64 changeType, const QString& note,
                                            qint64 location, qint64 length, qint64 firstShot, qint64 version)
{
    return add(QStringLiteral("tblActionNote"), {{QStringLiteral("ScriptPartID"), partID},
                                                 {QStringLiteral("ChangeType"), changeType},
                                                 {QStringLiteral("Note"), note},
                                                 {QStringLiteral("LinkWordPosition"), 1},
                                                 {QStringLiteral("LinkWordRangeLocation"), location},
                                                 {QStringLiteral("LinkWordRangeLength"), length},
                                                 {QStringLiteral("FirstShotFlag"), firstShot},
                                                 {QStringLiteral("IncludeOnLinedScriptFlag"), 1},
                                                 {QStringLiteral("ScriptPartVersion"), version}});
}

// Unlike action notes, a change also stores the words it refers to and can name a character. The
// version says which state of the part the change was made on; addNotes passes 1 for two changes
// to the same line.
qint64 LinedScriptFixture::addDialogChangeRow(qint64 partID, qint64 changeType, const QString& dialog,
                                              const QString& linkWord, qint64 location, qint64 length,
                                              const QString& character, qint64 version)
{
    return add(QStringLiteral("tblDialogChange"), {{QStringLiteral("ScriptPartID"), partID},
                                                   {QStringLiteral("ChangeType"), changeType},
                                                   {QStringLiteral("Dialog"), dialog},
                                                   {QStringLiteral("LinkWord"), linkWord},
                                                   {QStringLiteral("CharacterName"), character},
                                                   {QStringLiteral("LinkWordPosition"), 1},
                                                   {QStringLiteral("LinkWordRangeLocation"), location},
                                                   {QStringLiteral("LinkWordRangeLength"), length},
                                                   {QStringLiteral("IncludeOnLinedScriptFlag"), 1},
                                                   {QStringLiteral("ScriptPartVersion"), version}});
}

// Adds one note or change of each sort to a pane from buildFullPane. Each row is written before
// its take is attached, because the attachment needs the row's key. The first-shot note and the
// modified line are left without a take.
PaneNotes LinedScriptFixture::addNotes(const FullPane& f)
{
    PaneNotes n;
    n.action = addActionNoteRow(f.action1, 1, QStringLiteral("Cup slips, nearly drops."), 0, 3);
    addActionNoteTake(n.action, f.takes[0]);
    // Its only take is the third, whose clips have the status Ignore on both cameras.
    n.ignored = addActionNoteRow(f.action2, 1, QStringLiteral("Rain machine late."), 0, 4);
    addActionNoteTake(n.ignored, f.takes[2]);
    n.firstShot = addActionNoteRow(f.heading2, 1, QStringLiteral("First shot of the garden."), 0, 3, 1);
    n.omittedAction = addActionNoteRow(f.action2b, 2, QString(), 4, 5);
    addActionNoteTake(n.omittedAction, f.takes[1]);
    // The location counts 12 plus the length of the character's name before the spoken text. For
    // BOB the text starts at 15, where "Thanks." begins; for ALICE it starts at 17, so "always", 7
    // characters in, is at 24 below.
    n.alternate = addDialogChangeRow(f.dialogue1, 1, QStringLiteral("Thanks, really."),
                                     QStringLiteral("Thanks."), 15, 7);
    addDialogChangeTake(n.alternate, f.takes[0]);
    n.omittedDialogue = addDialogChangeRow(f.numbered, 2, QString(), QStringLiteral("always"), 24, 6);
    addDialogChangeTake(n.omittedDialogue, f.takes[1]);
    // A length of 0 marks a point and not a word: the new line goes in at 17, the start of ALICE's
    // speech, and there is no link word.
    n.inserted =
        addDialogChangeRow(f.dualLeft, 3, QStringLiteral("Wait."), QString(), 17, 0, QStringLiteral("ALICE"));
    addDialogChangeTake(n.inserted, f.takes[0]);
    n.modified = addDialogChangeRow(f.dialogue1, -1, QStringLiteral("Thanks."),
                                    QStringLiteral("Thanks, really."), 15, 15, {}, 1);
    n.laterVersion = addDialogChangeRow(f.dialogue1, 1, QStringLiteral("Thanks, truly."),
                                        QStringLiteral("really"), 24, 6, {}, 1);
    addDialogChangeTake(n.laterVersion, f.takes[1]);
    return n;
}

// Adds a second shot over scenes 1 and 2 of the pane, with one circled take on two cameras. Its
// shot number 3 follows the 1 and 2 used by the other builders.
CoveringShot LinedScriptFixture::addCoveringShot(const FullPane& f)
{
    CoveringShot c;
    const qint64 wide = addShotLookType(QStringLiteral("wide"), 1, 1);
    const qint64 medium = addShotLookType(QStringLiteral("medium"), 2, 2);
    c.shot = addShot(day, QStringLiteral("1C"), QStringLiteral("Regular"), 3);
    const qint64 slate = addSlate(c.shot, QStringLiteral("1C"));
    addShotScene(c.shot, f.scene1, 1);
    addShotScene(c.shot, f.scene2, 2);
    c.take = addTake(c.shot, 1);
    const qint64 types[] = {cameraTypeA, cameraTypeB};
    // Looks and types are matched by index: camera A is wide and camera B is medium.
    const qint64 looks[] = {wide, medium};
    for (int i = 0; i < 2; ++i) {
        const qint64 camera = addCamera(c.shot, slate, types[i]);
        fixture::SettingValues values;
        values.shotLookID = looks[i];
        const qint64 setting = addCameraSetting(camera, values);
        fixture::ClipValues clip;
        clip.status = QStringLiteral("Circle");
        addClip(addTakeCameraSetting(c.take, setting), clip);
        c.lines.append(addCameraLine(camera, 0));
    }
    // Camera A has an opening mark at the top of each scene and a type 4 mark halfway down the
    // action of scene 2. Camera B is marked in scene 2 only, a fifth of the way into that same
    // action.
    addMark(c.lines[0], f.scene1, f.heading1, {1, 0, 0});
    addMark(c.lines[0], f.scene2, f.heading2, {1, 0, 0});
    addMark(c.lines[0], f.scene2, f.action2, {4, 0.5, 0});
    addMark(c.lines[1], f.scene2, f.action2, {2, 0.2, 0});
    return c;
}
