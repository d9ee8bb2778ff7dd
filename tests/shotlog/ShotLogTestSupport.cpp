/*
 * Supplies what the shot log tests run on: a window of plain widgets that logs calls made on it, a
 * production with ready-made rows, scripted alert answers and small text and hash helpers.
 * RecordingShotWindow borrows rows from a Production in open() and returns them in close(), so the
 * production must still exist at that point. ShotLogProduction fills its keys while being
 * constructed, and addSlate and addTake fall back on them. AlertAnswers works through static state
 * in AlertWindowController, so two instances alive together would replace each other's answers.
 * Text from alertOf has the same form as an entry of asked(), which lets a test compare the two.
 */
#include "ShotLogTestSupport.h"

#include "Shared_Classes/Database_Classes/CameraLine.h"
#include "Shared_Classes/Database_Classes/CameraLinePart.h"
#include "Shared_Classes/Database_Classes/Scene.h"
#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/ShotScene.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "app/AlertWindowController.h"
#include "linedscript/CameraLineViewController.h"
#include "platform/core/LocalizedStrings.h"
#include "queries/CompleteClip.h"
#include "store/Production.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// The parent owns the new widget. Lookups by object name, such as findChild, need the exact
// spelling, so a changed name here breaks them without a compile error.
template <class T> T* named(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPushButton* button(QWidget* parent, const char* name, const QString& title)
{
    auto* b = named<QPushButton>(parent, name);
    b->setText(title);
    return b;
}

} // namespace

// The widgets are built once and kept through every open() and close(), which change only the
// rows.
RecordingShotWindow::RecordingShotWindow()
{
    buildOutlets();
}

// Returns rows still borrowed; when nothing is open, close() does nothing.
RecordingShotWindow::~RecordingShotWindow()
{
    close();
}

// Lays out a row of fields above a horizontal splitter, with scenes, comments and buttons on the
// left and the video area with its tabs on the right. Everything hangs below outlets, which frees
// it.
void RecordingShotWindow::buildOutlets()
{
    outlets.setObjectName(QStringLiteral("ShotWindowController"));
    outlets.resize(1280, 800);
    auto* layout = new QVBoxLayout(&outlets);

    auto* fields = new QHBoxLayout;
    fields->addWidget(new QLabel(QStringLiteral("Slate"), &outlets));
    fields->addWidget(named<QLineEdit>(&outlets, "tfSHSlates"));
    fields->addWidget(new QLabel(QStringLiteral("Take"), &outlets));
    fields->addWidget(named<QLineEdit>(&outlets, "tfSHTake"));
    fields->addWidget(new QLabel(QStringLiteral("Scene"), &outlets));
    fields->addWidget(named<QLineEdit>(&outlets, "tfSHSceneNumber"));
    auto* shotType = named<QComboBox>(&outlets, "cmbShotType");
    shotType->addItems({QStringLiteral("Regular"), QStringLiteral("Retake"), QStringLiteral("Other")});
    fields->addWidget(shotType);
    fields->addWidget(named<QLineEdit>(&outlets, "tfWildTrackDescription"));
    for (const char* name : {"lblSelectedShotTake", "lblSelectedSlate", "lblSelectedWildTrack"})
        fields->addWidget(named<QLabel>(&outlets, name));
    layout->addLayout(fields);

    auto* split = new DraggableSplitter(Qt::Horizontal, &outlets);
    split->setObjectName(QStringLiteral("splitShotWindow"));
    auto* left = new QWidget(split);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->addWidget(named<QTableView>(left, "lstScenesInShot"));
    auto* sceneButtons = new QHBoxLayout;
    sceneButtons->addWidget(button(left, "cmdShotSceneUp", QStringLiteral("Up")));
    sceneButtons->addWidget(button(left, "cmdShotSceneDown", QStringLiteral("Down")));
    sceneButtons->addWidget(button(left, "cmdShotSceneRemove", QStringLiteral("Remove")));
    leftLayout->addLayout(sceneButtons);
    leftLayout->addWidget(named<QTextEdit>(left, "tvSHTakeComments"));
    auto* notes = new QGridLayout;
    // Each entry gives the button's object name, its label's object name and the button's title.
    const char* noteButtons[][3] = {{"cmdActionNote", "lblActionNote", "Action"},
                                    {"cmdOmitAction", "lblOmitAction", "Omit Action"},
                                    {"cmdInsertDialogue", "lblInsertDialogue", "Insert"},
                                    {"cmdAlternateDialogue", "lblAlternateDialogue", "Alternate"},
                                    {"cmdOmitDialogue", "lblOmitDialogue", "Omit Dialogue"},
                                    {"cmdAddCameraToShot", "lblAddCameraToShot", "Add Camera"},
                                    {"cmdShowCoverage", "lblShowCoverage", "Coverage"}};
    int r = 0;
    for (const auto& note : noteButtons) {
        notes->addWidget(button(left, note[0], QString::fromLatin1(note[2])), r, 0);
        auto* label = named<QLabel>(left, note[1]);
        // The spaces give the label some width, so the background that buttonWithLabel() colours
        // can be seen.
        label->setText(QStringLiteral("   "));
        // The row number rises only once the label is placed, so a button and its label share a
        // row: cmdActionNote and lblActionNote both land in row 0, in columns 0 and 1.
        notes->addWidget(label, r++, 1);
    }
    leftLayout->addLayout(notes);
    auto* takeButtons = new QHBoxLayout;
    takeButtons->addWidget(button(left, "cmdTakePrevious", QStringLiteral("Previous")));
    takeButtons->addWidget(button(left, "cmdTakeNext", QStringLiteral("Next")));
    takeButtons->addWidget(button(left, "cmdTakeDelete", QStringLiteral("Delete")));
    leftLayout->addLayout(takeButtons);

    auto* video = new DraggableSplitter(Qt::Vertical, split);
    video->setObjectName(QStringLiteral("splitVideo"));
    auto* picture = new QLabel(QStringLiteral("Video"), video);
    picture->setAlignment(Qt::AlignCenter);
    auto* tabs = named<QTabWidget>(video, "tbVideo");
    tabs->addTab(named<QTableView>(tabs, "lstTakesThisSlate"), QStringLiteral("Takes"));
    tabs->addTab(named<QTableView>(tabs, "lstTakesThisWildTrack"), QStringLiteral("Wild Track"));
    auto* others = new QWidget(tabs);
    auto* othersLayout = new QVBoxLayout(others);
    othersLayout->addWidget(named<QTableView>(others, "lstOtherSlates"));
    othersLayout->addWidget(named<QTableView>(others, "lstOtherWildTracks"));
    tabs->addTab(others, QStringLiteral("Other Slates"));
    // The sizes add up to the window's own: 200 + 600 is the height of 800, and 320 + 960 below is
    // the width of 1280. The splitters scale them to the room they really get.
    video->setSizes({200, 600});
    split->setSizes({320, 960});
    // The stretch of 1 gives spare height to the splitter instead of the row of fields.
    layout->addWidget(split, 1);
}

void RecordingShotWindow::open(Production* production, qint64 shotID, qint64 takeID)
{
    // Rows from an earlier open() must go back to the production they came from, so this runs
    // before m_production is replaced.
    close();
    m_production = production;
    production->retainShot(m_shots, shotID);
    // When no shot is found, shot stays null and loadRows() leaves the clips alone. Likewise take
    // stays null for a takeID of 0 or less.
    shot = m_shots.isEmpty() ? nullptr : m_shots.first();
    if (takeID > 0)
        production->retainTake(m_takes, takeID);
    take = m_takes.isEmpty() ? nullptr : m_takes.first();
    production->retainShotScenesForShotID(m_shotScenes, shotID);
    std::sort(m_shotScenes.begin(), m_shotScenes.end(),
              [](const auto& a, const auto& b) { return a->shotOrder() < b->shotOrder(); });
    // Copied after the sort so that scenes is in shotOrder too. The lists then part ways:
    // appendShotScene() adds to scenes alone, while m_shotScenes keeps what was retained here and
    // is what close() releases.
    scenes = m_shotScenes;
    for (const auto& shotScene : m_shotScenes)
        production->retainScene(heldScenes, shotScene->sceneID());
    loadRows();
}

void RecordingShotWindow::loadRows()
{
    if (!shot)
        return;
    m_production->retainCompleteClips(clips, shot->shotID(), false);
    m_production->sortClipsForFaceSheet(clips);
}

void RecordingShotWindow::refillTakeTables()
{
    calls << QStringLiteral("refillTakeTables");
    // The list tells the production which clips to give back, so it is released before it is
    // cleared; the other order would leave them retained.
    m_production->releaseCompleteClips(clips, false);
    clips.clear();
    loadRows();
}

// Gives back what open() and the tests borrowed, then forgets the production, so a second call
// returns at once. The calls log is kept and can still be read afterwards.
void RecordingShotWindow::close()
{
    if (!m_production)
        return;
    // Columns are deleted before any rows are released, because they can be built on the cameras
    // and settings of the loaded clips.
    qDeleteAll(columns);
    columns.clear();
    m_production->releaseCompleteClips(clips, false);
    clips.clear();
    // open() does not fill these three lists or heldSettings. Whatever is put in them is taken to
    // be retained from the same production.
    for (auto* rows : {&wildTrackRows, &otherSlateRows, &otherWildTrackRows}) {
        m_production->releaseCompleteClips(*rows, false);
        rows->clear();
    }
    m_production->releaseCameraSettings(heldSettings, false);
    heldSettings.clear();
    m_production->releaseScenes(heldScenes, false);
    heldScenes.clear();
    m_production->releaseShotScenes(m_shotScenes, false);
    m_shotScenes.clear();
    scenes.clear();
    m_production->releaseTakes(m_takes, false);
    m_takes.clear();
    m_production->releaseShots(m_shots, false);
    m_shots.clear();
    shot.reset();
    take.reset();
    m_production = nullptr;
}

void RecordingShotWindow::appendShotScene(const std::shared_ptr<ShotScene>& shotScene)
{
    calls << QStringLiteral("appendShotScene");
    scenes.append(shotScene);
}

void RecordingShotWindow::deleteCameraLineParts()
{
    calls << QStringLiteral("deleteCameraLineParts");
    for (CameraLineViewController* column : columns)
        if (column->cameraLine()) {
            // The parts are deleted from the database first and dropped from the line after the
            // loop, so the list is not changed while it is being walked. Columns without a camera
            // line are passed over.
            for (const auto& part : column->cameraLine()->cameraLineParts())
                part->deleteFromDatabase();
            column->cameraLine()->cameraLineParts().clear();
        }
}

void RecordingShotWindow::buttonWithLabel(QAbstractButton* target, QLabel* label, bool on)
{
    // Logged before the null checks, so a call without a button is recorded too, with an empty
    // name. Switching on cmdTakeNext gives "buttonWithLabel:cmdTakeNext:1".
    calls << QStringLiteral("buttonWithLabel:%1:%2").arg(target ? target->objectName() : QString()).arg(on);
    if (target)
        target->setEnabled(on);
    if (label) {
        QPalette palette = label->palette();
        QColor colour = palette.color(QPalette::Window);
        // Only the opacity changes: full when on, 8 percent when off, with the label's own colour
        // kept. A label does not fill its background by default, hence setAutoFillBackground
        // below.
        colour.setAlphaF(on ? 1.0f : 0.08f);
        palette.setColor(QPalette::Window, colour);
        label->setAutoFillBackground(true);
        label->setPalette(palette);
    }
}

// ---- the production ----

ShotLogProduction::ShotLogProduction()
{
    keys.typeA = addCameraType(QStringLiteral("A"), 1);
    keys.typeB = addCameraType(QStringLiteral("B"), 2);
    keys.typeC = addCameraType(QStringLiteral("C"), 3);
    keys.regular =
        add(QStringLiteral("tblTakeType"),
            {{QStringLiteral("Description"), QStringLiteral("Regular")}, {QStringLiteral("SortOrder"), 1}});
    keys.pickUp =
        add(QStringLiteral("tblTakeType"),
            {{QStringLiteral("Description"), QStringLiteral("Pick Up")}, {QStringLiteral("SortOrder"), 2}});
    keys.insert =
        add(QStringLiteral("tblTakeType"),
            {{QStringLiteral("Description"), QStringLiteral("Insert")}, {QStringLiteral("SortOrder"), 3}});
    // These settings hold the keys of the take types as text, so they must follow the inserts that
    // return those keys.
    setSetting(QStringLiteral("REGULARTAKETYPE"), QString::number(keys.regular));
    setSetting(QStringLiteral("PICKUPTAKETYPE"), QString::number(keys.pickUp));
    keys.selectGood = addSelectType(QStringLiteral("Good"), 1);
    keys.selectPickUp = addSelectType(QStringLiteral("Best"), 2);
    keys.modeNormal = addCameraModeType(QStringLiteral("Normal"), 1);
    keys.modeSlow = addCameraModeType(QStringLiteral("Slow Motion"), 2);
    keys.lookWide = addShotLookType(QStringLiteral("Wide"), 1, 1);
    keys.lookCU = addShotLookType(QStringLiteral("Close Up"), 4, 2);
    keys.shutter180 = addShutterAngleType(QStringLiteral("180"), 1);
    keys.shutter90 = addShutterAngleType(QStringLiteral("90"), 2);
    keys.day1 = addShootDay(1, 0, QStringLiteral("Day 1"));
    // addSlate() ties its shots to this scene, so it has to exist before the first slate is added.
    scene12 = addScene(QStringLiteral("12"), 1);
    addScriptPart(scene12, 1);
}

fixture::ShotSetup ShotLogProduction::addSlate(const QString& slate, const QList<qint64>& cameraTypes,
                                               const fixture::SettingValues& setting, qint64 dayID)
{
    // A dayID of 0 stands for the shoot day made in the constructor.
    return addShotWithCameras(dayID ? dayID : keys.day1, slate, cameraTypes, {scene12},
                              QStringLiteral("Regular"), 0, setting);
}

// Adds a take with one camera setting for each entry of settings. The first camera gets
// runsOnFirstCamera clips and the others one each; clipIDs lists them camera by camera, in run
// order.
fixture::TakeSetup ShotLogProduction::addTake(const fixture::ShotSetup& shot, qint64 takeNumber,
                                              const QList<qint64>& settings, int runsOnFirstCamera,
                                              qint64 takeTypeID)
{
    fixture::TakeSetup setup;
    setup.takeID = ShootingFixture::addTake(shot.shotID, takeNumber);
    // The type is written separately because the base addTake() is given only the shot and the
    // number. A negative takeTypeID means the regular type, while 0 is stored as it is.
    value(QStringLiteral("UPDATE tblTake SET TakeTypeID = ? WHERE TakeID = ?"),
          {takeTypeID < 0 ? keys.regular : takeTypeID, setup.takeID});
    for (int i = 0; i < settings.size(); ++i) {
        const qint64 takeSetting = addTakeCameraSetting(setup.takeID, settings[i]);
        setup.takeCameraSettingIDs.append(takeSetting);
        const int runs = i == 0 ? runsOnFirstCamera : 1;
        for (int run = 0; run < runs; ++run) {
            fixture::ClipValues clip;
            // The minute is the take number and the second is i * 10 + run: take 3 starts at
            // 10:03:00 and 10:03:01 for two runs on the first camera, and at 10:03:10 on the
            // second. Start times stay distinct within a take up to ten runs on the first camera,
            // and valid up to take 59 and six cameras.
            clip.start = QStringLiteral("03/14/2024 10:%1:%2")
                             .arg(takeNumber, 2, 10, QLatin1Char('0'))
                             .arg(i * 10 + run, 2, 10, QLatin1Char('0'));
            setup.clipIDs.append(addClip(takeSetting, clip));
        }
    }
    return setup;
}

AlertAnswers::AlertAnswers(QList<int> answers) : m_answers(std::move(answers))
{
    // Drops alerts left from before, so asked() reports only those raised during this object's
    // life.
    AlertWindowController::clearRequests();
    AlertWindowController::setResponder(
        [this](const AlertRequest&) { return m_answers.isEmpty() ? 1 : m_answers.takeFirst(); });
}

AlertAnswers::~AlertAnswers()
{
    // The responder points into this object and must be removed before the object is gone.
    AlertWindowController::setResponder({});
    AlertWindowController::clearRequests();
}

QStringList AlertAnswers::asked() const
{
    QStringList asked;
    for (const AlertRequest& r : AlertWindowController::requests()) {
        QStringList parts{r.title, r.message, r.button1Caption};
        // An alert with one button gives three parts, title, message and caption; a second caption
        // adds a fourth.
        if (!r.button2Caption.isEmpty())
            parts << r.button2Caption;
        asked << parts.join(QStringLiteral(" / "));
    }
    return asked;
}

QByteArray fileHash(const QString& path)
{
    QFile file(path);
    // An unreadable file gives an empty array, which differs from the hash of an empty file, as
    // that still has 32 bytes. Two unreadable files therefore compare equal.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Looks up each key's text and joins them in the order given. To match an entry of asked(), list
// the keys as title, message, first button and, if there is one, second button.
QString alertOf(std::initializer_list<const char*> keys)
{
    QStringList parts;
    for (const char* key : keys)
        parts << LocalizedStrings::text(key);
    return parts.join(QStringLiteral(" / "));
}
