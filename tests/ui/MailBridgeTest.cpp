// The mail bridge: the parameters it accepts, the xdg-email command it starts (checked against a
// recording stand-in first on PATH), the addresses it leaves out, and its failure notice.
#include "AppTestSupport.h"
#include "support/FakeMailer.h"
#include "ui/SendMailScript.h"
#include "ui/TCallScript.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>

namespace
{

// Each test that sends mail calls a TCallScript handler and then looks at two outcomes: the
// arguments a fake xdg-email recorded, and the failure notices open as top-level windows. The
// fixture puts a test folder first on PATH before each test, and a test installs the fake mailer
// there before it calls send(). Problems found before a process starts show up as soon as the call
// returns, while a bad exit code arrives later through the event loop, so those tests wait for the
// notice. PATH, the fake mailer and open notices outlast a single call, so TearDown() puts them
// away in order.
QString text(const char* value)
{
    return QString::fromUtf8(value);
}

// Builds the list descriptor used both as a parameter and as an expected value. An empty input
// gives an empty list, not an empty text.
ScriptDescriptor texts(const QStringList& values)
{
    ScriptDescriptor list = ScriptDescriptor::list();
    for (const QString& value : values)
        list.append(ScriptDescriptor::text(value));
    return list;
}

// Wraps a descriptor so that it can sit in a QVariantList beside plain strings and numbers.
QVariant descriptor(const ScriptDescriptor& value)
{
    return QVariant::fromValue(value);
}

// The failure notices on screen.
QList<AlertWindowController*> notices()
{
    QList<AlertWindowController*> found;
    // Qt also lists hidden top-level windows, so the visibility test keeps a notice that was put
    // away but not yet destroyed out of the count.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* alert = qobject_cast<AlertWindowController*>(widget); alert && alert->isVisible())
            found << alert;
    return found;
}

} // namespace

class MailBridgeTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Kept as raw bytes, so the value goes back without a round trip through text decoding.
        m_savedPath = qgetenv("PATH");
        QDir().mkpath(binFolder());
        // PATH is searched from left to right, so an xdg-email in the test folder wins over an
        // installed one, while ordinary system tools can still be found.
        qputenv("PATH", QFile::encodeName(binFolder()) + ":/usr/bin:/bin");
    }

    void TearDown() override
    {
        // A stand-in still waiting goes on and ends before the home folder goes.
        m_mailer.reset();
        // notices() returns its own list, so deleting the windows does not disturb the loop. A
        // notice left open would be counted by the next test in the same process.
        for (AlertWindowController* notice : notices())
            delete notice;
        qputenv("PATH", m_savedPath);
        AppTest::TearDown();
    }

    // A folder without xdg-email.
    QString binFolder() const { return home() + QStringLiteral("/bin"); }

    // The shared stand-in, first on PATH.
    void installFakeMailer(int exitCode = 0, const QString& errorLine = QString(),
                           bool waitForRelease = false)
    {
        m_mailer = std::make_unique<FakeMailer>(home(), exitCode, errorLine, waitForRelease);
    }

    // Without a fake mailer this is false, not a null access.
    bool recorded() const { return m_mailer && m_mailer->hasCalls(); }

    // The arguments the stand-in got, once it has written them.
    QStringList recordedArguments()
    {
        const QList<QStringList> calls = m_mailer ? m_mailer->calls(1) : QList<QStringList>();
        // The placeholder makes a mailer that was not started look different from one started with
        // no arguments, which would give an empty list.
        return calls.isEmpty() ? QStringList{text("<no record>")} : calls.first();
    }

    // The script object lives only for this call. A notice about a later exit therefore appears
    // after it has been destroyed, and reporting must not depend on it.
    static std::optional<ScriptDescriptor> send(const QString& handler, const QVariantList& parameters)
    {
        TCallScript script(QUrl::fromLocalFile(QStringLiteral("/resources/SendMail.scpt")));
        return script.callHandler(handler, parameters);
    }

    static AlertWindowController* waitForNotice()
    {
        // Waiting this way keeps the event loop running, which the late exit report needs. After
        // ten seconds without a notice the result is null, so callers assert on it before use.
        if (!QTest::qWaitFor([] { return !notices().isEmpty(); }, 10000))
            return nullptr;
        return notices().constFirst();
    }

    // Null until a test calls installFakeMailer(). Owned here, so that TearDown() can end it ahead
    // of the base class clean-up.
    std::unique_ptr<FakeMailer> m_mailer;

private:
    QByteArray m_savedPath;
};

TEST_F(MailBridgeTest, TheMailGoesToXdgEmailOneArgumentPerValue)
{
    installFakeMailer();
    // A shell would act on the quote, the semicolon and $(id). The recorded subject must equal
    // this text character for character, which holds only if no shell or extra quoting comes
    // between.
    const QString subject = text("\"; rm -rf ~ $(id)");
    const QString body = text("Day 12 wrapped.\nReports attached.");
    const auto result = send(text("send_email_message"),
                             {descriptor(texts({text("ana@example.org"), text("ben@example.org")})),
                              descriptor(texts({text("Ana"), text("Ben")})), subject, body,
                              descriptor(texts({text("/tmp/Day 12.pdf"), text("/tmp/-log.txt")}))});
    ASSERT_TRUE(result);
    // Success is an empty text inside a filled optional, which callers can tell apart from the
    // empty optional of a refused call.
    EXPECT_EQ(*result, ScriptDescriptor::text(QString()));
    // The order is part of the check: options first, one --attach for each file, then the bare
    // addresses. The names Ana and Ben are accepted as a parameter but do not reach the command.
    EXPECT_EQ(recordedArguments(),
              QStringList({text("--utf8"), text("--subject"), subject, text("--body"), body, text("--attach"),
                           text("/tmp/Day 12.pdf"), text("--attach"), text("/tmp/-log.txt"),
                           text("ana@example.org"), text("ben@example.org")}));
    settle();
    EXPECT_TRUE(notices().isEmpty());
}

TEST_F(MailBridgeTest, EmptyTextsAreLeftOutAndSingleTextsStandForLists)
{
    installFakeMailer();
    // The handler name is spelled with capitals here and in lower case elsewhere, so both must be
    // found. The three empty texts must leave no --subject, --body or --attach behind, because an
    // empty argument would still count as one.
    const auto result = send(text("Send_Email_Message"),
                             {text("ana@example.org"), text("Ana"), QString(), QString(), QString()});
    ASSERT_TRUE(result);
    EXPECT_EQ(recordedArguments(), QStringList({text("--utf8"), text("ana@example.org")}));
}

TEST_F(MailBridgeTest, ParametersOfAnotherKindStartNothingAndShowNothing)
{
    installFakeMailer();
    // A valid set of five; each round spoils only the subject, so a refusal can come from nothing
    // else.
    const QVariantList five = {text("ana@example.org"), text("Ana"), text("Subject"), text("Body"),
                               QString()};
    // Raw Qt lists are refused although list descriptors are accepted. The last value is 2 to the
    // power of 40, 1099511627776, which is a whole number but does not fit in 32 bits.
    for (const QVariant& odd :
         {QVariant(QDate(2024, 3, 5)), QVariant(QVariantList{text("a")}), QVariant(QStringList{text("a")}),
          QVariant(true), QVariant(double(1LL << 40))}) {
        QVariantList parameters = five;
        parameters[2] = odd;
        EXPECT_FALSE(send(text("send_email_message"), parameters)) << odd.typeName();
    }
    // Something that must not happen gives no event to wait for, so a process started by mistake
    // gets this time to leave a record.
    QTest::qWait(200);
    EXPECT_FALSE(recorded());
    EXPECT_TRUE(notices().isEmpty());
    EXPECT_TRUE(alerts().isEmpty());

    // Numbers become integers.
    const auto list = TCallScript::parameterList({7, 3.9, text("x"), descriptor(texts({text("y")}))});
    ASSERT_TRUE(list);
    // The fraction is cut off, not rounded: 3.9 gives 3. A value that is already a descriptor goes
    // through unchanged.
    EXPECT_EQ(*list, ScriptDescriptor::list({ScriptDescriptor::integer(7), ScriptDescriptor::integer(3),
                                             ScriptDescriptor::text(text("x")), texts({text("y")})}));
}

TEST_F(MailBridgeTest, AddressesThatAreNotPlainNeverReachXdgEmailAndAreNamed)
{
    installFakeMailer();
    // Two entries begin with a hyphen and could be read as options; the mailto entry carries a
    // query that asks for an attachment. The first and last are ordinary and must still get the
    // mail.
    const QStringList addresses = {text("ana@example.org"), text("--attach"), text("-x@y.org"),
                                   text("mailto:a@b.org?attach=/etc/passwd"), text("ben@example.org")};
    const auto result =
        send(text("send_email_message"), {descriptor(texts(addresses)), descriptor(texts({})),
                                          text("Subject"), text("Body"), descriptor(texts({}))});
    // Leaving out some addresses does not make the call fail, as long as others remain.
    EXPECT_TRUE(result);
    EXPECT_EQ(recordedArguments(),
              QStringList({text("--utf8"), text("--subject"), text("Subject"), text("--body"), text("Body"),
                           text("ana@example.org"), text("ben@example.org")}));
    AlertWindowController* notice = waitForNotice();
    ASSERT_NE(notice, nullptr);
    // The curly quotes belong to the expected text, so each refused address must appear whole and
    // separately quoted.
    for (const char* unsafe : {"“--attach”", "“-x@y.org”", "“mailto:a@b.org?attach=/etc/passwd”"})
        EXPECT_TRUE(notice->request().message.contains(text(unsafe)))
            << notice->request().message.toStdString();
    EXPECT_FALSE(notice->request().message.contains(text("ana@example.org")));
}

// Needs neither PATH nor a window, so it runs without the fixture and asks the address check
// directly.
TEST(MailAddresses, OnlyPlainAddressesPass)
{
    const QStringList plain = {text("ana@example.org"), text("a.b+c@d-e.example"), text("ü@exämple.de")};
    // Covers a leading hyphen, an absent or empty side of the @, a second @, blanks and line ends,
    // display names, list separators, the URL signs ?, & and =, quotes, and U+202E, which reverses
    // the display direction. The null string is refused too.
    const QStringList refused = {
        text("--attach"),      text("-x@y.org"),         text("mailto:a@b.org?attach=/etc/passwd"),
        text("ana"),           text("@example.org"),     text("ana@"),
        text("a@b@c.org"),     text("ana @example.org"), text("ana@example.org\n"),
        text("Ana <a@b.org>"), text("a@b.org,c@d.org"),  text("a@b.org;c"),
        text("a?b@c.org"),     text("a&b@c.org"),        text("a=b@c.org"),
        text("\"a\"@b.org"),   text("a\u202e@b.org"),    QString(),
    };
    for (const QString& address : plain)
        EXPECT_TRUE(SendMailScript::isPlainAddress(address)) << address.toStdString();
    for (const QString& address : refused)
        EXPECT_FALSE(SendMailScript::isPlainAddress(address)) << address.toStdString();
}

TEST_F(MailBridgeTest, CallsThatCannotRunShowTheNoticeAndGiveNothing)
{
    installFakeMailer();
    // One call that cannot run. The message is only the expected beginning, since the reason after
    // "call: " is left open.
    struct Case {
        const char* script;
        const char* handler;
        QVariantList parameters;
        const char* message;
    };
    // Too few parameters give -50, an unknown handler -1708 and an unknown script -43. The
    // parameters are repeated in the message joined by a comma and a blank, so none at all leaves
    // empty brackets.
    const Case cases[] = {
        {"SendMailElCapitan", "send_email_message", {}, "Error -50 occured the send_email_message() call: "},
        {"SendMail",
         "send_email_message",
         {text("a@b.org"), text("x")},
         "Error -50 occured the send_email_message(a@b.org, x) call: "},
        {"SendMail",
         "Other_Handler",
         {text("a@b.org")},
         "Error -1708 occured the Other_Handler(a@b.org) call: "},
        {"Other.scpt",
         "send_email_message",
         {text("a@b.org")},
         "Error -43 occured the send_email_message(a@b.org) call: "},
    };
    for (const Case& c : cases) {
        TCallScript script(QUrl::fromLocalFile(QStringLiteral("/resources/") + text(c.script)));
        // Only Other.scpt may lack a script object. The other cases must load, so that their
        // errors come from the handler or its parameters.
        EXPECT_EQ(script.theScript() == nullptr, QByteArray(c.script) == "Other.scpt");
        EXPECT_FALSE(script.callHandler(text(c.handler), c.parameters)) << c.script;
        // Read without running the event loop: the notice must be on screen before callHandler()
        // returns.
        const QList<AlertWindowController*> shown = notices();
        ASSERT_EQ(shown.size(), 1) << c.script << " " << c.handler;
        EXPECT_EQ(shown.constFirst()->windowTitle(), text("AttachAScript Error"));
        EXPECT_TRUE(shown.constFirst()->request().message.startsWith(text(c.message)))
            << shown.constFirst()->request().message.toStdString();
        // Removed in each round, or the next case would find two notices and fail its count.
        delete shown.constFirst();
    }
    EXPECT_FALSE(recorded());
}

TEST_F(MailBridgeTest, AFailedExitIsReportedWhenItComesInANoticeThatBlocksNothing)
{
    installFakeMailer(2, text("xdg-email: file '/x.pdf' does not exist"));
    const auto result = send(text("Send_Email_Message"),
                             {descriptor(texts({text("ana@example.org")})), descriptor(texts({text("Ana")})),
                              text("Day 3"), text("Reports"), descriptor(texts({text("/x.pdf")}))});
    // The call has already succeeded by the time the mailer exits with 2; the failure reaches the
    // user only through the notice.
    EXPECT_TRUE(result);
    AlertWindowController* notice = waitForNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->windowTitle(), text("AttachAScript Error"));
    // A list is shown by its size, so each one-entry list reads "[1 items]", while plain texts
    // appear in full. The mailer's own error line follows the colon.
    EXPECT_EQ(notice->lblMessage()->text().toStdString(),
              "Error 2 occured the Send_Email_Message([1 items], [1 items], Day 3, Reports, [1 items]) call: "
              "xdg-email: file '/x.pdf' does not exist");
    EXPECT_EQ(notice->cmdButton1()->text(), text("OK"));
    EXPECT_FALSE(notice->cmdButton2()->isVisible());
    EXPECT_FALSE(notice->isModal());
    EXPECT_EQ(notice->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The message repeats mail texts and program output. Plain text format keeps any markup in
    // them from being rendered.
    EXPECT_EQ(notice->lblMessage()->textFormat(), Qt::PlainText);

    // For a person to look at.
    notice->resize(520, 200);
    const QImage shot = notice->grab().toImage();
    // Saving an image does not create folders, so the folder must exist first.
    QDir().mkpath(QStringLiteral(CORVINA_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(shot.save(QStringLiteral(CORVINA_BINARY_DIR "/screenshots/mail-failure-notice.png")));
    // Two different colours are enough to show that the window was painted, and the loops stop at
    // the second one. A blank picture is scanned to its end and fails.
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height() && colours.size() < 2; ++y)
        for (int x = 0; x < shot.width() && colours.size() < 2; ++x)
            colours.insert(shot.pixel(x, y));
    EXPECT_GT(colours.size(), 1);

    // OK puts it away.
    QPointer<AlertWindowController> watched = notice;
    // The QPointer becomes null only on destruction, so the check below proves that the notice was
    // deleted and not just hidden.
    notice->cmdButton1()->click();
    settle();
    EXPECT_TRUE(watched.isNull());
}

TEST_F(MailBridgeTest, ExitCodesWithoutAnErrorLineReadAsTheManualSays)
{
    installFakeMailer(5);
    EXPECT_TRUE(
        send(text("send_email_message"), {text("a@b.org"), QString(), text("S"), text("B"), QString()}));
    AlertWindowController* notice = waitForNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->request().message.startsWith(text("Error 5 occured")));
    // With no error line from the mailer, the explanation must be chosen from the exit code alone.
    EXPECT_TRUE(notice->request().message.endsWith(
        text("No permission to read one of the files passed on the command line.")));
}

TEST_F(MailBridgeTest, WithoutXdgEmailTheCallGivesNothingAndTheNoticeSaysMinusOne)
{
    // The system folders are dropped as well, so an xdg-email installed on the machine cannot be
    // found. No fake mailer is installed here.
    qputenv("PATH", QFile::encodeName(binFolder()));
    EXPECT_FALSE(
        send(text("send_email_message"), {text("a@b.org"), QString(), text("S"), text("B"), QString()}));
    const QList<AlertWindowController*> shown = notices();
    ASSERT_EQ(shown.size(), 1);
    // Empty parameters keep their places in the message, hence the blank between two commas and
    // the one before the bracket.
    EXPECT_EQ(
        shown.constFirst()->request().message.toStdString(),
        "Error -1 occured the send_email_message(a@b.org, , S, B, ) call: xdg-email could not be started");
}

TEST_F(MailBridgeTest, TheCallDoesNotWaitForTheMailClient)
{
    installFakeMailer(0, QString(), true);
    const auto result =
        send(text("send_email_message"), {text("a@b.org"), QString(), text("Subject"), QString(), QString()});
    ASSERT_TRUE(result);
    settle();
    // The call has returned while the mailer is still held, so nothing can be recorded yet. A call
    // that waited for the process would not have got this far.
    EXPECT_FALSE(recorded());
    EXPECT_TRUE(notices().isEmpty());

    // The release must come before the arguments are read, because the held mailer records nothing
    // until then.
    m_mailer->release();
    EXPECT_EQ(recordedArguments(),
              QStringList({text("--utf8"), text("--subject"), text("Subject"), text("a@b.org")}));
    // Gives the zero exit time to arrive, so that a notice wrongly shown for it would be seen.
    QTest::qWait(100);
    EXPECT_TRUE(notices().isEmpty());
}
