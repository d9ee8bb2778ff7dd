#pragma once

#include <QList>
#include <QObject>
#include <QVariantMap>

#include <memory>

class CompleteClip;
class Production;
class QPushButton;
class QTableView;
class SceneClipsModel;
class SceneWindowController;

// The scene window's shots and wild tracks tabs: what has been shot of the scene, one row per clip
// of its regular and retake shots (shots) or of its wild tracks, in face-sheet order. The lists are
// held through the store while their tab shows and given back when it is left. From a row the
// user opens the shot window on the take, looks at the take's photos or at the representative
// photos of the whole scene.
class SceneShotsTab : public QObject
{
    Q_OBJECT

public:
    SceneShotsTab(SceneWindowController& window, QTableView* shotsTable, QTableView* wildTracksTable,
                  QPushButton* circleTakePhotos);
    ~SceneShotsTab() override;

    void loadShots();
    void loadWildTracks();
    void giveBackShots();
    void giveBackWildTracks();

    const QList<std::shared_ptr<CompleteClip>>& shots() const { return m_shots; }
    const QList<std::shared_ptr<CompleteClip>>& wildTracks() const { return m_wildTracks; }
    SceneClipsModel* shotsModel() const { return m_shotsModel; }
    SceneClipsModel* wildTracksModel() const { return m_wildTracksModel; }

    // The selected row's take in the shot window: one already on the row's shot gets the take and
    // comes to the front, otherwise a new one opens.
    void openShot();
    void openWildTrack();
    // The representative photos of the selected row's take, and of the whole scene.
    void showPhotos();
    void showCirleTakePhotos();
    // A take's photos changed: the shots table, while it shows and holds the take, titles its
    // photo buttons afresh and keeps its selected row.
    void handleRepPhotosChanged(const QVariantMap& userInfo);

private:
    void load(QList<std::shared_ptr<CompleteClip>>& rows, SceneClipsModel* model, QTableView* table,
              const QString& shotType);
    void giveBack(QList<std::shared_ptr<CompleteClip>>& rows, SceneClipsModel* model);
    void open(QTableView* table, SceneClipsModel* model, int shotType);
    void showPhotosOfRow(int row);

    SceneWindowController& m_window;
    Production* m_production;
    QTableView* m_shotsTable;
    QTableView* m_wildTracksTable;
    SceneClipsModel* m_shotsModel;
    SceneClipsModel* m_wildTracksModel;
    QList<std::shared_ptr<CompleteClip>> m_shots;
    QList<std::shared_ptr<CompleteClip>> m_wildTracks;
};
