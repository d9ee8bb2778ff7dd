#pragma once

#include "media/PhotoGrab.h"
#include "platform/widgets/WindowController.h"

#include <QList>
#include <QPointer>

#include <memory>

class CompleteClip;
class DocumentDelegate;
class PhotoListModel;
class Production;
class Shot;
class Take;
class QAbstractTableModel;
class PictureView;
class QLabel;
class QTableView;

namespace Ui
{
class PhotoNavigatorWindowController;
}

// The photo navigator: the slates and takes that have stills filed in the photo tree, and for the
// selected take its stills with a large view of the selected one. It reads the photo tree only.
//
// The take list is made once when the window opens (a take that gains its first still shows when
// the navigator is opened again); a row is green while its folder holds a still, looked at again
// when the window becomes active. Folders are listed when a list fills, never while it paints; the
// stills' cells carry thumbnails decoded once at the cell's width.
class PhotoNavigatorWindowController : public WindowController
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "PhotoNavigatorWindowController";

    PhotoNavigatorWindowController(const QString& windowNibName, DocumentDelegate* documentDelegate,
                                   Production* production);
    ~PhotoNavigatorWindowController() override;

    DocumentDelegate* documentDelegate() const;
    // The rows of the take list, each with only its shot and take.
    const QList<std::shared_ptr<CompleteClip>>& slatesTakes() const { return m_slatesTakes; }
    const QList<PhotoGrab>& allPhotos() const { return m_allPhotos; }

    // "<movie title> - Photo Navigator".
    QString windowTitleForDocumentDisplayName() const;
    // The stills of the selected take (nothing without a selection).
    void loadPhotosForSelectedTake();
    // The selected still, in full, in the large view.
    void showSelectedPhoto();
    // Whether the row's folder held a still when last looked at (its colour).
    bool rowHoldsStill(int row) const;
    // Each row's folder looked at again, for the colours.
    void refreshRowColours();

    QTableView* lstSlatesTakes() const;
    QTableView* lstAllPhotos() const;
    QLabel* lblSlatesTakes() const;
    QLabel* lblPhotoCount() const;
    PictureView* imgPhoto() const;
    QAbstractTableModel* takesModel() const;
    PhotoListModel* photosModel() const { return m_photosModel; }

    // The take photo folder of a row.
    QString folderOf(int row) const;

private:
    void buildTakeList();
    void closing();

    std::unique_ptr<Ui::PhotoNavigatorWindowController> m_ui;
    QPointer<DocumentDelegate> m_documentDelegate;
    Production* m_production = nullptr;
    QList<std::shared_ptr<Shot>> m_shots;
    QList<std::shared_ptr<Take>> m_takes;
    QList<std::shared_ptr<CompleteClip>> m_slatesTakes;
    QList<QString> m_folders;
    QList<bool> m_holdsStill;
    QList<PhotoGrab> m_allPhotos;
    QAbstractTableModel* m_takesModel = nullptr;
    PhotoListModel* m_photosModel = nullptr;
    QString m_photoRoot;
};
