#include "app/messageboxprompter.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

// The program's own boxes: real modal message boxes, with the caption, icon
// and buttons each kind of box must have, during which the window's timers
// go on firing (the cover keeps opening under the loss message).
class MessageBoxPrompterTest : public QObject
{
    Q_OBJECT

private:
    struct Seen
    {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        QPoint place;
        QRect frame;
        QWidget *owner = nullptr;
        bool modal = false;
        // What assistive technology reads: the button's description, and the
        // text as the label shows it, with the button it labels.
        QString buttonDescription;
        QString shownText;
        bool labelsTheButton = false;
    };

    // Looks at the box once it is up and closes it with `answer`.
    void whenBoxOpens(Seen &seen, QMessageBox::StandardButton answer)
    {
        QTimer::singleShot(0, this, [&seen, answer] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            // Its place is final once it is on the screen.
            QVERIFY(QTest::qWaitForWindowExposed(box));
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            seen.buttons = box->standardButtons();
            seen.defaultButton
                = box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton;
            seen.place = box->pos();
            seen.frame = box->frameGeometry();
            seen.owner = box->parentWidget();
            seen.modal = box->isModal();
            QAbstractButton *button = box->button(answer);
            seen.buttonDescription = button->accessibleDescription();
            if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
                seen.shownText = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
                seen.labelsTheButton = label->buddy() == button;
            }
            button->click();
        });
    }

    // The three kinds of box, as rows of a table: a plain one, a question
    // and an error report.
    enum Kind { Plain, Question, Error };
    static void addKindRows()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("plain") << int(Plain);
        QTest::newRow("question") << int(Question);
        QTest::newRow("error") << int(Error);
    }

    // Shows a box of that kind.
    static void showBox(MessageBoxPrompter &prompter, int kind)
    {
        if (kind == Plain)
            prompter.tell(QStringLiteral("Scores:\r______\rThe more colours, the higher the score."));
        else if (kind == Question)
            prompter.ask(QStringLiteral("Do you really want to Exit Zintaro?"),
                QStringLiteral("Confirm Exit-Zintaro"));
        else
            prompter.fail(QStringLiteral("Failed to get data for 'Record'"));
    }

private slots:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("Zintaro")); }

    void plainMessageHasOkNoIconAndTheTitle()
    {
        MessageBoxPrompter prompter;
        Seen seen;
        whenBoxOpens(seen, QMessageBox::Ok);
        prompter.tell(QStringLiteral("Scores:\r______"));
        QVERIFY(seen.modal);
        QCOMPARE(seen.title, "Zintaro");
        QCOMPARE(seen.icon, QMessageBox::NoIcon);
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // Lines the game separates with a carriage return show as lines.
        QCOMPARE(seen.text, "Scores:\n______");
    }

    void oneButtonBoxesTellTheirTextWithTheButton_data()
    {
        QTest::addColumn<bool>("error");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("told");
        QTest::newRow("a message") << false << "Not complete"
                                   << "Not complete";
        QTest::newRow("lines") << false << "Zintaro\r1 Example Street"
                               << "Zintaro\n1 Example Street";
        QTest::newRow("an ampersand shows as itself") << false << "Smith & Sons\rA && B"
                                                      << "Smith & Sons\nA && B";
        QTest::newRow("an error") << true << "Failed to set data for 'Record'"
                                  << "Failed to set data for 'Record'";
    }

    // A screen reader hears the text with the button that has the focus, as
    // its description, however it came to the box; the text is the button's
    // label, no more a text of the box's own read a second time.
    void oneButtonBoxesTellTheirTextWithTheButton()
    {
        QFETCH(bool, error);
        QFETCH(QString, text);
        QFETCH(QString, told);
        MessageBoxPrompter prompter;
        Seen seen;
        whenBoxOpens(seen, QMessageBox::Ok);
        if (error)
            prompter.fail(text);
        else
            prompter.tell(text);
        QCOMPARE(seen.buttonDescription, told);
        QCOMPARE(seen.shownText, told);
        QVERIFY(seen.labelsTheButton);
    }

    void messageGoesWhereItIsPlaced()
    {
        MessageBoxPrompter prompter;
        Seen seen;
        whenBoxOpens(seen, QMessageBox::Ok);
        prompter.tell(QStringLiteral("Not complete"), QPoint(210, 180));
        QCOMPARE(seen.place, QPoint(210, 180));
    }

    void boxesStandCentredOnTheScreen_data() { addKindRows(); }

    void boxesStandCentredOnTheScreen()
    {
        // Centred on the screen that holds the window, not over the window:
        // the window stands near a corner here. A question is the
        // application's, as a plain box and an error are.
        QFETCH(int, kind);
        QWidget window;
        window.setGeometry(20, 40, 200, 150);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        MessageBoxPrompter prompter(&window);
        Seen seen;
        whenBoxOpens(seen, kind == Question ? QMessageBox::No : QMessageBox::Ok);
        showBox(prompter, kind);
        const QRect area = window.screen()->availableGeometry();
        QVERIFY2(std::abs(seen.frame.center().x() - area.center().x()) <= 1
                && std::abs(seen.frame.center().y() - area.center().y()) <= 1,
            qPrintable(QStringLiteral("box at %1,%2 %3x%4")
                           .arg(seen.frame.x())
                           .arg(seen.frame.y())
                           .arg(seen.frame.width())
                           .arg(seen.frame.height())));
    }

    void boxesOverAModalDialogBelongToIt_data() { addKindRows(); }

    void boxesOverAModalDialogBelongToIt()
    {
        // A box opened while a modal dialog is up (the About box's address)
        // is the dialog's own, so the window manager stacks it above the
        // dialog, which may be always on top, rather than under it.
        QFETCH(int, kind);
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        MessageBoxPrompter prompter(&window);
        QDialog dialog(&window);
        Seen seen;
        QTimer::singleShot(0, this, [&] {
            whenBoxOpens(seen, kind == Question ? QMessageBox::Yes : QMessageBox::Ok);
            showBox(prompter, kind);
            dialog.accept();
        });
        dialog.exec();
        QCOMPARE(seen.owner, &dialog);
    }

    void questionsAreYesNoWithYesFirst_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("shownIcon");
        QTest::addColumn<bool>("result");
        // clang-format off
        QTest::newRow("no icon, yes") << int(Prompter::Icon::None) << int(QMessageBox::Yes) << int(QMessageBox::NoIcon)
                                      << true;
        QTest::newRow("question icon, no") << int(Prompter::Icon::Question) << int(QMessageBox::No)
                                           << int(QMessageBox::Question) << false;
        // clang-format on
    }

    void questionsAreYesNoWithYesFirst()
    {
        QFETCH(int, icon);
        QFETCH(int, answer);
        QFETCH(int, shownIcon);
        QFETCH(bool, result);
        MessageBoxPrompter prompter;
        Seen seen;
        whenBoxOpens(seen, static_cast<QMessageBox::StandardButton>(answer));
        QCOMPARE(prompter.ask(QStringLiteral("Do you really want to Exit Zintaro?"),
                     QStringLiteral("Confirm Exit-Zintaro"),
                     static_cast<Prompter::Icon>(icon)),
            result);
        QCOMPARE(seen.title, "Confirm Exit-Zintaro");
        QCOMPARE(int(seen.icon), shownIcon);
        QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(seen.defaultButton, QMessageBox::Yes);
    }

    void errorReportHasTheErrorIcon()
    {
        MessageBoxPrompter prompter;
        Seen seen;
        whenBoxOpens(seen, QMessageBox::Ok);
        prompter.fail(QStringLiteral("Failed to set data for 'Record'"));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.title, "Zintaro");
        QCOMPARE(seen.text, "Failed to set data for 'Record'");
    }

    void timersKeepFiringUnderABox()
    {
        MessageBoxPrompter prompter;
        QTimer cover;
        int ticks = 0;
        cover.setInterval(1);
        connect(&cover, &QTimer::timeout, this, [&ticks] { ++ticks; });
        cover.start();
        // Close the box only once the timer has ticked under it.
        QTimer closer;
        closer.setInterval(5);
        connect(&closer, &QTimer::timeout, this, [&ticks] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box && ticks >= 20)
                box->button(QMessageBox::Ok)->click();
        });
        QTimer::singleShot(0, this, [&ticks, &closer] {
            ticks = 0;
            closer.start();
        });
        prompter.tell(QStringLiteral("Oh! You Have not Got all the Right Colors in the Right Places"));
        QVERIFY(ticks >= 20);
    }
};

QTEST_MAIN(MessageBoxPrompterTest)
#include "tst_messageboxprompter.moc"
