#pragma once

#include "media/PhotoGrab.h"
#include "platform/widgets/WindowController.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

class DocumentDelegate;
class PhotoListModel;
class Production;
class Take;
class QCheckBox;
class PictureView;
class QLabel;
class QPushButton;
class QTableView;

namespace Ui
{
class GrabPhotosWindowController;
}

// Photo import: pictures chosen on the disk are matched to the take each was taken in, the user
// corrects the matches and marks representative photos and photos to discard, and Save files each
// kept picture into its take's photo folder (the representative ones also into the production).
//
// A picture's moment is its EXIF DateTimeOriginal, else its modification time, to the second; it
// matches the first take (by shot, then take) whose start and end are set and hold it, ends
// included. Files that cannot be read as pictures are left out and named in the status line.
//
// Each row is filed on its own: the copy is made under a passing name in the take's folder, the
// representative photo's row written in a savepoint, and the copy then renamed to the picture's own
// name, which is never made to replace a file; so a row is either filed whole or not at all, and a
// row that is not filed keeps its source. Rows whose folder or copy failed stay listed, named with
// the reason, and the window stays open; otherwise it closes. A database failure ends the save
// with its alert, the rows before it filed. Nothing is written to a production that may not be
// changed (Save is off).
class GrabPhotosWindowController : public WindowController
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "GrabPhotosWindowController";

    GrabPhotosWindowController(const QString& windowNibName, DocumentDelegate* documentDelegate,
                               Production* production, const QStringList& files);
    ~GrabPhotosWindowController() override;

    DocumentDelegate* documentDelegate() const;
    Production* production() const { return m_production; }
    const QList<PhotoGrab>& photoFiles() const { return m_photoFiles; }
    // The take labels the take column offers, one per take in the store's order.
    const QStringList& takeLabels() const { return m_takeLabels; }
    // The files left out because they could not be read as pictures.
    const QStringList& unreadableFiles() const { return m_unreadable; }

    // Reads the chosen files into rows, once; the window runs it on the turn of the event loop
    // after it first painted, so it is on screen with its progress line while the rows are built.
    void windowDidLoad();
    // An edit of a row: "slateTake" with a take label (the following rows without a take, or with
    // the row's former take, get it too, up to the first row with another take), "rep" or
    // "discard" with a bool (on clears the other).
    void editRow(int row, const QString& column, const QVariant& value);
    // Files the rows and closes the window (see above).
    void save();
    // The selected row's picture in the large view.
    void tableViewSelectionDidChange();

    QTableView* lstPhotos() const;
    PictureView* imgPhoto() const;
    QCheckBox* chkDeleteSourcePhotos() const;
    QPushButton* cmdSave() const;
    QLabel* lblStatus() const;
    PhotoListModel* photosModel() const { return m_model; }

private:
    void loadFiles(const QStringList& files);
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool m_loaded = false;
    bool m_loadQueued = false;
    // The label of a take, "" when its shot is not found.
    QString labelOf(const Take& take);
    void closing();
    bool readOnly() const;

    std::unique_ptr<Ui::GrabPhotosWindowController> m_ui;
    QPointer<DocumentDelegate> m_documentDelegate;
    Production* m_production = nullptr;
    QList<PhotoGrab> m_photoFiles;
    QList<std::shared_ptr<Take>> m_takes;
    QStringList m_takeLabels;
    QStringList m_filesList;
    QStringList m_unreadable;
    PhotoListModel* m_model = nullptr;
};
