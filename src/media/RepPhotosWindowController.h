#pragma once

#include "media/PhotoGrab.h"
#include "platform/widgets/WindowController.h"

#include <QList>
#include <QPointer>

#include <memory>

class DocumentDelegate;
class PhotoListModel;
class Production;
class Scene;
class Shot;
class Take;
class TakePhoto;
class PictureView;
class QLabel;
class QPushButton;
class QTableView;

namespace Ui
{
class RepPhotosWindowController;
}

// The representative photos of a take (the TakePhoto rows, each a 432-wide JPEG copy of one of the
// take's stills with the still's file name), or read-only those of a scene's circled takes.
//
// For a take it also lists the take's other stills from its photo folder (those whose name, in any
// letter case, no representative photo has), lets the user make one representative, and discards
// unwanted stills from the disk. Removing a representative photo posts "RepPhotosChanged" with
// {"TakeID": the take's key as text}; making one posts nothing. Each change is written at once, in a
// savepoint; on a production that may not be changed, promote, remove and discard are off.
class RepPhotosWindowController : public WindowController
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "RepPhotosWindowController";
    static constexpr const char* RepPhotosChangedNotification = "RepPhotosChanged";

    // A take's photos.
    RepPhotosWindowController(const QString& windowNibName, DocumentDelegate* documentDelegate,
                              Production* production, qint64 takeID);
    // A scene's circled takes' photos.
    static RepPhotosWindowController* forSceneID(const QString& windowNibName,
                                                 DocumentDelegate* documentDelegate, Production* production,
                                                 qint64 sceneID);
    ~RepPhotosWindowController() override;

    DocumentDelegate* documentDelegate() const;
    bool isSceneMode() const { return m_sceneMode; }
    const QList<std::shared_ptr<TakePhoto>>& repPhotos() const { return m_repPhotos; }
    const QList<PhotoGrab>& allPhotos() const { return m_allPhotos; }
    bool otherPhotosShown() const { return m_otherShown; }

    QString windowTitleForDocumentDisplayName() const;
    // Shows the other stills when they are hidden, hides them when shown.
    void showAllPhotos();
    // The selected other still becomes a representative photo.
    void repPhoto();
    // The selected representative photo is removed, after the question.
    void removeRepPhoto();
    // The selected other still is deleted from the disk, after the question.
    void discardPhoto();

    QLabel* lblTitle() const;
    QTableView* lstRepPhotos() const;
    QPushButton* cmdAdditional() const;
    QPushButton* cmdRemove() const;
    QTableView* lstOtherPhotos() const;
    QPushButton* cmdRep() const;
    QPushButton* cmdDiscard() const;
    PictureView* imgImage() const;
    PhotoListModel* repPhotosModel() const { return m_repModel; }
    PhotoListModel* otherPhotosModel() const { return m_otherModel; }

private:
    RepPhotosWindowController(const QString& windowNibName, DocumentDelegate* documentDelegate,
                              Production* production);
    void setUpTake(qint64 takeID);
    void setUpScene(qint64 sceneID);
    // The representative list's rows made again from repPhotos (labels, folders, thumbnails).
    void reloadRepPhotos();
    void repSelectionChanged();
    void otherSelectionChanged();
    void showPicture(const QImage& picture);
    void setOthersVisible(bool visible);
    void selectRep(int row);
    void selectOther(int row);
    void configureButtons();
    QString takeFolder() const;
    bool writable() const;
    void closing();

    std::unique_ptr<Ui::RepPhotosWindowController> m_ui;
    QPointer<DocumentDelegate> m_documentDelegate;
    Production* m_production = nullptr;
    bool m_sceneMode = false;
    QList<std::shared_ptr<Shot>> m_shot;
    QList<std::shared_ptr<Take>> m_take;
    QList<std::shared_ptr<Scene>> m_scene;
    QList<std::shared_ptr<TakePhoto>> m_repPhotos;
    QList<PhotoGrab> m_allPhotos;
    bool m_otherShown = false;
    bool m_skip = false;
    PhotoListModel* m_repModel = nullptr;
    PhotoListModel* m_otherModel = nullptr;
};
