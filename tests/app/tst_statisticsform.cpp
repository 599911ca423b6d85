// The statistics dialog of the Qt program: its controls where the core puts
// them, the figures and bars read back from the widgets and from what
// assistive technology is told, the keyboard, Reset answered both ways, and
// bars that read on a dark theme at 1x and 2x.

#include "app/statisticsbar.h"
#include "app/statisticsform.h"
#include "game/statisticsstore.h"
#include "tests/support/darkpalette.h"
#include "tests/support/fakeprompter.h"
#include "tests/support/memorystore.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace st = game::statistics;

class StatisticsFormTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_store = MemoryStoreProvider();
        m_prompter.reset();
        // 8 colours: twelve wins in 5 rows, one in 1, one loss, then a win in 5.
        for (int i = 0; i < 12; ++i)
            game::RecordGame(m_store, {8, game::GameEnd::Won, 5, 30});
        game::RecordGame(m_store, {8, game::GameEnd::Won, 1, 20});
        game::RecordGame(m_store, {8, game::GameEnd::Lost});
        game::RecordGame(m_store, {8, game::GameEnd::Won, 5, 40});
        game::RecordGame(m_store, {12, game::GameEnd::GaveUp});
        m_form = std::make_unique<StatisticsForm>(m_store, 8, m_prompter);
    }
    void cleanup() { m_form.reset(); }

    // Guards the frame and the places: every control where the core puts it.
    void controlsSitInTheirPlaces()
    {
        QCOMPARE(m_form->windowTitle(), "Statistics");
        QCOMPARE(m_form->size(), QSize(st::ClientWidth, st::ClientHeight));
        QCOMPARE(m_form->SizeChoice->geometry(),
            QRect(st::SizeChoice.left, st::SizeChoice.top, st::SizeChoice.width, st::SizeChoice.height));
        for (int f = 0; f < st::FigureCount; ++f) {
            const auto figure = static_cast<st::Figure>(f);
            const st::Place p = st::FigurePlace(figure);
            QLabel *label = m_form->findChild<QLabel *>(QString::fromUtf8(st::FigureName(figure).data()));
            QVERIFY(label);
            QCOMPARE(label->geometry(), QRect(p.left, p.top, p.width, p.height));
            // The text fits its place in the face the dialog uses.
            QVERIFY2(
                label->fontMetrics().horizontalAdvance(label->text()) <= p.width, qPrintable(label->text()));
        }
        QStringList choices;
        for (int i = 0; i < m_form->SizeChoice->count(); ++i)
            choices << m_form->SizeChoice->itemText(i);
        QCOMPARE(choices, (QStringList{"6", "8", "10", "12", "All"}));
        QCOMPARE(m_form->Reset->text(), "&Reset");
        QCOMPARE(m_form->Close->text(), "Close");
        QVERIFY(m_form->Close->isDefault());
    }

    // Guards what is shown: the figures of the size in play, each bar's
    // name, and bars whose lengths follow their wins.
    void figuresAndBarsReadBack()
    {
        QCOMPARE(m_form->SizeChoice->currentText(), "8");
        QCOMPARE(label("Played")->text(), "Games played: 15");
        QCOMPARE(label("WinPercent")->text(), "Win percentage: 93%");
        QCOMPARE(label("BestScore")->text(), "Best score: 1501");
        QCOMPARE(label("AverageTime")->text(), "Average time of a win: 00:30");

        StatisticsBar *five = bar(5);
        StatisticsBar *one = bar(1);
        StatisticsBar *seven = bar(7);
        QCOMPARE(five->accessibleName(), "Won in 5 rows: 13 games, the last game");
        QCOMPARE(one->accessibleName(), "Won in 1 row: 1 game");
        QVERIFY(five->isLast());
        QVERIFY(!one->isLast());
        const int full = five->width() - st::BarNumberWidth - st::BarGap;
        QCOMPARE(five->barLength(), full);
        QVERIFY(seven->barLength() > 0);
        QVERIFY(seven->barLength() < one->barLength());
        QVERIFY(one->barLength() < full / 4);

        // What assistive technology reads: the same names, as labels.
        QAccessibleInterface *figure = QAccessible::queryAccessibleInterface(label("Played"));
        QVERIFY(figure);
        QCOMPARE(figure->text(QAccessible::Name), "Games played: 15");
        QAccessibleInterface *barInterface = QAccessible::queryAccessibleInterface(five);
        QVERIFY(barInterface);
        QCOMPARE(barInterface->role(), QAccessible::StaticText);
        QCOMPARE(barInterface->text(QAccessible::Name), "Won in 5 rows: 13 games, the last game");
    }

    void choiceChangesTheFigures_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("played");
        QTest::addColumn<QString>("fiveRows");
        QTest::newRow("6") << 0 << "Games played: 0"
                           << "Won in 5 rows: 0 games";
        QTest::newRow("12") << 3 << "Games played: 1"
                            << "Won in 5 rows: 0 games";
        QTest::newRow("All") << 4 << "Games played: 16"
                             << "Won in 5 rows: 13 games";
    }
    void choiceChangesTheFigures()
    {
        QFETCH(int, choice);
        QFETCH(QString, played);
        QFETCH(QString, fiveRows);
        m_form->SizeChoice->setCurrentIndex(choice);
        QCOMPARE(m_form->dialog().choice(), choice);
        QCOMPARE(label("Played")->text(), played);
        QCOMPARE(bar(5)->accessibleName(), fiveRows);
        // With no wins, every bar is the stub that holds its "0".
        if (choice == 0)
            QCOMPARE(bar(5)->barLength(), bar(1)->barLength());
    }

    // Guards the keyboard: Tab goes round the choice and the buttons, the
    // arrows change the choice, the access keys reach their controls, and
    // Esc closes the dialog.
    void keyboardWorks()
    {
        m_form->show();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        QCOMPARE(QApplication::focusWidget(), m_form->SizeChoice);
        QTest::keyClick(m_form->SizeChoice, Qt::Key_Down);
        QCOMPARE(label("Played")->text(), "Games played: 0"); // 10 colours
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_form->Reset);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_form->Close);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_form->SizeChoice);

        m_prompter.answers = {false};
        QTest::keyClick(m_form->windowHandle(), Qt::Key_R, Qt::AltModifier);
        // The access key clicks the button a moment later, as a click shows.
        QTRY_COMPARE(m_prompter.boxes.size(), 1);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_form->result(), int(QDialog::Rejected));
    }

    void resetAsksFirst_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("played");
        QTest::addColumn<QString>("stored");
        QTest::newRow("no") << false << "Games played: 15"
                            << "15";
        QTest::newRow("yes") << true << "Games played: 0"
                             << "0";
    }
    void resetAsksFirst()
    {
        QFETCH(bool, yes);
        QFETCH(QString, played);
        QFETCH(QString, stored);
        m_prompter.answers = {yes};
        QTest::mouseClick(m_form->Reset, Qt::LeftButton);
        QCOMPARE(m_prompter.boxes,
            QStringList{"ask [Statistics]? " + QString::fromUtf8(st::ResetQuestion.data())});
        QCOMPARE(label("Played")->text(), played);
        QCOMPARE(QString::fromStdString(m_store.value("Statistics/Played8")), stored);
        QCOMPARE(bar(5)->isLast(), !yes);
    }

    // Guards that the bars read on a dark theme and at twice the scale: the
    // last game's bar and the others are told apart, the white number
    // stands out on both, and the row count takes the theme's text colour.
    void barsReadOnADarkThemeAtEveryScale_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("2x") << 2.0;
    }
    void barsReadOnADarkThemeAtEveryScale()
    {
        QFETCH(qreal, ratio);
        m_form->setPalette(darkPalette());
        StatisticsBar *five = bar(5);
        StatisticsBar *one = bar(1);
        QImage image(m_form->size() * ratio, QImage::Format_ARGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(darkPalette().color(QPalette::Window));
        m_form->render(&image);

        const auto at = [&](QWidget *w, int x, int y) {
            const QPoint p = w->mapTo(m_form.get(), QPoint(x, y)) * ratio;
            return image.pixelColor(p);
        };
        const int barLeft = st::BarNumberWidth + st::BarGap;
        const QColor last = at(five, barLeft + 2, 2);
        const QColor plain = at(one, barLeft + 2, 2);
        QCOMPARE(last.rgb() & 0xFFFFFF, QColor(0xD9, 0x7A, 0x21).rgb() & 0xFFFFFF);
        QCOMPARE(plain.rgb() & 0xFFFFFF, QColor(0x4A, 0x6A, 0x80).rgb() & 0xFFFFFF);
        // White text somewhere in the end of the longest bar.
        bool white = false;
        for (int x = five->barLength() - 30; x < five->barLength() + barLeft; ++x) {
            for (int y = 0; y < five->height(); ++y)
                white = white || at(five, x, y).lightness() > 230;
        }
        QVERIFY(white);
        // The row count is drawn in the theme's light text, not in black.
        bool light = false;
        for (int x = 0; x < st::BarNumberWidth; ++x) {
            for (int y = 0; y < five->height(); ++y)
                light = light || at(five, x, y).lightness() > 180;
        }
        QVERIFY(light);
    }

private:
    QLabel *label(const char *name) const { return m_form->findChild<QLabel *>(QString::fromLatin1(name)); }
    StatisticsBar *bar(int rows) const
    {
        return m_form->findChild<StatisticsBar *>(QStringLiteral("Bar%1").arg(rows));
    }

    MemoryStoreProvider m_store;
    FakePrompter m_prompter;
    std::unique_ptr<StatisticsForm> m_form;
};

QTEST_MAIN(StatisticsFormTest)
#include "tst_statisticsform.moc"
