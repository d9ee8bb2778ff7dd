#pragma once

#include "platform/core/ScriptDescriptor.h"

#include <QString>
#include <QUrl>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

// What went wrong in a handler: the error number and a brief message.
struct ScriptError {
    int number = 0;
    QString message;
};

// A loaded compiled script: it runs the subroutine events sent to it.
class CompiledScript
{
public:
    // Tells the user of a failure, now or when it is found later.
    using Report = std::function<void(const ScriptError& error)>;

    virtual ~CompiledScript() = default;
    // Runs the handler the event names and gives its result, or none with error set. A failure
    // found after the result was given, or one that did not stop the handler, goes to report.
    virtual std::optional<ScriptDescriptor> execute(const SubroutineEvent& event, ScriptError& error,
                                                    const Report& report) = 0;
};

// The bridge to the compiled scripts: it loads one script and calls its handlers by name with a
// list of parameters. The program's one script is the mail script, loaded for the addresses
// "SendMail" and "SendMailElCapitan" (with or without the extension "scpt"); any other address
// loads nothing.
//
// A failed call, a script that did not load among them, shows the non-modal notice
// "AttachAScript Error" with the error number, the call and the brief message, and gives none.
// A call refused for a parameter of another kind gives none and shows nothing.
//
// A call the program makes on its own while the user works (the first-shot notice of a ROLL) tells
// its failure only while no take rolls: a failure that comes while one does waits for its CUT. Such
// a failure is told once in a run of the program: the same error again tells nothing.
class TCallScript
{
public:
    explicit TCallScript(const QUrl& compiledScript);
    ~TCallScript();
    TCallScript(const TCallScript&) = delete;
    TCallScript& operator=(const TCallScript&) = delete;

    // The calls of this bridge are made by the program on its own (see above).
    void setMadeUnasked(bool unasked) { m_unasked = unasked; }

    // Shows the failures of unasked calls held while a take rolled, now that none rolls.
    static void tellHeldFailures();
    // The failures of unasked calls told or held so far are forgotten (a test's new run).
    static void forgetToldFailures();

    // The loaded script, or null when loading failed.
    CompiledScript* theScript() const { return m_script.get(); }
    void setTheScript(std::unique_ptr<CompiledScript> script);

    // Parameters are numbers (sent as signed 32-bit integers), texts and descriptors; anything else
    // (a date, a list of variants, a list of texts, a number out of range) ends the call at once.
    std::optional<ScriptDescriptor> callHandler(const QString& handlerName, const QVariantList& parameters);
    // Sends the handler's event with the list (an empty list for none) and gives its result.
    std::optional<ScriptDescriptor> callScript(const QString& handlerName,
                                               const std::optional<ScriptDescriptor>& parameterList);

    // The parameter list of callHandler, or none when a parameter is of another kind.
    static std::optional<ScriptDescriptor> parameterList(const QVariantList& parameters);
    // The parameters as the notice shows them, joined by ", ": texts cut to 40 characters, lists as
    // "[n items]".
    static QString describeParameters(const ScriptDescriptor& parameterList);

private:
    QUrl m_url;
    std::unique_ptr<CompiledScript> m_script;
    bool m_unasked = false;
};
