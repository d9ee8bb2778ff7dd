#pragma once

// The fixture of the Reports menu's tests: a production written through LinedScriptFixture (title
// "Pilot" unless a fill changes it), opened as the File menu opens it; print dialogs answered into
// PDF files in the home folder (or cancelled), opened files recorded in place of the desktop.

#include "AppTestSupport.h"
#include "app/Document.h"
#include "app/WholeScriptPrint.h"
#include "platform/print/PrintableView.h"
#include "platform/print/ReportFonts.h"
#include "platform/widgets/ReportPrintDialog.h"
#include "platform/widgets/UrlOpener.h"
#include "support/LinedScriptFixture.h"
#include "support/PopplerTools.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QProcess>
#include <QUrl>

#include <sqlite3.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace reportmenutest
{

inline QString key(const char* text)
{
    return QString::fromUtf8(text);
}

inline QByteArray jpeg()
{
    QImage image(QSize(320, 240), QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

inline void addPhoto(fixture::ShootingFixture& f, qint64 takeID)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(f.db(), "INSERT INTO tblTakePhoto (TakeID, Photo) VALUES (?, ?)", -1, &statement,
                       nullptr);
    const QByteArray bytes = jpeg();
    sqlite3_bind_int64(statement, 1, takeID);
    sqlite3_bind_blob(statement, 2, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    sqlite3_step(statement);
    sqlite3_finalize(statement);
}

// Makes a file unwritable for this user, or writable again: for root, whom permissions do not
// stop, the file system's immutable flag.
inline bool makeUnwritable(const QString& path, bool unwritable)
{
    if (::geteuid() != 0) {
        const QFileDevice::Permissions owner = QFileDevice::ReadOwner;
        return QFile::setPermissions(path, unwritable ? owner : owner | QFileDevice::WriteOwner);
    }
    return QProcess::execute(QStringLiteral("chattr"),
                             {unwritable ? QStringLiteral("+i") : QStringLiteral("-i"), path}) == 0;
}

// The files of a folder, sorted.
inline QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace reportmenutest

class ReportMenuTest : public AppTest
{
protected:
    using Fill = std::function<void(LinedScriptFixture&)>;

    void SetUp() override
    {
        AppTest::SetUp();
        ReportFonts::ensureLoaded();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        UrlOpener::setUrlHandler([this](const QUrl& url) {
            opened << url.toLocalFile();
            return true;
        });
        ReportPrintDialog::setResponder(
            [this](const PrintableView& view) -> std::optional<ReportPrintChoice> {
                ++dialogs;
                if (inspect)
                    inspect(view);
                if (cancelDialogs)
                    return std::nullopt;
                printed << home() + QStringLiteral("/printed%1.pdf").arg(printed.size() + 1);
                return ReportPrintChoice{printed.constLast(), std::nullopt};
            });
    }
    void TearDown() override
    {
        ReportPrintDialog::setResponder({});
        UrlOpener::setUrlHandler({});
        WholeScriptPrint::setStepObserver({});
        AppTest::TearDown();
        m_fixture.reset();
    }

    // The production filled, then opened; sync-locked or made unwritable when asked.
    Document* openFilled(const Fill& fill, bool lockedForSync = false, bool unwritable = false)
    {
        m_fixture = std::make_unique<LinedScriptFixture>();
        m_fixture->exec(reportmenutest::key("UPDATE tblProduction SET MovieTitle = 'Pilot'"));
        if (fill)
            fill(*m_fixture);
        if (lockedForSync)
            m_fixture->exec(reportmenutest::key("UPDATE tblProduction SET ProjectLockedForSync = 1"));
        m_fixture->dropProduction();
        m_fixture->file().close();
        // Opened from the Documents folder, where a file can be made unwritable.
        productionPath = documentsFolder() + QStringLiteral("/Pilot.corvina");
        QFile::remove(productionPath);
        if (!QFile::copy(m_fixture->file().path(), productionPath))
            ADD_FAILURE() << "the production could not be copied";
        if (unwritable && !reportmenutest::makeUnwritable(productionPath, true))
            ADD_FAILURE() << "the production could not be made unwritable";
        Document* document = open(productionPath);
        app().applicationDidFinishLaunching();
        forgetRequests();
        return document;
    }

    // The item as the menu offers it: false when it is missing or off.
    bool choose(const char* item)
    {
        QAction* action = app().action(QString::fromLatin1(item));
        if (!action || !app().validateMenuItem(action))
            return false;
        app().perform(action);
        settle();
        return true;
    }

    std::unique_ptr<LinedScriptFixture> m_fixture;
    QString productionPath;
    QStringList printed;
    QStringList opened;
    int dialogs = 0;
    // Looks at each view a dialog is run for, while it lives.
    std::function<void(const PrintableView&)> inspect;
    bool cancelDialogs = false;
};
