/*
 * Calls a script's handlers from Qt values and turns failures into notices. callHandler converts
 * its parameters and hands them to callScript, which sends the event and passes each failure to
 * one of two routes. Asked calls show the notice at once; unasked ones go through a list of held
 * failures that tellHeldFailures empties when no take rolls. That list and the set of failures
 * already told are shared by all bridges in the program, so a repeat is recognised whichever
 * bridge it comes from.
 */
#include "ui/TCallScript.h"

#include "platform/core/LocalizedStrings.h"
#include "ui/AlertWindowController.h"
#include "ui/ApplicationDelegate.h"
#include "ui/DocumentWindowKinds.h"
#include "ui/SendMailScript.h"

#include <QFileInfo>
#include <QLabel>
#include <QList>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace
{

constexpr int ScriptNotLoaded = -43;
constexpr int DisplayedTextLength = 40;

// Only the last part of the path counts: "/a/SendMail.scpt" loses its five-character ending and
// matches as "SendMail". The comparison heeds letter case.
bool isBuiltInMailScript(const QUrl& url)
{
    QString name = QFileInfo(url.path()).fileName();
    if (name.endsWith(QLatin1String(".scpt")))
        name.chop(5);
    return name == QLatin1String("SendMail") || name == QLatin1String("SendMailElCapitan");
}

std::optional<ScriptDescriptor> integerDescriptor(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Cut towards zero, so 2.9 gives 2 and -2.9 gives -2. The range is tested after the cut and
    // before the cast, since casting a double that does not fit is undefined: 2147483647.5 passes
    // as 2147483647, 2147483648.0 is refused.
    const double whole = std::trunc(value);
    if (whole < double(std::numeric_limits<qint32>::min()) ||
        whole > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return ScriptDescriptor::integer(static_cast<qint32>(whole));
}

std::optional<ScriptDescriptor> descriptorOf(const QVariant& parameter)
{
    // Tested apart from the switch, as the id of a type of the program's own is given out at run
    // time and cannot be a case label.
    if (parameter.metaType() == QMetaType::fromType<ScriptDescriptor>())
        return parameter.value<ScriptDescriptor>();
    switch (parameter.metaType().id()) {
    case QMetaType::QString:
        return ScriptDescriptor::text(parameter.toString());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong: {
        const qint64 value = parameter.toLongLong();
        if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
            return std::nullopt;
        return ScriptDescriptor::integer(static_cast<qint32>(value));
    }
    // Unsigned values are read as unsigned: taken through a signed 64-bit number, the largest one
    // would turn into -1 and pass the range test.
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const quint64 value = parameter.toULongLong();
        if (value > quint64(std::numeric_limits<qint32>::max()))
            return std::nullopt;
        return ScriptDescriptor::integer(static_cast<qint32>(value));
    }
    case QMetaType::Float:
    case QMetaType::Double:
        return integerDescriptor(parameter.toDouble());
    // Booleans end here too; they are not sent as 0 or 1.
    default:
        return std::nullopt;
    }
}

QString describeParameter(const ScriptDescriptor& parameter)
{
    if (parameter.isList())
        return QStringLiteral("[%1 items]").arg(parameter.count());
    return parameter.textValue().left(DisplayedTextLength);
}

// The non-modal notice of a failed call: a take being rolled can still be cut while it shows.
void showFailureNotice(const QString& handlerName, const QString& parameters, const ScriptError& error)
{
    // One arg call with all four texts fills the places in a single pass. Chained calls would also
    // replace a "%2" that happens to stand in a parameter or in the error message.
    const QString message = LocalizedStrings::text("Error %1 occured the %2(%3) call: %4")
                                .arg(QString::number(error.number), handlerName, parameters, error.message);
    auto* notice = new AlertWindowController(QStringLiteral("AlertWindowController"),
                                             LocalizedStrings::text("AttachAScript Error"), message,
                                             LocalizedStrings::text("OK"), QString(), QString(), 1);
    // The message holds outside text (subjects, addresses): it is never read as markup.
    notice->lblMessage()->setTextFormat(Qt::PlainText);
    notice->setModal(false);
    notice->setWindowModality(Qt::NonModal);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    // The notice has no parent here and nobody keeps the pointer, so it has to delete itself once
    // it is finished. A second deleteLater on the same object does no harm.
    QObject::connect(notice, &QDialog::finished, notice, &QObject::deleteLater);
    notice->show();
}

struct HeldFailure {
    QString handlerName;
    QString parameters;
    ScriptError error;
};

QList<HeldFailure>& heldFailures()
{
    static QList<HeldFailure> held;
    return held;
}

// The errors of unasked calls told (or waiting to be) in this run, by number and message.
QSet<QString>& toldFailures()
{
    static QSet<QString> told;
    return told;
}

// Without an application object no take counts as rolling, so held failures are shown then.
bool aTakeRolls()
{
    const ApplicationDelegate* application = ApplicationDelegate::shared();
    if (!application)
        return false;
    const QList<ShotWindowKind*> windows = application->openShotWindows();
    return std::any_of(windows.cbegin(), windows.cend(),
                       [](const ShotWindowKind* window) { return window->takeRolling(); });
}

// The failure of a call the user did not ask for just now: told once in the run, and never while a
// take rolls. It waits for the event loop first, as the ROLL that made the call is still setting
// its take rolling.
void tellUnaskedFailure(const QString& handlerName, const QString& parameters, const ScriptError& error)
{
    // The handler and its parameters are not part of the key: the same error met for another shot
    // counts as already told.
    const QString key = QString::number(error.number) + QLatin1Char('\n') + error.message;
    if (toldFailures().contains(key))
        return;
    // Entered when the failure is queued, not when it is shown, so a repeat during a long take is
    // not queued again.
    toldFailures().insert(key);
    heldFailures().append({handlerName, parameters, error});
    // If a take rolls when the timer fires, the failure stays in the list until tellHeldFailures
    // is called again. When several failures queued a timer each, the first to fire shows them all
    // and the others find the list empty.
    QTimer::singleShot(0, [] { TCallScript::tellHeldFailures(); });
}

} // namespace

void TCallScript::tellHeldFailures()
{
    if (heldFailures().isEmpty() || aTakeRolls())
        return;
    // The list is emptied before the first notice is shown, so a call arriving meanwhile cannot
    // show the same failures again or change the list being walked.
    const QList<HeldFailure> held = std::exchange(heldFailures(), {});
    for (const HeldFailure& failure : held)
        showFailureNotice(failure.handlerName, failure.parameters, failure.error);
}

// A timer still pending from an earlier failure then finds nothing to show.
void TCallScript::forgetToldFailures()
{
    heldFailures().clear();
    toldFailures().clear();
}

// For another address m_script stays null; that is no error yet, and the first callScript reports
// it.
TCallScript::TCallScript(const QUrl& compiledScript) : m_url(compiledScript)
{
    if (isBuiltInMailScript(compiledScript))
        m_script = std::make_unique<SendMailScript>();
}

TCallScript::~TCallScript() = default;

// The script held before is destroyed. Passing null makes later calls fail as not loaded.
void TCallScript::setTheScript(std::unique_ptr<CompiledScript> script)
{
    m_script = std::move(script);
}

// All or nothing: one parameter that cannot be sent discards the whole list, so a handler never
// gets its parameters shifted. A nested list has to come as a ready ScriptDescriptor.
std::optional<ScriptDescriptor> TCallScript::parameterList(const QVariantList& parameters)
{
    ScriptDescriptor list = ScriptDescriptor::list();
    for (const QVariant& parameter : parameters) {
        const auto descriptor = descriptorOf(parameter);
        if (!descriptor)
            return std::nullopt;
        list.append(*descriptor);
    }
    return list;
}

// Only the outer list is opened: a subject, the number 3 and a list of two addresses read
// "subject, 3, [2 items]".
QString TCallScript::describeParameters(const ScriptDescriptor& parameterList)
{
    QStringList shown;
    for (const ScriptDescriptor& parameter : parameterList.items())
        shown << describeParameter(parameter);
    return shown.join(QStringLiteral(", "));
}

std::optional<ScriptDescriptor> TCallScript::callHandler(const QString& handlerName,
                                                         const QVariantList& parameters)
{
    const auto list = parameterList(parameters);
    // The caller gets the same empty result as from a failed call and cannot tell the two apart by
    // it.
    if (!list)
        return std::nullopt;
    return callScript(handlerName, list);
}

std::optional<ScriptDescriptor> TCallScript::callScript(const QString& handlerName,
                                                        const std::optional<ScriptDescriptor>& parameterList)
{
    const ScriptDescriptor parameters = parameterList.value_or(ScriptDescriptor::list());
    const QString shown = describeParameters(parameters);
    // The route is chosen once for the call, so a failure found later takes the same one even if
    // setMadeUnasked has been called since.
    const auto tell = m_unasked ? tellUnaskedFailure : showFailureNotice;
    if (!m_script) {
        tell(handlerName, shown,
             {ScriptNotLoaded,
              LocalizedStrings::text("SCRIPTNOTLOADED").arg(QFileInfo(m_url.path()).fileName())});
        return std::nullopt;
    }
    ScriptError error;
    // The report captures copies and no pointer to this bridge, as the script may call it after
    // callScript has returned.
    const auto result = m_script->execute(
        SubroutineEvent(handlerName, parameters), error,
        [handlerName, shown, tell](const ScriptError& found) { tell(handlerName, shown, found); });
    // The error is read only when there is no result; a failure that did not stop the handler
    // comes through the report instead.
    if (!result)
        tell(handlerName, shown, error);
    return result;
}
