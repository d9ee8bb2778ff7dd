#pragma once

#include "ui/TCallScript.h"

#include <QStringList>

// The program's mail script: its one handler "send_email_message" takes five parameters (the
// addresses, the names, the subject, the body, the attachments' paths; each list may be a single
// text) and hands the mail to the desktop's composer through xdg-email, started as a program with
// one argument per value, never through a shell:
//
//   xdg-email --utf8 [--subject S] [--body B] [--attach P]... address...
//
// An empty subject or body is left out, and so are the names: the composer gets bare addresses.
// An address goes only when it is plain (see isPlainAddress); the others are left out and named in
// a notice, and the mail goes to the rest. The handler does not wait for the composer: it answers
// an empty text as soon as xdg-email has started, and a failed exit is reported when it comes.
// A running xdg-email is never stopped, at quit neither.
class SendMailScript : public CompiledScript
{
public:
    static constexpr const char* HandlerName = "send_email_message";
    static constexpr const char* Program = "xdg-email";

    std::optional<ScriptDescriptor> execute(const SubroutineEvent& event, ScriptError& error,
                                            const Report& report) override;

    // One "@" with text on both sides; no white space, control or formatting character; none of
    // < > , ; : ? & = and '"'; not starting with "-". (xdg-email takes an argument starting with
    // "-" as an option, and one starting with "mailto:" as an address with fields of its own.)
    static bool isPlainAddress(const QString& address);
    // The arguments for xdg-email; the addresses that are not plain go to leftOut.
    static QStringList arguments(const QStringList& addresses, const QString& subject, const QString& body,
                                 const QStringList& attachments, QStringList& leftOut);
    // The meaning of an exit code, as xdg-email's manual gives it.
    static QString exitCodeMeaning(int code);
    // The hand-offs started and not yet ended (their process not yet deleted): a test waits for
    // them to end before the folders they write into go.
    static int handOffsRunning();
};
