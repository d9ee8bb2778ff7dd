#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;
class EntityAttachment;
class WindowController;
class Production;
class QMimeData;
class SceneAttachmentsModel;
class SceneWindowController;

namespace Ui
{
class SceneWindowController;
}

// The scene window's attachments tab: the documents, pictures and drawings linked to the scene,
// each with its thumbnail, title and description. A PDF or a picture chosen in the file window is
// attached; pictures come from the Pictures folder or are dropped as files; a still comes from the
// live video; a blank drawing starts in place; attachments of the production are linked in
// linking mode; a link is removed or the attachment deleted. A double click on a title or a
// description edits it; the thumbnail's double click and the View button open the viewer.
// Every change is one savepoint: a refused write leaves rows, bytes and holder counts as they were.
// While the production may not be changed nothing is added, linked, removed or edited.
class SceneAttachmentsTab : public QObject
{
    Q_OBJECT

public:
    SceneAttachmentsTab(SceneWindowController& window, Ui::SceneWindowController& ui);
    ~SceneAttachmentsTab() override;

    // Reads the scene's links, in sort order; gives them back when the tab is left.
    void load();
    void giveBack();
    const QList<std::shared_ptr<EntityAttachment>>& entityAttachments() const { return m_entityAttachments; }
    SceneAttachmentsModel* model() const { return m_model; }
    bool isLinking() const { return m_linking; }
    const QStringList& pendingPhotos() const { return m_pendingPhotos; }

    // The buttons.
    void addFromFile();
    void addPhotos();
    void addStill();
    void addDrawing();
    void toggleLinking();
    void deleteAttachment();
    // Opens the row's attachment in the viewer; a row of type 1, or none, opens nothing.
    void openAttachment(int row);
    // Stores the PDF or picture the file window shows as a new attachment of the shown scene,
    // linked after its last link; false when nothing was stored.
    bool attachFile(const QString& path, bool pdf);
    // Adds the picture files (the Photo button's panel and drops): answers whether any was added.
    // Files that do not read as pictures are named in one message; a drop passes over a file that
    // is not named as a picture, the panel names it too.
    bool addPictureFiles(const QStringList& paths, bool chosenInPanel = false);
    // A drop of local files on the table; false when it adds nothing.
    bool acceptDrop(const QMimeData* data);
    // The live video wrote a still at the path.
    void photoCaptured(const QString& path);

private:
    bool readOnly() const;
    void configureButtons();
    void showLinks(const QList<std::shared_ptr<EntityAttachment>>& links);
    void applyRowHeights();
    // Runs the writes in one savepoint, guarded: false when a write was refused.
    bool runWrites(const char* name, const std::function<void()>& body);
    // Inserts the attachment with the file's bytes and thumbnail (none without a path) and links
    // it after the last link; false when the write was refused.
    bool addAttachment(const QString& title, const QString& fileName, qint64 objectType, const QString& path);
    void leaveLinking(bool save);
    // The file windows opened for the shown scene close with its links.
    void closeFileWindows();
    int selectedRow() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    SceneWindowController& m_window;
    Ui::SceneWindowController& m_ui;
    QPointer<QWidget> m_viewport;
    Production* m_production;
    SceneAttachmentsModel* m_model;
    QList<std::shared_ptr<EntityAttachment>> m_entityAttachments;
    QStringList m_pendingPhotos;
    QList<QPointer<WindowController>> m_fileWindows;
    bool m_linking = false;
};
