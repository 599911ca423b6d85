#include "about/core/activebutton.h"
#include "tests/about/look.h"

#include <QTest>

#include <array>
#include <memory>

using about::ActiveButton;
using about::MouseButton;
using about::PanelBevel;

namespace {

class Desk;

// One control on the fake desk: the host side of a hover button.
class Control : public about::ActiveButtonHost
{
public:
    Control(Desk &desk, int index)
        : m_desk(desk)
        , m_index(index)
    {
    }

    bool focused() const override;
    bool canTakeFocus() const override { return enabled; }
    void takeFocus() override;
    void lookChanged() override { ++paints; }

    bool enabled = true;
    int paints = 0;

private:
    Desk &m_desk;
    int m_index;
};

// A toolkit in miniature, with the rules the behaviour relies on: while the
// left button is held on a button, that button holds the capture and hears of
// every move; otherwise a move reaches the button under the pointer only, and
// leaving one tells it so. Focus moves synchronously: the old owner hears of
// the loss before the new one of the gain. Button 0 is "A", 1 is "B", and
// focus -1 is some other control of the form.
class Desk
{
public:
    Desk()
    {
        for (int i = 0; i < 2; ++i) {
            controls[static_cast<std::size_t>(i)] = std::make_unique<Control>(*this, i);
            buttons[static_cast<std::size_t>(i)]
                = std::make_unique<ActiveButton>(*controls[static_cast<std::size_t>(i)]);
            buttons[static_cast<std::size_t>(i)]->setBevelOuterInActive(PanelBevel::None);
        }
    }

    ActiveButton &button(int i) { return *buttons[static_cast<std::size_t>(i)]; }

    // Moves the pointer over button i (-1: over neither) to a fresh point.
    void moveTo(int i)
    {
        ++m_step;
        const ActiveButton::Point point{10 * (i + 2), m_step};
        const int previous = m_under;
        m_under = i;
        if (m_capture >= 0) {
            button(m_capture).mouseMoved(point, i == m_capture);
            return;
        }
        if (previous >= 0 && previous != i) {
            button(previous).mouseLeft();
        }
        if (i >= 0) {
            button(i).mouseMoved(point, true);
        }
    }

    void press()
    {
        if (m_under < 0) {
            return;
        }
        m_capture = m_under;
        button(m_under).mousePressed(MouseButton::Left);
    }

    void release()
    {
        const int holder = m_capture;
        m_capture = -1;
        if (holder >= 0) {
            button(holder).mouseReleased(MouseButton::Left, m_under == holder);
            // The capture is over: the holder hears that the pointer is elsewhere.
            if (m_under != holder) {
                button(holder).mouseLeft();
            }
        }
        // Toolkits report a move at the same point when the capture ends.
        if (m_under >= 0) {
            button(m_under).mouseMoved({10 * (m_under + 2), m_step}, true);
        }
    }

    // Tab order: other, A, B, other...
    void tab() { setFocus(focus == -1 ? 0 : focus == 0 ? 1 : -1); }
    void enterKey()
    {
        if (focus >= 0) {
            button(focus).keyPressed(ActiveButton::EnterKey);
        }
    }

    void setFocus(int i)
    {
        if (focus == i) {
            return;
        }
        const int old = focus;
        focus = i;
        // A lone control beside the desk's two buttons gets the focus quietly.
        if (old == 0 || old == 1) {
            button(old).focusLost();
        }
        if (i == 0 || i == 1) {
            button(i).focusReceived();
        }
    }

    std::array<std::unique_ptr<Control>, 2> controls;
    std::array<std::unique_ptr<ActiveButton>, 2> buttons;
    int focus = -1;

private:
    int m_under = -1;
    int m_capture = -1;
    int m_step = 0;
};

bool Control::focused() const
{
    return m_desk.focus == m_index;
}

void Control::takeFocus()
{
    m_desk.setFocus(m_index);
}

} // namespace

class ActiveButtonTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void constructionValues();
    void looksFollowEvents_data();
    void looksFollowEvents();
    void clickTakesFocusOnlyWhenItCan();
    void replacingOneEventKeepsTheOthers();
    void clickThatDestroysTheButtonEndsTheRelease();
    void repaintsOnlyWhenTheLookChanges();

private:
    void run(const QString &script);

    std::unique_ptr<Desk> m_desk;
    std::array<int, 2> m_clicks{};
};

void ActiveButtonTest::init()
{
    ActiveButton::resetPressed();
    m_desk = std::make_unique<Desk>();
    m_clicks = {};
    m_desk->button(0).setOnClick([this] { ++m_clicks[0]; });
    m_desk->button(1).setOnClick([this] { ++m_clicks[1]; });
}

void ActiveButtonTest::cleanup()
{
    m_desk.reset();
    ActiveButton::resetPressed();
}

void ActiveButtonTest::run(const QString &script)
{
    const auto steps = script.split(u' ', Qt::SkipEmptyParts);
    for (const QString &step : steps) {
        if (step == u"hover:A" || step == u"move:A") {
            m_desk->moveTo(0);
        } else if (step == u"hover:B" || step == u"move:B") {
            m_desk->moveTo(1);
        } else if (step == u"out") {
            m_desk->moveTo(-1);
        } else if (step == u"press") {
            m_desk->press();
        } else if (step == u"release") {
            m_desk->release();
        } else if (step == u"tab") {
            m_desk->tab();
        } else if (step == u"enter") {
            m_desk->enterKey();
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
}

// Guards the defaults a layout relies on when it sets nothing.
void ActiveButtonTest::constructionValues()
{
    Control host(*m_desk, 5);
    const ActiveButton plain(host);
    QCOMPARE(plain.BWidthActive(), 3);
    QCOMPARE(plain.BWidthInActive(), 1);
    QCOMPARE(plain.BevelOuterInActive(), PanelBevel::Raised);
    QCOMPARE(lookOf(plain), QStringLiteral("raised1"));
    QCOMPARE(ActiveButton::DefaultWidth, 73);
    QCOMPARE(ActiveButton::DefaultHeight, 25);
    QVERIFY(!ActiveButton::isPressed());
}

void ActiveButtonTest::looksFollowEvents_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("lookA");
    QTest::addColumn<QString>("lookB");
    QTest::addColumn<int>("focus"); // 0 A, 1 B, -1 another control
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<int>("clicksA");
    QTest::addColumn<int>("clicksB");

    // clang-format off
    QTest::newRow("idle")                        << ""                                   << "flat1"    << "flat1"   << -1 << false << 0 << 0;
    QTest::newRow("hover")                       << "hover:A"                            << "raised3"  << "flat1"   << -1 << false << 0 << 0;
    QTest::newRow("hover and move inside")       << "hover:A move:A"                     << "raised3"  << "flat1"   << -1 << false << 0 << 0;
    QTest::newRow("hover and leave")             << "hover:A out"                        << "flat1"    << "flat1"   << -1 << false << 0 << 0;
    QTest::newRow("hover from one to the other") << "hover:A hover:B"                    << "flat1"    << "raised3" << -1 << false << 0 << 0;
    QTest::newRow("press")                       << "hover:A press"                      << "lowered3" << "flat1"   << 0  << true  << 0 << 0;
    QTest::newRow("leave while held")            << "hover:A press out"                  << "lowered3" << "flat1"   << 0  << true  << 0 << 0;
    QTest::newRow("re-enter while held")         << "hover:A press out hover:A"          << "lowered3" << "flat1"   << 0  << true  << 0 << 0;
    QTest::newRow("other ignored while held")    << "hover:A press hover:B move:B"       << "lowered3" << "flat1"   << 0  << true  << 0 << 0;
    QTest::newRow("release over it")             << "hover:A press release"              << "flat3"    << "flat1"   << 0  << false << 1 << 0;
    QTest::newRow("release and move inside")     << "hover:A press release move:A"       << "flat3"    << "flat1"   << 0  << false << 1 << 0;
    QTest::newRow("release, leave, re-enter")    << "hover:A press release out hover:A"  << "raised3"  << "flat1"   << 0  << false << 1 << 0;
    // Coming back while held does not count as the mouse being inside, so
    // the first move after the release activates the button again.
    QTest::newRow("re-entered while held, released, moved")
                                                 << "hover:A press out hover:A release move:A"
                                                                                         << "raised3"  << "flat1"   << 0  << false << 1 << 0;
    QTest::newRow("release outside is no click") << "hover:A press out release"          << "flat3"    << "flat1"   << 0  << false << 0 << 0;
    // The button under the pointer at the release wakes at the first move,
    // not at the release (nor at the standing-still move the toolkit adds).
    QTest::newRow("release over the other")      << "hover:A press hover:B release"      << "flat3"    << "flat1"   << 0  << false << 0 << 0;
    QTest::newRow("release over the other, move")<< "hover:A press hover:B release move:B"
                                                                                         << "flat3"    << "raised3" << 0  << false << 0 << 0;
    QTest::newRow("tab")                         << "tab"                                << "raised3"  << "flat1"   << 0  << false << 0 << 0;
    QTest::newRow("tab to the second")           << "tab tab"                            << "flat1"    << "raised3" << 1  << false << 0 << 0;
    QTest::newRow("tab away from both")          << "tab tab tab"                        << "flat1"    << "flat1"   << -1 << false << 0 << 0;
    QTest::newRow("focused keeps its look")      << "tab hover:A out"                    << "raised3"  << "flat1"   << 0  << false << 0 << 0;
    QTest::newRow("enter clicks the focused")    << "tab tab enter"                      << "flat1"    << "raised3" << 1  << false << 0 << 1;
    QTest::newRow("enter elsewhere clicks none") << "hover:A enter"                      << "raised3"  << "flat1"   << -1 << false << 0 << 0;
    // clang-format on
}

// Guards the look through hover, press, release, Tab and Enter, including
// the capture while the left button is held.
void ActiveButtonTest::looksFollowEvents()
{
    QFETCH(QString, script);
    run(script);

    QFETCH(QString, lookA);
    QFETCH(QString, lookB);
    QFETCH(int, focus);
    QFETCH(bool, pressed);
    QFETCH(int, clicksA);
    QFETCH(int, clicksB);
    QCOMPARE(lookOf(m_desk->button(0)), lookA);
    QCOMPARE(lookOf(m_desk->button(1)), lookB);
    QCOMPARE(m_desk->focus, focus);
    QCOMPARE(ActiveButton::isPressed(), pressed);
    QCOMPARE(m_clicks[0], clicksA);
    QCOMPARE(m_clicks[1], clicksB);
}

// Guards that the built-in click takes the focus only when the button (and
// its parents) can take it.
void ActiveButtonTest::clickTakesFocusOnlyWhenItCan()
{
    ActiveButton &a = m_desk->button(0);
    a.setOnClick({});
    m_desk->controls[0]->enabled = false;
    // An emptied click does nothing at all...
    a.Click();
    QCOMPARE(m_desk->focus, -1);

    // ...and the built-in one of a fresh button only what it may.
    Desk desk;
    desk.controls[0]->enabled = false;
    desk.button(0).Click();
    QCOMPARE(desk.focus, -1);
    desk.controls[0]->enabled = true;
    desk.button(0).Click();
    QCOMPARE(desk.focus, 0);
    QCOMPARE(lookOf(desk.button(0)), QStringLiteral("raised3"));
}

// Guards that a form replacing one event keeps the built-in handlers of the others.
void ActiveButtonTest::replacingOneEventKeepsTheOthers()
{
    int downs = 0;
    ActiveButton &a = m_desk->button(0);
    a.setOnMouseDown([&downs](MouseButton) { ++downs; });
    run(QStringLiteral("hover:A"));
    QCOMPARE(lookOf(a), QStringLiteral("raised3"));
    run(QStringLiteral("press"));
    QCOMPARE(downs, 1);
    QCOMPARE(lookOf(a), QStringLiteral("raised3"));
    QVERIFY(!ActiveButton::isPressed());
    QCOMPARE(m_desk->focus, -1);
    run(QStringLiteral("release"));
    QCOMPARE(m_clicks[0], 1);

    // An emptied key-press leaves Enter with nothing to do.
    ActiveButton &b = m_desk->button(1);
    b.setOnKeyPress({});
    m_desk->setFocus(1);
    QCOMPARE(lookOf(b), QStringLiteral("raised3"));
    QVERIFY(!b.keyPressed(ActiveButton::EnterKey));
    QCOMPARE(m_clicks[1], 0);
}

// Guards that a click handler may destroy its button (closing the form that
// owns it): the release ends there instead of running mouse-up on freed memory.
void ActiveButtonTest::clickThatDestroysTheButtonEndsTheRelease()
{
    Control host(*m_desk, 5);
    auto doomed = std::make_unique<ActiveButton>(host);
    int ups = 0;
    doomed->setOnMouseUp([&ups](MouseButton) { ++ups; });
    doomed->setOnClick([&doomed] { doomed.reset(); });
    doomed->mousePressed(MouseButton::Left);
    doomed->mouseReleased(MouseButton::Left, true);
    QVERIFY(!doomed);
    QCOMPARE(ups, 0);
}

// Guards that the skin is asked to repaint only when the look has changed.
void ActiveButtonTest::repaintsOnlyWhenTheLookChanges()
{
    const Control &host = *m_desk->controls[0];
    run(QStringLiteral("hover:A"));
    const int afterHover = host.paints;
    QVERIFY(afterHover > 0);
    run(QStringLiteral("move:A move:A"));
    QCOMPARE(host.paints, afterHover);
    run(QStringLiteral("out"));
    QVERIFY(host.paints > afterHover);
}

QTEST_GUILESS_MAIN(ActiveButtonTest)
#include "tst_activebutton.moc"
