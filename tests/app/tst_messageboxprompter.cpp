#include "app/messageboxprompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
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
        bool modal = false;
    };

    // Looks at the box once it is up and closes it with `answer`.
    void whenBoxOpens(Seen &seen, QMessageBox::StandardButton answer)
    {
        QTimer::singleShot(0, this, [&seen, answer] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            seen.buttons = box->standardButtons();
            seen.defaultButton
                = box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton;
            seen.place = box->pos();
            seen.modal = box->isModal();
            box->button(answer)->click();
        });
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

    void messageGoesWhereItIsPlaced()
    {
        MessageBoxPrompter prompter;
        Seen seen;
        whenBoxOpens(seen, QMessageBox::Ok);
        prompter.tell(QStringLiteral("Not complete"), QPoint(210, 180));
        QCOMPARE(seen.place, QPoint(210, 180));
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
