#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>

class Document;
class Production;
class QLineEdit;
class QPushButton;

namespace Ui
{
class ScenesForCommercialWindowController;
}

// The modal window that adds a run of numbered scenes for a commercial: how many scenes and the
// number of the first. Proceed hands both to the document, which adds the scenes; a count of 0 or
// an empty starting number is refused with an alert and the window stays. The fields take digits
// only: up to 999 scenes, a starting number of up to six digits.
class ScenesForCommercialWindowController : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "ScenesForCommercialWindowController";

    ScenesForCommercialWindowController(const QString& windowNibName, Document* delegate,
                                        Production* production, QWidget* parent = nullptr);
    ~ScenesForCommercialWindowController() override;

    // The captions, 10 scenes, and the number after the highest scene number (101 when there is
    // none) as the first.
    void windowDidLoad();
    // The button's action.
    void proceed();

    QLineEdit* tfNumberOfScenes() const;
    QLineEdit* tfStartingNumber() const;
    QPushButton* cmdProceed() const;
    Document* documentDelegate() const { return m_documentDelegate; }
    Production* production() const { return m_production; }

protected:
    // Closing the window ends any edit and the modal run.
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::ScenesForCommercialWindowController> m_ui;
    QPointer<Document> m_documentDelegate;
    Production* m_production = nullptr;
};
