#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

class AppController;
class Document;
class PickLists;
class QComboBox;
class QPushButton;

namespace Ui
{
class DefaultsWindowController;
}

// The modal editor of the eight defaults chosen from the pick lists: the regular and the pick-up
// take type, the shutter angle, and the participant types of the script supervisor, producer,
// director, editor and director of photography. Each box offers its list's descriptions and may
// be typed into. Every close writes all eight settings: the key of the first item whose
// description equals the box's text without regard to letter case, or "0" for none. The master form
// edits the master preferences database, the production form the production's own settings. There
// is no cancel; a production that may not be changed is shown as stored, its boxes off, and
// nothing is written.
class DefaultsWindowController : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "DefaultsWindowController";

    // The master form; without a master file that opens there are no lists (isLoaded() false).
    explicit DefaultsWindowController(AppController* appController, QWidget* parent = nullptr);
    // The production form.
    explicit DefaultsWindowController(Document* documentDelegate, QWidget* parent = nullptr);
    ~DefaultsWindowController() override;

    bool isLoaded() const { return m_pickLists != nullptr; }
    PickLists* pickLists() const { return m_pickLists; }
    bool isWritable() const { return m_writable; }

    // Each box shows the description of its setting's item; a value of 0 or less, or a key that
    // names no item, leaves it empty.
    void setComboBoxes();

    // The eight boxes in the order of their settings.
    QList<QComboBox*> comboBoxes() const;
    // The setting each box writes, in the same order.
    static QStringList settingKeys();
    QPushButton* cmdDone() const;

    // Every way of closing comes here once: the boxes' texts are written, then the run ends.
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Choice {
        QComboBox* box;
        QString setting;
        QList<qint64> keys;
        QStringList descriptions;
    };

    explicit DefaultsWindowController(QWidget* parent);
    void windowDidLoad(const char* titleKey, bool readOnlyTitle);
    void windowWillClose();

    std::unique_ptr<Ui::DefaultsWindowController> m_ui;
    QPointer<AppController> m_appController;
    QPointer<Document> m_documentDelegate;
    std::unique_ptr<PickLists> m_ownPickLists;
    PickLists* m_pickLists = nullptr;
    QList<Choice> m_choices;
    bool m_writable = false;
    bool m_closed = false;
};
