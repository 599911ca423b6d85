#include "about/tactivebutton.h"
#include "tests/about/look.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <memory>

class TActiveButtonTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void constructionValues();
    void looksFollowEvents_data();
    void looksFollowEvents();
    void builtInClickTakesFocusOnlyWhenItCan();
    void looksArePaintedAsBevels_data();
    void looksArePaintedAsBevels();

private:
    // Runs a space-separated script of steps on the fixture window.
    void run(const QString &script);
    TActiveButton *button(const QString &name) const { return name == u"A" ? m_a : m_b; }
    QPoint centreOf(const QWidget *widget) const { return widget->geometry().center(); }
    // Mouse events go through the window, as the platform's do, so that Qt
    // routes them, grabs the mouse on a press and synthesises enter and leave.
    QWindow *handle() const { return m_window->windowHandle(); }

    std::unique_ptr<QWidget> m_window;
    QLineEdit *m_other = nullptr;
    TActiveButton *m_a = nullptr;
    TActiveButton *m_b = nullptr;
    int m_clicksA = 0;
    int m_clicksB = 0;
    QPoint m_cursor;
    Qt::MouseButtons m_held;
};

// A window with a line edit (first in Tab order, so it takes the focus when
// the window opens) and two hover buttons set up as the About dialog's are.
void TActiveButtonTest::init()
{
    TActiveButton::resetPressed();
    m_window = std::make_unique<QWidget>();
    m_window->resize(220, 140);
    m_other = new QLineEdit(m_window.get());
    m_other->setGeometry(120, 100, 90, 25);
    m_a = new TActiveButton(m_window.get());
    m_a->move(10, 10);
    m_b = new TActiveButton(m_window.get());
    m_b->move(10, 60);
    m_clicksA = 0;
    m_clicksB = 0;
    for (TActiveButton *hover : {m_a, m_b}) {
        hover->setBevelOuterInActive(TActiveButton::PanelBevel::None);
    }
    m_a->setOnClick([this] { ++m_clicksA; });
    m_b->setOnClick([this] { ++m_clicksB; });
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_cursor = QPoint(200, 20);
    QTest::mouseMove(handle(), m_cursor);
    m_held = {};
}

void TActiveButtonTest::cleanup()
{
    // A button left held would stay held in Qt's own state for the next test.
    if (m_held) {
        QTest::mouseRelease(handle(), Qt::LeftButton, {}, m_cursor);
    }
    m_window.reset();
    TActiveButton::resetPressed();
}

void TActiveButtonTest::run(const QString &script)
{
    const auto steps = script.split(u' ', Qt::SkipEmptyParts);
    for (const QString &step : steps) {
        if (step.startsWith(u"hover:")) {
            m_cursor = centreOf(button(step.mid(6)));
            QTest::mouseMove(handle(), m_cursor);
        } else if (step.startsWith(u"move:")) {
            m_cursor = centreOf(button(step.mid(5))) + QPoint(6, 2);
            QTest::mouseMove(handle(), m_cursor);
        } else if (step == u"out") {
            m_cursor = QPoint(200, 20);
            QTest::mouseMove(handle(), m_cursor);
        } else if (step == u"press") {
            QTest::mousePress(handle(), Qt::LeftButton, {}, m_cursor);
            m_held = Qt::LeftButton;
        } else if (step == u"release") {
            QTest::mouseRelease(handle(), Qt::LeftButton, {}, m_cursor);
            m_held = {};
        } else if (step == u"tab") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } else if (step == u"enter") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
}

// Guards the defaults a layout relies on when it sets nothing.
void TActiveButtonTest::constructionValues()
{
    const TActiveButton plain;
    QCOMPARE(plain.size(), QSize(73, 25));
    QCOMPARE(plain.BWidthActive(), 3);
    QCOMPARE(plain.BWidthInActive(), 1);
    QCOMPARE(plain.BevelOuterInActive(), TActiveButton::PanelBevel::Raised);
    QCOMPARE(lookOf(plain), QStringLiteral("raised1"));
    QVERIFY(plain.focusPolicy() & Qt::TabFocus);
    QVERIFY(!TActiveButton::isPressed());
}

void TActiveButtonTest::looksFollowEvents_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("lookA");
    QTest::addColumn<QString>("lookB");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<int>("clicksA");
    QTest::addColumn<int>("clicksB");

    // The behaviour itself is tested without a display (tst_activebutton);
    // these rows take each of Qt's events through the skin once.
    // clang-format off
    QTest::newRow("idle")                         << ""                                  << "flat1"    << "flat1"   << "other" << false << 0 << 0;
    QTest::newRow("hover")                        << "hover:A"                           << "raised3"  << "flat1"   << "other" << false << 0 << 0;
    QTest::newRow("hover and leave")              << "hover:A out"                       << "flat1"    << "flat1"   << "other" << false << 0 << 0;
    QTest::newRow("hover from one to the other")  << "hover:A hover:B"                   << "flat1"    << "raised3" << "other" << false << 0 << 0;
    QTest::newRow("press")                        << "hover:A press"                     << "lowered3" << "flat1"   << "A"     << true  << 0 << 0;
    QTest::newRow("re-enter while held")          << "hover:A press out hover:A"         << "lowered3" << "flat1"   << "A"     << true  << 0 << 0;
    QTest::newRow("other ignored while held")     << "hover:A press hover:B move:B"      << "lowered3" << "flat1"   << "A"     << true  << 0 << 0;
    QTest::newRow("release over it")              << "hover:A press release"             << "flat3"    << "flat1"   << "A"     << false << 1 << 0;
    QTest::newRow("release outside is no click")  << "hover:A press out release"         << "flat3"    << "flat1"   << "A"     << false << 0 << 0;
    // Qt sends the other button its enter event at the release; it wakes at
    // the first move instead.
    QTest::newRow("release over the other")       << "hover:A press hover:B release"     << "flat3"    << "flat1"   << "A"     << false << 0 << 0;
    QTest::newRow("release over the other, move") << "hover:A press hover:B release move:B"
                                                                                         << "flat3"    << "raised3" << "A"     << false << 0 << 0;
    QTest::newRow("tab")                          << "tab"                               << "raised3"  << "flat1"   << "A"     << false << 0 << 0;
    QTest::newRow("tab away from both")           << "tab tab tab"                       << "flat1"    << "flat1"   << "other" << false << 0 << 0;
    QTest::newRow("enter clicks the focused")     << "tab tab enter"                     << "flat1"    << "raised3" << "B"     << false << 0 << 1;
    // clang-format on
}

// Guards the look through hover, press, release, Tab and Enter, including the
// mouse grab while the left button is held.
void TActiveButtonTest::looksFollowEvents()
{
    QFETCH(QString, script);
    run(script);

    QFETCH(QString, lookA);
    QFETCH(QString, lookB);
    QFETCH(QString, focus);
    QFETCH(bool, pressed);
    QFETCH(int, clicksA);
    QFETCH(int, clicksB);
    QCOMPARE(lookOf(*m_a), lookA);
    QCOMPARE(lookOf(*m_b), lookB);
    const QWidget *expectedFocus = focus == u"A" ? m_a
        : focus == u"B"                          ? static_cast<QWidget *>(m_b)
                                                 : m_other;
    QCOMPARE(QApplication::focusWidget(), expectedFocus);
    QCOMPARE(TActiveButton::isPressed(), pressed);
    QCOMPARE(m_clicksA, clicksA);
    QCOMPARE(m_clicksB, clicksB);
}

// Guards that a click takes the focus only when the button and its parents
// are visible and enabled.
void TActiveButtonTest::builtInClickTakesFocusOnlyWhenItCan()
{
    auto *box = new QWidget(m_window.get());
    box->setGeometry(100, 10, 100, 40);
    auto *inner = new TActiveButton(box);
    box->show();
    inner->Click();
    QCOMPARE(QApplication::focusWidget(), inner);

    m_other->setFocus();
    box->setEnabled(false);
    inner->Click();
    QCOMPARE(QApplication::focusWidget(), m_other);
}

void TActiveButtonTest::looksArePaintedAsBevels_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("flatWhenInactive");
    QTest::addColumn<int>("rings");
    QTest::addColumn<bool>("raised");

    // clang-format off
    QTest::newRow("flat") << "" << true << 0 << false;
    QTest::newRow("raised inactive") << "" << false << 1 << true;
    QTest::newRow("raised active") << "hover:A" << true << 3 << true;
    QTest::newRow("lowered") << "hover:A press" << true << 3 << false;
    // clang-format on
}

// Guards that each look shows on screen: light top-left and dark bottom-right
// rings for raised, the other way round for lowered, nothing but the face for flat.
void TActiveButtonTest::looksArePaintedAsBevels()
{
    QFETCH(QString, script);
    QFETCH(bool, flatWhenInactive);
    QFETCH(int, rings);
    QFETCH(bool, raised);

    if (!flatWhenInactive) {
        m_a->setBevelOuterInActive(TActiveButton::PanelBevel::Raised);
    }
    run(script);
    const QImage image = m_a->grab().toImage();
    QCOMPARE(image.size(), QSize(73, 25)); // the offscreen screen has a device pixel ratio of 1

    // The button has no caption here, so its middle shows the face.
    const QColor face = image.pixelColor(image.width() / 2, image.height() / 2);
    const QColor light = m_a->palette().color(QPalette::Light);
    const QColor dark = m_a->palette().color(QPalette::Dark);
    QVERIFY(light != face && dark != face && light != dark);
    const QColor topLeft = raised ? light : dark;
    const QColor bottomRight = raised ? dark : light;
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    for (int ring = 0; ring < 4; ++ring) {
        const bool inRing = ring < rings;
        // Sample the middle of each edge, clear of the centred caption.
        QCOMPARE(image.pixel(ring, bottom / 2), (inRing ? topLeft : face).rgb());
        QCOMPARE(image.pixel(right / 2 - 30, ring), (inRing ? topLeft : face).rgb());
        QCOMPARE(image.pixel(right - ring, bottom / 2), (inRing ? bottomRight : face).rgb());
        QCOMPARE(image.pixel(right / 2 - 30, bottom - ring), (inRing ? bottomRight : face).rgb());
    }
}

QTEST_MAIN(TActiveButtonTest)
#include "tst_tactivebutton.moc"
