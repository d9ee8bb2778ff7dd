#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui
{
class PDFImportWindowController;
}

// The sheet that asks for the first page of a PDF to import and its password, window-modal on the
// script revisions window. It opens with page "1" and no password; the password field does not
// echo. Proceed reads the page as a whole number, shows it as read and ends with it when it is
// above 0; otherwise the "PDF Page" alert and the sheet stays. Cancel, Escape and the close box end
// it with 0.
class PDFImportWindowController : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* WindowNibName = "PDFImportWindowController";

    explicit PDFImportWindowController(QWidget* parent = nullptr);
    ~PDFImportWindowController() override;

    QLineEdit* tfPage() const;
    QLineEdit* tfPassword() const;
    QPushButton* cmdProceed() const;
    QPushButton* cmdCancel() const;

    // The buttons' actions.
    void proceed();
    void cancel();
    // Runs the sheet (through ModalDialog) and answers the first page, 0 when it was cancelled.
    qint64 runSheet();

protected:
    // Escape and the close box cancel.
    void reject() override;

private:
    std::unique_ptr<Ui::PDFImportWindowController> m_ui;
};
