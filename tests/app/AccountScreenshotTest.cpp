/*
 * Builds three account windows in a known state, checks the text each one shows, and saves a
 * picture that must hold more than four colours, so a window that painted nothing fails. Stored
 * values or a queued service reply are put in place first, because the expected texts come from
 * them.
 */
#include "app/AboutWindowController.h"
#include "app/ServiceTestSupport.h"
#include "app/VuvoraviVozadiForgotPasswordViewController.h"
#include "app/VuvoraviVozadiLoginViewController.h"
#include "app/VuvoraviVozadiLoginWindowController.h"
#include "support/Screenshot.h"

#include <QLabel>
#include <QLineEdit>

using AccountScreenshotTest = ServiceTest;

TEST_F(AccountScreenshotTest, LogInWindow)
{
    UserDefaults::setValue(QStringLiteral("ccvuvoraviVozadiUserName"), QStringLiteral("rex"));
    VuvoraviVozadiLoginWindowController window(app().serviceClient());
    // Set directly so the picture shows a filled password field; the login name comes from the
    // stored value instead.
    window.contentViewController()->tfPassword()->setText(QStringLiteral("secret"));
    window.resize(420, 240);
    window.show();
    EXPECT_EQ(window.contentViewController()->tfLogin()->text(), QStringLiteral("rex"));
    EXPECT_GT(
        screenshot::colours(screenshot::save(window, QStringLiteral("VuvoraviVozadiLoginWindowController"))),
        4);
}

TEST_F(AccountScreenshotTest, ForgottenPasswordView)
{
    // Queued before viewDidLoad(), which asks the service for the hint. The part after the bar
    // becomes the label's text, and a false result would stop the test here.
    peer.reply(QStringLiteral("Pl4rt7yh"), QStringLiteral("SUCCESS|What was the name of your first pet?"));
    VuvoraviVozadiForgotPasswordViewController view(app().serviceClient());
    view.setUsername(QStringLiteral("rex"));
    ASSERT_TRUE(view.viewDidLoad());
    view.resize(420, 200);
    view.show();
    EXPECT_EQ(view.lblSecretHint()->text(), QStringLiteral("What was the name of your first pet?"));
    EXPECT_GT(screenshot::colours(
                  screenshot::save(view, QStringLiteral("VuvoraviVozadiForgotPasswordViewController"))),
              4);
}

TEST_F(AccountScreenshotTest, AboutWindow)
{
    UserDefaults::setValue(QStringLiteral("vrkCorvinaUserStatus"), QStringLiteral("CERTIFIED"));
    AboutWindowController window;
    window.resize(360, 180);
    window.show();
    EXPECT_EQ(window.lblStatus()->text(), QStringLiteral("CERTIFIED"));
    EXPECT_EQ(window.lblVersion()->text(), QCoreApplication::applicationVersion());
    EXPECT_GT(screenshot::colours(screenshot::save(window, QStringLiteral("AboutWindowController"))), 4);
}
