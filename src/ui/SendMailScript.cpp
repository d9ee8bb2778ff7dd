/*
 * Checks a call to the mail handler, builds an argument list from its parameters and starts the
 * mail program with it. Control runs from execute through arguments, which sorts out unsuitable
 * addresses, to startHandOff, which waits only for the start. Failures up to that point come back
 * through the error parameter; later ones, and the addresses left out, go through the report
 * callback. Each process deletes itself at its end, and a shared counter follows how many still
 * exist.
 */
#include "ui/SendMailScript.h"

#include "platform/core/LocalizedStrings.h"

#include <QProcess>

namespace
{

// The error numbers of the scripting bridge.
constexpr int CouldNotStart = -1;
constexpr int ParameterError = -50;
constexpr int HandlerNotUnderstood = -1708;

constexpr int ParameterCount = 5;

bool isUnsafeCharacter(QChar c)
{
    static const QString forbidden = QStringLiteral("<>,;:?&=\"");
    return c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
           forbidden.contains(c);
}

// An address as a notice names it: quoted, with control characters shown as "?".
QString shown(const QString& address)
{
    QString text = address;
    // Line breaks count as control characters too, so the address stays on one line of the notice.
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    return QStringLiteral("“%1”").arg(text);
}

// The first line of the error output, else the meaning of the exit.
QString exitMessage(const QByteArray& errorOutput, QProcess::ExitStatus status, int code)
{
    // Only the text before the first line break counts: output that begins with a blank line falls
    // through to the meaning of the exit, even if more text follows.
    const QString firstLine = QString::fromLocal8Bit(errorOutput).section(QLatin1Char('\n'), 0, 0).trimmed();
    if (!firstLine.isEmpty())
        return firstLine;
    return status == QProcess::CrashExit ? LocalizedStrings::text("XDGEMAILSTOPPED")
                                         : SendMailScript::exitCodeMeaning(code);
}

// The counter is a plain int without locking, so processes must be started and destroyed on one
// thread.
int& runningHandOffs()
{
    static int running = 0;
    return running;
}

// Starts xdg-email; the process is owned by nobody until it ends, so that neither the bridge going
// away nor the program quitting stops it.
bool startHandOff(const QStringList& arguments, const CompiledScript::Report& report)
{
    // Destroying a QProcess kills a program still running in it, so this one gets no parent that
    // could delete it early.
    auto* process = new QProcess;
    ++runningHandOffs();
    // Counting down on destruction covers both ways out, a finished run and a failed start.
    QObject::connect(process, &QObject::destroyed, [] { --runningHandOffs(); });
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, report](int code, QProcess::ExitStatus status) {
                         // A normal exit with code 0 stays silent. Exit code 3 with no error
                         // output is reported as number 3 with that code's meaning; a crash is
                         // reported as CouldNotStart, since its code means nothing.
                         if (status != QProcess::NormalExit || code != 0)
                             report({status == QProcess::NormalExit ? code : CouldNotStart,
                                     exitMessage(process->readAllStandardError(), status, code)});
                         process->deleteLater();
                     });
    process->start(QString::fromLatin1(SendMailScript::Program), arguments);
    // This blocks without a time limit until the program has started or failed to. A failed start
    // emits no finished signal, so the process has to be released here.
    if (process->waitForStarted(-1))
        return true;
    process->deleteLater();
    return false;
}

} // namespace

int SendMailScript::handOffsRunning()
{
    return runningHandOffs();
}

bool SendMailScript::isPlainAddress(const QString& address)
{
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    // A position of 0 or less covers both a missing "@" and a leading one. "a@" fails because the
    // sign is the last character, and "a@b@c" because a second one follows.
    if (at <= 0 || at == address.size() - 1 || address.indexOf(QLatin1Char('@'), at + 1) >= 0)
        return false;
    if (address.startsWith(QLatin1Char('-')))
        return false;
    return std::none_of(address.cbegin(), address.cend(), isUnsafeCharacter);
}

// Options come first and addresses last, each value as its own list element, so spaces and quotes
// in a subject need no escaping. Empty addresses are dropped without being named; leftOut is
// appended to, not cleared.
QStringList SendMailScript::arguments(const QStringList& addresses, const QString& subject,
                                      const QString& body, const QStringList& attachments,
                                      QStringList& leftOut)
{
    QStringList result = {QStringLiteral("--utf8")};
    if (!subject.isEmpty())
        result << QStringLiteral("--subject") << subject;
    if (!body.isEmpty())
        result << QStringLiteral("--body") << body;
    for (const QString& path : attachments)
        if (!path.isEmpty())
            result << QStringLiteral("--attach") << path;
    for (const QString& address : addresses) {
        if (address.isEmpty())
            continue;
        if (isPlainAddress(address))
            result << address;
        else
            leftOut << address;
    }
    return result;
}

QString SendMailScript::exitCodeMeaning(int code)
{
    // Codes 1 to 5 each have a text of their own, 3 using the key XDGEMAILEXIT3; any other code is
    // filled into one general text.
    if (code >= 1 && code <= 5)
        return LocalizedStrings::text(QStringLiteral("XDGEMAILEXIT%1").arg(code));
    return LocalizedStrings::text("XDGEMAILEXIT").arg(code);
}

std::optional<ScriptDescriptor> SendMailScript::execute(const SubroutineEvent& event, ScriptError& error,
                                                        const Report& report)
{
    // The name, the parameter count and the text checks all come before the start, so a rejected
    // call launches nothing.
    if (event.subroutineName != QLatin1String(HandlerName)) {
        error = {HandlerNotUnderstood,
                 LocalizedStrings::text("SCRIPTHANDLERMISSING").arg(event.subroutineName)};
        return std::nullopt;
    }
    const ScriptDescriptor& parameters = event.parameters;
    if (parameters.count() != ParameterCount) {
        error = {ParameterError,
                 LocalizedStrings::text("SCRIPTPARAMETERCOUNT")
                     .arg(QString::fromLatin1(HandlerName), QString::number(parameters.count()))};
        return std::nullopt;
    }
    // Items are numbered from 1; item 2, the names, is never read.
    const ScriptDescriptor& subject = parameters.item(3);
    const ScriptDescriptor& body = parameters.item(4);
    if (subject.isList() || body.isList()) {
        error = {ParameterError, LocalizedStrings::text("MAILTEXTNOTTEXT")};
        return std::nullopt;
    }

    QStringList leftOut;
    const QStringList arguments =
        SendMailScript::arguments(parameters.item(1).texts(), subject.textValue(), body.textValue(),
                                  parameters.item(5).texts(), leftOut);
    if (!startHandOff(arguments, report)) {
        error = {CouldNotStart, LocalizedStrings::text("xdg-email could not be started")};
        return std::nullopt;
    }
    // The mail is already handed over here, so addresses left out become a report and the call
    // still succeeds.
    if (!leftOut.isEmpty()) {
        QStringList names;
        for (const QString& address : std::as_const(leftOut))
            names << shown(address);
        report({ParameterError,
                LocalizedStrings::text("MAILADDRESSESLEFTOUT").arg(names.join(QStringLiteral(", ")))});
    }
    return ScriptDescriptor::text(QString());
}
