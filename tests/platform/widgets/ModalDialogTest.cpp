// Modal dialogs answered by the test seam: the responder drives the real dialog, the dialog
// finishes with the responder's code, and every run is recorded.
#include "platform/widgets/ModalDialog.h"

#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace
{

// The responder and the recorded requests belong to ModalDialog itself and outlive a test, so the
// destructor clears both, even when an ASSERT leaves the test early.
struct ResponderScope {
    ~ResponderScope()
    {
        ModalDialog::setResponder({});
        ModalDialog::clearRequests();
    }
};

} // namespace

TEST(ModalDialogTest, TheResponderDrivesTheRealDialogAndItsCodeStands)
{
    ResponderScope scope;
    struct Case {
        int answer;
        bool accepted;
        bool rejected;
    };
    // The code 7 stands for a dialog's own answer: it reaches result() and finished, but QDialog
    // emits accepted and rejected only for their own codes, so both flags stay false.
    for (const Case c : {Case{QDialog::Accepted, true, false}, Case{QDialog::Rejected, false, true},
                         Case{7, false, false}}) {
        QDialog dialog;
        dialog.setObjectName(QStringLiteral("PDFImportWindowController"));
        dialog.setWindowTitle(QStringLiteral("Import PDF"));
        auto* field = new QLineEdit(&dialog);
        bool accepted = false;
        bool rejected = false;
        // None of the three answers is -1, so a finished signal that did not come would show.
        int finished = -1;
        QObject::connect(&dialog, &QDialog::accepted, [&] { accepted = true; });
        QObject::connect(&dialog, &QDialog::rejected, [&] { rejected = true; });
        QObject::connect(&dialog, &QDialog::finished, [&](int code) { finished = code; });
        // Set anew in each pass, because it refers to the dialog, field and case of that pass.
        ModalDialog::setResponder([&](QDialog& shown) {
            EXPECT_EQ(&shown, &dialog);
            field->setText(QStringLiteral("3"));
            return c.answer;
        });

        EXPECT_EQ(ModalDialog::run(&dialog), c.answer);
        EXPECT_EQ(dialog.result(), c.answer);
        EXPECT_EQ(finished, c.answer);
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(rejected, c.rejected);
        EXPECT_EQ(field->text(), QStringLiteral("3"));
    }
    // Nothing clears the requests between the passes, so three cases leave three records.
    ASSERT_EQ(ModalDialog::requests().size(), 3);
    EXPECT_EQ(ModalDialog::requests().constFirst().objectName, QStringLiteral("PDFImportWindowController"));
    EXPECT_EQ(ModalDialog::requests().constFirst().title, QStringLiteral("Import PDF"));
}

TEST(ModalDialogTest, AResponderThatClosesTheDialogItselfKeepsItsCode)
{
    ResponderScope scope;
    QDialog dialog;
    int finishedCount = 0;
    QObject::connect(&dialog, &QDialog::finished, [&](int) { ++finishedCount; });
    ModalDialog::setResponder([](QDialog& shown) {
        shown.accept();
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(ModalDialog::run(&dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Only a lower bound: the dialog has finished through accept(), and whether the returned code
    // finishes it again is left open.
    EXPECT_GE(finishedCount, 1);
    // The responder still in place would answer Accepted, so Rejected shows that a null dialog
    // never gets that answer.
    EXPECT_EQ(ModalDialog::run(nullptr), QDialog::Rejected);
}
