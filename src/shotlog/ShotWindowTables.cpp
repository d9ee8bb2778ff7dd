/*
 * Fills and wires the tables of a shot window: four take tables and the list of scenes in the
 * shot. The constructor builds one model per table and looks up the views by object name under the
 * outlets widget; a take table without a view still gets its model. Reloading pulls clips and
 * scenes from the host into those models. A changed selection then ends in
 * tableViewSelectionDidChange, which sets buttons, labels and the window title. Combo-box cells
 * carry an integer tag that is turned into a list of texts or the index of a text.
 */
#include "shotlog/ShotWindowTables.h"

#include "Shared_Classes/Database_Classes/Shot.h"
#include "Shared_Classes/Database_Classes/Take.h"
#include "Shared_Classes/Picklist_Classes/CameraModeType.h"
#include "Shared_Classes/Picklist_Classes/SelectType.h"
#include "Shared_Classes/Picklist_Classes/ShotLookType.h"
#include "Shared_Classes/Picklist_Classes/ShutterAngleType.h"
#include "Shared_Classes/Picklist_Classes/TakeType.h"
#include "linedscript/ShotWindowHost.h"
#include "platform/core/LocalizedStrings.h"
#include "queries/CompleteClip.h"
#include "shotlog/ScenesInShotModel.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "ui/CellButtonDelegate.h"
#include "ui/DocumentDelegate.h"
#include "ui/TableEditing.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>

namespace
{

// Status texts come from the localized strings, the other lists from the production's pick lists.
// None marks a tag without a list.
enum class ComboList { None, Status, SelectTypes, TakeTypes, CameraModes, ShotLooks, ShutterAngles };

// The hundreds digit of a tag names the table (1 this slate, 2 this wild track, 3 other slates, 4
// other wild tracks), but the last digits do not line up between tables: take types are 103, 203
// and 403, yet 307 for the other slates. A new tag therefore needs its own case here as well as
// its place in defaultColumns.
ComboList listForTag(int tag)
{
    switch (tag) {
    case 101:
    case 201:
    case 302:
    case 401:
        return ComboList::Status;
    case 102:
    case 202:
    case 303:
    case 402:
        return ComboList::SelectTypes;
    case 103:
    case 203:
    case 307:
    case 403:
        return ComboList::TakeTypes;
    case 104:
    case 304:
        return ComboList::CameraModes;
    case 105:
    case 301:
        return ComboList::ShotLooks;
    case 106:
    case 305:
        return ComboList::ShutterAngles;
    // Tag 0, the default in column(), ends here, so columns without a tag have no list.
    default:
        return ComboList::None;
    }
}

// Gives one text per item in list order, with an empty string where an item has no description.
// Skipping such items would shift the later positions, and they would no longer match the index
// that indexOfItem returns.
template <class Item> QStringList descriptions(const QList<std::shared_ptr<Item>>& items)
{
    QStringList texts;
    for (const auto& item : items)
        texts.append(item->description().value_or(QString()));
    return texts;
}

// Compares shared pointers, not descriptions, so the item must be the very object held in the
// list; an equal copy yields -1, as does null.
template <class Item>
int indexIn(const QList<std::shared_ptr<Item>>& items, const std::shared_ptr<Item>& item)
{
    if (!item)
        return -1;
    for (int i = 0; i < items.size(); ++i)
        if (items[i] == item)
            return i;
    return -1;
}

TakeColumn column(const char* id, const char* title, int tag = 0)
{
    return {QString::fromLatin1(id), QString::fromLatin1(title), tag};
}

// The columns of a camera setting, shared by the two slate tables.
QList<TakeColumn> settingColumns()
{
    return {column("lens", "Lens"),
            column("filter", "Filter"),
            column("fOrTStop", "Stop"),
            column("lensHeight", "Height"),
            column("characterDistance", "Distance"),
            column("frameRate", "FPS"),
            column("shotDescription", "Description"),
            column("editorDescription", "Editor Description"),
            column("effects", "Effects"),
            column("vfx", "VFX")};
}

// The clip and camera columns of a slate table, with the tags of its combo-box lists.
QList<TakeColumn> slateColumns(int statusTag, int takeTypeTag, int modeTag, int lookTag, int shutterTag)
{
    return {column("displayTakeNumber", "Take"),
            column("cameraTypeDescription", "Cam"),
            column("clipStatus", "Status", statusTag),
            column("recordedTime", "Time"),
            column("cameraRoll", "Roll"),
            column("clipNumber", "Clip"),
            column("soundRoll", "Sound"),
            column("tailSlate", "Tail"),
            column("takeType", "Take Type", takeTypeTag),
            column("cameraMode", "Mode", modeTag),
            column("shotLookDescription", "Look", lookTag),
            column("shutterAngle", "Shutter", shutterTag)};
}

// These columns close the clip part of all four take tables; only the tag of the select list
// differs, for example 102 for this slate and 402 for the other wild tracks.
QList<TakeColumn> clipColumns(int selectTag)
{
    return {column("selectTypeDescription", "Select", selectTag),
            column("selectComments", "Comments"),
            column("technicalComments", "Technical"),
            column("timecodeIn", "TC In"),
            column("timecodeOut", "TC Out"),
            column("startDateTime", "Start"),
            column("endDateTime", "End"),
            column("takeComplete", "Complete")};
}

} // namespace

// The delegates are made before the tables because wireTable installs m_comboDelegate on each view
// it finds. Delegates and models have this object as their parent, so they are destroyed with it.
ShotWindowTables::ShotWindowTables(Production* production, ShotWindowHost* host, QWidget* outlets,
                                   QObject* parent)
    : QObject(parent), m_production(production), m_host(host), m_outlets(outlets)
{
    m_comboDelegate = new PickListComboDelegate(this, TakeTableModel::TagRole, this);
    m_sceneButtonDelegate = new CellButtonDelegate(ScenesInShotModel::ButtonEnabledRole, this);
    for (TakeTable table :
         {TakeTable::ThisSlate, TakeTable::ThisWildTrack, TakeTable::OtherSlates, TakeTable::OtherWildTracks})
        wireTable(table);

    // Built even when no scenes view is found, because reloadScenes uses the model without
    // checking for a view.
    m_scenesModel = new ScenesInShotModel(production, this);
    if (outlets)
        m_lstScenesInShot = outlets->findChild<QTableView*>(QStringLiteral("lstScenesInShot"));
    if (m_lstScenesInShot) {
        // Must come before the header and selection calls below: the header has sections 0 to 3
        // only once a model supplies the columns, and setModel gives the view a new selection
        // model to connect to.
        m_lstScenesInShot->setModel(m_scenesModel);
        m_lstScenesInShot->setItemDelegateForColumn(2, m_sceneButtonDelegate);
        m_lstScenesInShot->setItemDelegateForColumn(3, m_sceneButtonDelegate);
        m_lstScenesInShot->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_lstScenesInShot->setSelectionMode(QAbstractItemView::SingleSelection);
        // The scene number and the two button columns keep their widths; the heading takes the rest,
        // so the buttons stay in sight at the window's default width.
        QHeaderView* header = m_lstScenesInShot->horizontalHeader();
        header->setMinimumSectionSize(24);
        // The fixed columns take 48 + 52 + 52 = 152 pixels. In a viewport 300 pixels wide, the
        // stretched column 1 gets the remaining 148.
        for (const auto& [column, width] : {std::pair{0, 48}, std::pair{2, 52}, std::pair{3, 52}}) {
            header->setSectionResizeMode(column, QHeaderView::Fixed);
            header->resizeSection(column, width);
        }
        header->setSectionResizeMode(1, QHeaderView::Stretch);
        connect(m_lstScenesInShot->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this] { tableViewSelectionDidChange(m_lstScenesInShot); });
        connect(m_sceneButtonDelegate, &CellButtonDelegate::cellButtonClicked, this,
                [this](const QString& id, int row) {
                    emit cellButtonClicked(QStringLiteral("lstScenesInShot"), id, row);
                });
    }

    if (outlets) {
        // These names are the ones constrainSplitPosition knows; a splitter with another name
        // would get no limits. A name that is not found is skipped.
        for (const char* name : {"splitShotWindow", "splitVideo"})
            if (auto* splitter = outlets->findChild<QSplitter*>(QString::fromLatin1(name)))
                wireSplitter(splitter);
    }
}

ShotWindowTables::~ShotWindowTables() = default;

// The name serves twice: wireTable finds the view by it, and cellButtonClicked sends it along to
// say which table was clicked. A changed name must therefore match both the widget's object name
// and whatever receives the signal.
QString ShotWindowTables::tableName(TakeTable table)
{
    switch (table) {
    case TakeTable::ThisSlate:
        return QStringLiteral("lstTakesThisSlate");
    case TakeTable::ThisWildTrack:
        return QStringLiteral("lstTakesThisWildTrack");
    case TakeTable::OtherSlates:
        return QStringLiteral("lstOtherSlates");
    case TakeTable::OtherWildTracks:
        return QStringLiteral("lstOtherWildTracks");
    }
    return {};
}

// The order here is the order on screen, and wireTable sets button delegates by these positions.
// Each table passes its own tags, so a tag identifies the table as well as the list.
QList<TakeColumn> ShotWindowTables::defaultColumns(TakeTable table)
{
    QList<TakeColumn> columns;
    switch (table) {
    case TakeTable::ThisSlate:
        columns = slateColumns(101, 103, 104, 105, 106);
        columns += settingColumns();
        columns += clipColumns(102);
        columns += column("showPhotos", "Photos");
        break;
    case TakeTable::OtherSlates:
        columns = {column("showShot", "Slate")};
        // The tags are plain integers, so the compiler does not notice a swap. They go in as
        // status, take type, mode, look and shutter, which is why 302 comes first and 301 fourth.
        columns += slateColumns(302, 307, 304, 301, 305);
        columns += column("shotType", "Shot Type");
        columns += settingColumns();
        columns += clipColumns(303);
        columns += column("showPhotos", "Photos");
        break;
    case TakeTable::ThisWildTrack:
    case TakeTable::OtherWildTracks: {
        const bool own = table == TakeTable::ThisWildTrack;
        // The wild track name appears only in the table of other wild tracks, as its first column,
        // which moves every later column one place to the right.
        if (!own)
            columns += column("showShot", "Wild Track");
        columns += {column("displayTakeNumber", "Take"),
                    column("clipStatus", "Status", own ? 201 : 401),
                    column("recordedTime", "Time"),
                    column("soundRoll", "Sound"),
                    column("takeType", "Take Type", own ? 203 : 403),
                    column("slateDescription", "Description")};
        columns += clipColumns(own ? 202 : 402);
        break;
    }
    }
    return columns;
}

// Creates the model first and stores it even if the view is missing, so reloadTable can fill any
// of the four models without a null check. The rest applies only to a view that was found.
void ShotWindowTables::wireTable(TakeTable table)
{
    const int i = static_cast<int>(table);
    auto* model = new TakeTableModel(m_production, m_host, defaultColumns(table), this);
    // Edits made in the model come back to setObjectValue together with their table. The table is
    // captured by value, as this parameter is gone when the handler runs.
    model->setEditHandler([this, table](int row, const QString& columnId, const QVariant& value) {
        setObjectValue(table, value, columnId, row);
    });
    m_models[i] = model;
    QTableView* view = m_outlets ? m_outlets->findChild<QTableView*>(tableName(table)) : nullptr;
    m_views[i] = view;
    if (!view)
        return;
    view->setModel(model);
    // Covers the whole view. A delegate set for a single column takes precedence in Qt, so the
    // button columns assigned below do not use this one.
    view->setItemDelegate(m_comboDelegate);
    auto* buttons = new CellButtonDelegate(0, this);
    connect(buttons, &CellButtonDelegate::cellButtonClicked, this,
            [this, table](const QString& id, int row) { emit cellButtonClicked(tableName(table), id, row); });
    for (int c = 0; c < model->columnCount(); ++c)
        if (TakeTableModel::isButtonColumn(model->columns()[c].id))
            view->setItemDelegateForColumn(c, buttons);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    keepEditsInPlace(view);
    // A single click on an unselected row just selects it; editing starts with a double click, the
    // edit key or a click on an item already selected.
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::SelectedClicked);
    view->verticalHeader()->setDefaultSectionSize(20);
    view->horizontalHeader()->setDefaultSectionSize(76);
    // Has to follow setModel, which replaces the view's selection model; a connection made earlier
    // would listen to the wrong object.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, view] { tableViewSelectionDidChange(view); });
}

// Null when the outlets hold no view of that name, so callers must check.
QTableView* ShotWindowTables::view(TakeTable table) const
{
    return m_views[static_cast<int>(table)];
}

TakeTableModel* ShotWindowTables::model(TakeTable table) const
{
    return m_models[static_cast<int>(table)];
}

// Without a host the models keep their rows. After new rows arrive, the two tables of the current
// shot also select the current take; the other two have no such step.
void ShotWindowTables::reloadTable(TakeTable table)
{
    if (!m_host)
        return;
    switch (table) {
    case TakeTable::ThisSlate:
        model(table)->setClips(m_host->takesThisSlate());
        showCurrentTake(table);
        break;
    case TakeTable::ThisWildTrack:
        model(table)->setClips(m_host->takesThisWildTrack());
        showCurrentTake(table);
        break;
    case TakeTable::OtherSlates:
        model(table)->setClips(m_host->otherSlates());
        break;
    case TakeTable::OtherWildTracks:
        model(table)->setClips(m_host->otherWildTracks());
        break;
    }
}

// Uses m_host without a check and relies on reloadTable having tested it.
void ShotWindowTables::showCurrentTake(TakeTable table)
{
    // Only the takes table of the window's kind drives the take buttons.
    QTableView* shown = view(table);
    // The last test compares two booleans: a slate table goes on when the window is not a wild
    // track (false, false), a wild track table when it is (true, true). A mixed pair returns, so
    // the table of the other kind leaves buttons and label alone.
    if (!shown || !shown->selectionModel() || (table == TakeTable::ThisWildTrack) != m_host->isWildTrack())
        return;
    const auto take = m_host->currentTake();
    const auto& rows = model(table)->clips();
    // A null current take ends the loop before its first pass. Takes are matched by takeID, so a
    // clip holding a different object for the same take is still found.
    for (int row = 0; take && row < rows.size(); ++row)
        if (rows.at(row)->take() && rows.at(row)->take()->takeID() == take->takeID()) {
            // The buttons are not set here: the changed selection reaches
            // tableViewSelectionDidChange through the connection made in wireTable.
            shown->selectRow(row);
            return;
        }
    // No row matches the current take, so the handler is called directly to bring the buttons in
    // line with the new row count and whatever is selected.
    tableViewSelectionDidChange(shown);
}

void ShotWindowTables::reloadTakeTables()
{
    for (TakeTable table :
         {TakeTable::ThisSlate, TakeTable::ThisWildTrack, TakeTable::OtherSlates, TakeTable::OtherWildTracks})
        reloadTable(table);
}

void ShotWindowTables::reloadScenes()
{
    if (!m_host)
        return;
    // The host may return a null pointer here, which is passed on to the model as an empty list.
    const QList<std::shared_ptr<Scene>>* scenes = m_host->tmpScenes();
    m_scenesModel->setRows(m_host->scenesInShot(), scenes ? *scenes : QList<std::shared_ptr<Scene>>());
}

// ---- combo-box cells ----

QStringList ShotWindowTables::comboItems(int tag) const
{
    const PickLists* lists = m_production ? m_production->pickLists() : nullptr;
    switch (listForTag(tag)) {
    case ComboList::Status:
        // The position in this list is the index that indexOfItem reports for a status, so HOLD is
        // 2. It needs no pick lists and works without a production; the other lists are then
        // empty.
        return {LocalizedStrings::text("ACTIVE"), LocalizedStrings::text("CIRCLE"),
                LocalizedStrings::text("HOLD"), LocalizedStrings::text("IGNORE")};
    case ComboList::SelectTypes:
        return lists ? descriptions(lists->selectTypes()) : QStringList();
    case ComboList::TakeTypes:
        return lists ? descriptions(lists->takeTypes()) : QStringList();
    case ComboList::CameraModes:
        return lists ? descriptions(lists->cameraModeTypes()) : QStringList();
    case ComboList::ShotLooks:
        return lists ? descriptions(lists->shotLookTypes()) : QStringList();
    case ComboList::ShutterAngles:
        return lists ? descriptions(lists->shutterAngleTypes()) : QStringList();
    case ComboList::None:
        break;
    }
    return {};
}

// Returns the position of a text in the list that comboItems gives for the same tag, or -1 if
// there is none. Pick list texts are first resolved to an item by its description, and the item is
// then located by identity.
int ShotWindowTables::indexOfItem(int tag, const QString& text) const
{
    const PickLists* lists = m_production ? m_production->pickLists() : nullptr;
    const ComboList list = listForTag(tag);
    // Handled before the check on the pick lists, because status texts do not depend on them.
    if (list == ComboList::Status)
        return comboItems(tag).indexOf(text);
    if (!lists)
        return -1;
    switch (list) {
    case ComboList::SelectTypes:
        return indexIn(lists->selectTypes(), lists->selectTypeForDescription(text));
    case ComboList::TakeTypes:
        return indexIn(lists->takeTypes(), lists->takeTypeForDescription(text));
    case ComboList::CameraModes:
        return indexIn(lists->cameraModeTypes(), lists->cameraModeTypeForDescription(text));
    case ComboList::ShotLooks:
        return indexIn(lists->shotLookTypes(), lists->shotLookTypeForDescription(text));
    case ComboList::ShutterAngles:
        return indexIn(lists->shutterAngleTypes(), lists->shutterAngleTypeForDescription(text));
    default:
        return -1;
    }
}

// ---- selection ----

namespace
{

// Returns -1 for a missing view, a view without a model or an empty selection. selectedRows()
// reports only rows selected across all columns, which holds here because the tables select whole
// rows.
int selectedRow(const QTableView* view)
{
    if (!view || !view->selectionModel())
        return -1;
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

} // namespace

// Runs on each selection change and also directly from showCurrentTake. Widgets are looked up by
// name on every call, and one that is absent is skipped.
void ShotWindowTables::tableViewSelectionDidChange(QTableView* table)
{
    if (!table || !m_outlets)
        return;
    auto button = [this](const char* name) {
        return m_outlets->findChild<QAbstractButton*>(QString::fromLatin1(name));
    };
    auto label = [this](const char* name) {
        return m_outlets->findChild<QLabel*>(QString::fromLatin1(name));
    };
    auto enable = [](QAbstractButton* b, bool enabled) {
        if (b)
            b->setEnabled(enabled);
    };
    const int row = selectedRow(table);
    // With three rows last is 2, so moving down is allowed from rows 0 and 1 and moving up from
    // rows 1 and 2. An empty table gives -1, as does a view without a model.
    const int last = table->model() ? table->model()->rowCount() - 1 : -1;

    if (table == m_lstScenesInShot) {
        enable(button("cmdShotSceneRemove"), row >= 0);
        enable(button("cmdShotSceneUp"), row > 0);
        enable(button("cmdShotSceneDown"), row >= 0 && row < last);
        return;
    }
    const bool slate = table == view(TakeTable::ThisSlate);
    if (slate || table == view(TakeTable::ThisWildTrack)) {
        // While a take rolls the takes stay as they are.
        const bool idle = m_host && !m_host->takeRolling();
        // Without a host idle is false, so all three take buttons are disabled.
        enable(button("cmdTakeDelete"), idle && row >= 0);
        enable(button("cmdTakePrevious"), idle && row > 0);
        enable(button("cmdTakeNext"), idle && row >= 0 && row < last);
        // With nothing selected, the label and the window title keep their last text; the buttons
        // have already been set.
        if (row < 0)
            return;
        const TakeTableModel* rows = slate ? model(TakeTable::ThisSlate) : model(TakeTable::ThisWildTrack);
        // The view shows the model directly, with no sorting or filtering in between, so a view
        // row is also the index into clips(). Adding a proxy model would require mapping the row
        // first.
        const auto& take = rows->clips()[row]->take();
        const QString takeNumber = take ? take->displayTakeNumber() : QString();
        if (QLabel* selected = label("lblSelectedShotTake"))
            selected->setText(takeNumber);
        // Selecting a wild track take updates the label but not the title.
        if (slate && m_host && m_host->window()) {
            const auto shot = m_host->currentShot();
            // For a movie "Dawn", slate 12A and take 3 this gives "Dawn - 12A TAKE:3", with the
            // word for take localized. The single arg() call replaces all markers in one pass, so
            // a "%2" inside a movie title stays as it is.
            QString title =
                QStringLiteral("%1 - %2 %3:%4")
                    .arg(m_production ? m_production->movieTitle().value_or(QString()) : QString(),
                         shot ? shot->slates().value_or(QString()) : QString(),
                         LocalizedStrings::text("TAKE"), takeNumber);
            if (readOnly())
                title += QString::fromLatin1(DocumentDelegate::ReadOnlyMarker);
            m_host->window()->setWindowTitle(title);
        }
        return;
    }
    const bool otherSlates = table == view(TakeTable::OtherSlates);
    // These two tables only feed a label, such as "12A: 3" for slate 12A and take 3. Without a
    // selected row the label keeps its text.
    if ((otherSlates || table == view(TakeTable::OtherWildTracks)) && row >= 0) {
        const auto& clip =
            (otherSlates ? model(TakeTable::OtherSlates) : model(TakeTable::OtherWildTracks))->clips()[row];
        if (QLabel* selected = label(otherSlates ? "lblSelectedSlate" : "lblSelectedWildTrack"))
            selected->setText(QStringLiteral("%1: %2").arg(
                clip->shot() ? clip->shot()->slates().value_or(QString()) : QString(),
                clip->take() ? clip->take()->displayTakeNumber() : QString()));
    }
}

// ---- split views ----

int ShotWindowTables::constrainSplitPosition(const QSplitter* splitter, int proposed)
{
    // Limits a proposed divider position: splitShotWindow has only a lower bound, splitVideo has
    // both, and any other splitter, or null, gets the proposal back unchanged.
    if (!splitter)
        return proposed;
    if (splitter->objectName() == QLatin1String("splitShotWindow"))
        return qMax(proposed, ShotWindowSplitMinimum);
    if (splitter->objectName() == QLatin1String("splitVideo"))
        return qBound(VideoSplitMinimum, proposed, VideoSplitMaximum);
    return proposed;
}

void ShotWindowTables::wireSplitter(QSplitter* splitter)
{
    // The splitter itself keeps a dragged divider inside the limits: they are the first pane's
    // smallest and largest size along the splitter.
    if (QWidget* first = splitter->widget(0)) {
        const bool horizontal = splitter->orientation() == Qt::Horizontal;
        // Asking for position 0 yields the lower limit and asking for QWIDGETSIZE_MAX the upper
        // one. For splitShotWindow the upper result stays QWIDGETSIZE_MAX, which is Qt's value for
        // no maximum, so constrainSplitPosition remains the one place that holds the limits.
        const int minimum = constrainSplitPosition(splitter, 0);
        const int maximum = constrainSplitPosition(splitter, QWIDGETSIZE_MAX);
        // A horizontal splitter places its panes side by side, so the divider position is the
        // first pane's width; otherwise it is the height.
        if (horizontal) {
            first->setMinimumWidth(minimum);
            first->setMaximumWidth(maximum);
        } else {
            first->setMinimumHeight(minimum);
            first->setMaximumHeight(maximum);
        }
    }
    connect(splitter, &QSplitter::splitterMoved, this,
            [this, splitter] { splitViewDidResizeSubviews(splitter); });
}

void ShotWindowTables::splitViewDidResizeSubviews(QSplitter*)
{
    // The video tab's third page does not redraw itself on a resize: showing the first page and then
    // the last makes it draw again.
    QTabWidget* tabs = m_outlets ? m_outlets->findChild<QTabWidget*>(QStringLiteral("tbVideo")) : nullptr;
    // Index 2 is the third page, and with three pages count() - 1 leads back to it. The step to
    // page 0 is needed because setCurrentIndex does nothing for the page already showing.
    if (tabs && tabs->currentIndex() == 2) {
        tabs->setCurrentIndex(0);
        tabs->setCurrentIndex(tabs->count() - 1);
    }
}

// ---- note buttons ----

void ShotWindowTables::noteButton(const char* button, const char* label, bool enabled)
{
    // Returns without doing anything unless both host and outlets exist. The host receives the
    // results of the two lookups as they are, so either can be null.
    if (!m_host || !m_outlets)
        return;
    m_host->buttonWithLabel(m_outlets->findChild<QAbstractButton*>(QString::fromLatin1(button)),
                            m_outlets->findChild<QLabel*>(QString::fromLatin1(label)), enabled);
}

// This and the next four methods differ only in the pair of object names they pass to noteButton;
// the names must match those of the widgets.
void ShotWindowTables::actionNoteEnable(bool enabled)
{
    noteButton("cmdActionNote", "lblActionNote", enabled);
}

void ShotWindowTables::omitActionNoteEnable(bool enabled)
{
    noteButton("cmdOmitAction", "lblOmitAction", enabled);
}

void ShotWindowTables::insertDialogueNoteEnable(bool enabled)
{
    noteButton("cmdInsertDialogue", "lblInsertDialogue", enabled);
}

void ShotWindowTables::alternateDialogueNoteEnable(bool enabled)
{
    noteButton("cmdAlternateDialogue", "lblAlternateDialogue", enabled);
}

void ShotWindowTables::omitDialogueNoteEnable(bool enabled)
{
    noteButton("cmdOmitDialogue", "lblOmitDialogue", enabled);
}

void ShotWindowTables::commitEditing()
{
    // m_views holds null for a table whose view was not found, and such an entry is passed on as
    // well. The scenes list is not part of m_views and so gets its own call.
    for (const auto& view : m_views)
        commitOpenEditor(view);
    commitOpenEditor(m_lstScenesInShot);
}

// Having no production counts as read-only, so the window title then carries the read-only marker
// too.
bool ShotWindowTables::readOnly() const
{
    return !m_production || !m_production->permanentListsWritable();
}
