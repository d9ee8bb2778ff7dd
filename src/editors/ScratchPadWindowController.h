#pragma once

#include "platform/widgets/WindowController.h"

#include <QPointer>
#include <QString>

#include <memory>

class DocumentDelegate;
class Production;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class ScratchPad;

namespace Ui
{
class ScratchPadWindowController;
}

// Free notes of the production under topics, one topic at a time: the chooser picks the topic,
// the notes below save with every keystroke. Topics are added and deleted here and the shown one
// printed. Each command opens one more window; a topic is shown in at most one of them.
class ScratchPadWindowController : public WindowController
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "ScratchPadWindowController";

    ScratchPadWindowController(const QString& windowNibName, DocumentDelegate* documentDelegate,
                               Production* production);
    ~ScratchPadWindowController() override;

    const QString& selectedTopic() const { return m_selectedTopic; }
    void setSelectedTopic(const QString& topic) { m_selectedTopic = topic; }
    int lastSelectedIndex() const { return m_lastSelectedIndex; }
    QComboBox* cmbTopics() const;
    QPlainTextEdit* txtNotes() const;
    QWidget* scrNotes() const;
    QPushButton* cmdAddTopic() const;
    QPushButton* cmdDeleteTopic() const;
    QPushButton* cmdPrint() const;
    QLineEdit* tfNewTopic() const;
    QPushButton* cmdSave() const;
    QPushButton* cmdCancel() const;

    QString windowTitleForDocumentDisplayName() const;
    // The chooser's choice changed (-1 for none).
    void comboBoxSelectionDidChange(int index);
    void textDidChange();
    void addTopic();
    void saveNewTopic();
    void cancelNewTopic();
    void deleteTopic();
    void printNotes();

private:
    bool writable() const;
    std::shared_ptr<ScratchPad> shownPad() const;
    void reloadTopics();
    void choose(int index);
    void showNoTopic();

    std::unique_ptr<Ui::ScratchPadWindowController> m_ui;
    QPointer<DocumentDelegate> m_documentDelegate;
    Production* m_production = nullptr;
    QString m_selectedTopic;
    int m_lastSelectedIndex = -1;
    bool m_reloading = false;
};
