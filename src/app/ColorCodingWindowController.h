#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

#include <memory>

class AppController;
class ColorWell;
class Document;
class PickLists;
class QLabel;
class QPushButton;

namespace Ui
{
class ColorCodingWindowController;
}

// The modal editor of the eight colour settings COLOR1 ... COLOR8: action notes of a first shot
// and other action notes (1, 2), alternate, inserted and omitted dialogue (3, 4, 5), wild-track
// camera lines in the script pane (6), modified dialogue and the printed wild-track lines (7), and
// the breakdown report (8). Every close writes all eight (a well nobody touched gives back exactly
// the numbers it was shown), then tells the windows that draw with them: "ActionNoteColorChanged"
// when colour 1 or 2 changed, "DialogueNoteColorChanged" when 3 to 6 did, and
// "CameraLineColorChanged" always, in that order, before the run ends. The master form edits the
// master preferences database, the production form the production. There is no cancel; a
// production that may not be changed is shown as stored, its wells off, and nothing is written.
class ColorCodingWindowController : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "ColorCodingWindowController";

    // The master form; without a master file that opens there are no settings (isLoaded() false).
    explicit ColorCodingWindowController(AppController* appController, QWidget* parent = nullptr);
    // The production form.
    explicit ColorCodingWindowController(Document* documentDelegate, QWidget* parent = nullptr);
    ~ColorCodingWindowController() override;

    bool isLoaded() const { return m_pickLists != nullptr; }
    PickLists* pickLists() const { return m_pickLists; }
    bool isWritable() const { return m_writable; }

    // Well n shows colour n.
    void applyColors();

    // color1 ... color8 and key1 ... key8, in order.
    QList<ColorWell*> wells() const;
    QList<QLabel*> keys() const;
    QPushButton* cmdDone() const;

    // Every way of closing comes here once: the colours are written and told of, then the run ends.
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit ColorCodingWindowController(QWidget* parent);
    void windowDidLoad(const char* titleKey, bool readOnlyTitle);
    void windowWillClose();

    std::unique_ptr<Ui::ColorCodingWindowController> m_ui;
    QPointer<AppController> m_appController;
    QPointer<Document> m_documentDelegate;
    std::unique_ptr<PickLists> m_ownPickLists;
    PickLists* m_pickLists = nullptr;
    bool m_writable = false;
    bool m_closed = false;
};
