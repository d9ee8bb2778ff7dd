/*
 * Loads eight colours from a set of pick lists into colour wells and writes them back when the
 * dialog closes. Both public constructors build the form through the private one, settle which
 * pick lists to edit, and then call windowDidLoad(), which needs m_pickLists in place because it
 * derives m_writable and fills the wells from it. Done, the close box and Escape all meet in
 * done(), which runs windowWillClose() once before the dialog ends.
 */
#include "app/ColorCodingWindowController.h"

#include "app/AppController.h"
#include "app/Document.h"
#include "platform/core/LocalizedStrings.h"
#include "platform/core/NotificationCenter.h"
#include "platform/widgets/ColorWell.h"
#include "store/PickLists.h"
#include "store/Production.h"
#include "ui/CommandGuard.h"
#include "ui_ColorCodingWindowController.h"

#include <QCloseEvent>

ColorCodingWindowController::ColorCodingWindowController(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::ColorCodingWindowController>())
{
    m_ui->setupUi(this);
    setObjectName(QString::fromLatin1(WindowNibName));
    connect(m_ui->cmdDone, &QPushButton::clicked, this, &QDialog::accept);
}

ColorCodingWindowController::ColorCodingWindowController(AppController* appController, QWidget* parent)
    : ColorCodingWindowController(parent)
{
    m_appController = appController;
    if (appController)
        m_ownPickLists = appController->openMasterForChange(LocalizedStrings::text("MASTERPREFERENCES"));
    // m_pickLists only borrows: m_ownPickLists keeps the master's lists alive as long as the
    // dialog. Without an application or an opened master it is null, and the wells stay off.
    m_pickLists = m_ownPickLists.get();
    windowDidLoad("MASTERPREFERENCES", false);
}

ColorCodingWindowController::ColorCodingWindowController(Document* documentDelegate, QWidget* parent)
    : ColorCodingWindowController(parent)
{
    m_documentDelegate = documentDelegate;
    Production* production = documentDelegate ? documentDelegate->currentProduction() : nullptr;
    m_pickLists = production ? production->pickLists() : nullptr;
    windowDidLoad("PRODUCTIONPREFERENCES", true);
}

ColorCodingWindowController::~ColorCodingWindowController()
{
    // Only lists opened by the master form are emptied; those of the production form belong to the
    // production and must be left alone.
    if (m_ownPickLists)
        m_ownPickLists->removeAllObjects();
}

QList<ColorWell*> ColorCodingWindowController::wells() const
{
    return {m_ui->color1, m_ui->color2, m_ui->color3, m_ui->color4,
            m_ui->color5, m_ui->color6, m_ui->color7, m_ui->color8};
}

QList<QLabel*> ColorCodingWindowController::keys() const
{
    return {m_ui->key1, m_ui->key2, m_ui->key3, m_ui->key4, m_ui->key5, m_ui->key6, m_ui->key7, m_ui->key8};
}

QPushButton* ColorCodingWindowController::cmdDone() const
{
    return m_ui->cmdDone;
}

void ColorCodingWindowController::windowDidLoad(const char* titleKey, bool readOnlyTitle)
{
    m_writable = m_pickLists && m_pickLists->isWritable();
    // The marker needs pick lists that refuse writing; a production form without pick lists gets
    // the plain title.
    setWindowTitle(LocalizedStrings::text(titleKey) + (readOnlyTitle && m_pickLists && !m_writable
                                                           ? QString::fromLatin1(Document::ReadOnlyMarker)
                                                           : QString()));
    for (ColorWell* well : wells())
        well->setEnabled(m_writable);
    applyColors();
}

void ColorCodingWindowController::applyColors()
{
    if (!m_pickLists)
        return;
    const QList<ColorWell*> all = wells();
    for (qsizetype n = 1; n <= all.size(); ++n) {
        // Colours are numbered from 1 and the list from 0, so colour 3 goes into all.at(2).
        const CorvinaColor c = m_pickLists->colorForColorKey(n);
        all.at(n - 1)->setColor(QColor::fromRgb(int(c.red()), int(c.green()), int(c.blue()), int(c.alpha())));
    }
}

void ColorCodingWindowController::windowWillClose()
{
    for (ColorWell* well : wells())
        well->deactivate();
    if (!m_writable)
        return;
    bool actionNotes = false;
    bool dialogueNotes = false;
    const QList<ColorWell*> all = wells();
    for (qsizetype n = 1; n <= all.size(); ++n) {
        const QColor shown = all.at(n - 1)->color();
        const std::array<double, 4> scaled = ColorWell::scaledComponents(shown);
        const std::array<qint64, 4> whole = ColorWell::components(shown);
        CorvinaColor stored = m_pickLists->colorForColorKey(n);
        const qint64 held[4] = {stored.red(), stored.green(), stored.blue(), stored.alpha()};
        bool changed = false;
        // The unrounded component is compared, so 127.4 against a stored 127 counts as a change
        // whatever whole number is saved below.
        for (int i = 0; i < 4; ++i)
            changed = changed || scaled[i] != double(held[i]);
        // A change of colour 2 raises the first flag and one of colour 5 the second; 7 and 8 raise
        // neither and are covered only by the last notification.
        if (changed && n <= 2)
            actionNotes = true;
        else if (changed && n <= 6)
            dialogueNotes = true;
        stored = CorvinaColor(whole[0], whole[1], whole[2], whole[3]);
        m_pickLists->saveColor(stored, n);
    }
    // Posted after the whole loop, so a listener that reads the colours finds all eight saved.
    NotificationCenter& centre = NotificationCenter::defaultCenter();
    if (actionNotes)
        centre.post(QStringLiteral("ActionNoteColorChanged"));
    if (dialogueNotes)
        centre.post(QStringLiteral("DialogueNoteColorChanged"));
    centre.post(QStringLiteral("CameraLineColorChanged"));
}

void ColorCodingWindowController::done(int result)
{
    if (!m_closed) {
        // Set before the write, so a second done() during this one does not write again.
        m_closed = true;
        runGuarded([this] { windowWillClose(); });
    }
    QDialog::done(result);
}

void ColorCodingWindowController::closeEvent(QCloseEvent* event)
{
    event->accept();
    reject();
}
