#include "app/tform1.h"

#include "about/tform2.h"
#include "app/panel.h"
#include "app/prompter.h"
#include "app/reviewform.h"
#include "app/screenplace.h"
#include "app/statisticsform.h"
#include "game/boardgeometry.h"
#include "game/ink.h"
#include "game/windowtexts.h"
#include "resources/qtpictures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

using namespace game::layout;
using game::Control;

TForm1::TForm1(Prompter &prompter,
    const game::TimeSource &time,
    settings::StoreProvider &store,
    UrlOpener &urlOpener,
    QWidget *parent)
    : QMainWindow(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_prompter(prompter)
    , m_store(store)
    , m_urlOpener(urlOpener)
    , m_events(m_board, [this] { m_announcer.namesKnown(); })
    , m_announcer(*this, m_events, m_game)
    , m_game(m_announcer, time, store)
    , m_flows(m_game, *this)
    , m_accessibility(m_board, m_game, [this](Control c) { m_flows.pressControl(c); })
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QLatin1String(game::texts::WindowCaption));
    QFont font = QApplication::font();
    font.setPixelSize(11);
    setFont(font);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setFixedSize(ClientWidth, ClientHeight);
    m_board.setClient(m_client);
    // The board takes the keys: it is the one control of the window that has the focus.
    m_client->setFocusPolicy(Qt::StrongFocus);
    m_client->installEventFilter(this);
    setCentralWidget(m_client);
    m_client->setFocus();
    buildBoard(m_client);
    loadPictures();
    buildMenu();
    setFixedSize(ClientWidth, menuBar()->sizeHint().height() + ClientHeight);

    makeTimers();

    m_accessibility.adoptBoard();
    FormCreate();
    for (const game::TimerSpec &spec : game::WindowTimers) {
        if (spec.runsFromStart)
            setTimerRunning(spec.timer, true);
    }
}

TForm1::~TForm1()
{
    m_flows.cancelReview();
}

void TForm1::FormCreate()
{
    m_game.FormCreate();
}

void TForm1::makeTimers()
{
    for (const game::TimerSpec &spec : game::WindowTimers) {
        auto *t = new QTimer(this);
        t->setObjectName(QLatin1String(spec.name));
        t->setInterval(spec.intervalMs);
        t->setSingleShot(spec.oneShot);
        t->setTimerType(Qt::PreciseTimer);
        connect(t, &QTimer::timeout, this, [this, timer = spec.timer] { m_flows.timerTick(timer); });
        m_timers[static_cast<std::size_t>(spec.timer)] = t;
    }
    const auto timer = [this](game::WindowTimer t) { return m_timers[static_cast<std::size_t>(t)]; };
    Timer = timer(game::WindowTimer::Timer);
    Hider = timer(game::WindowTimer::Hider);
    Shower = timer(game::WindowTimer::Shower);
    Timer1 = timer(game::WindowTimer::Timer1);
    MoveIt = timer(game::WindowTimer::MoveIt);
    for (const game::GameTimer t : {game::GameTimer::Hider, game::GameTimer::Shower, game::GameTimer::Timer1})
        m_board.addTimer(t, timer(game::WindowTimerOf(t)));
}

bool TForm1::takesInput() const
{
    const QWidget *modal = QApplication::activeModalWidget();
    return !modal || modal == this;
}

void TForm1::clickMove()
{
    // Clicked a moment later, as Qt's own buttons do, so that a press from
    // assistive technology hears back before the row's message box opens
    // its own event loop.
    Move->animateClick();
}

void TForm1::pickColor(int paletteIndex)
{
    m_game.ColorPanel1StartDrag(paletteIndex);
}

void TForm1::loadPictures()
{
    const qreal ratio = devicePixelRatioF();
    if (ratio == m_picturesRatio)
        return;
    m_picturesRatio = ratio;
    m_pictures = {pictures::pixmapFor(pictures::Name::Empty, ratio),
        pictures::pixmapFor(pictures::Name::RColPla, ratio),
        pictures::pixmapFor(pictures::Name::RCol, ratio)};
    Pointer->setPixmap(pictures::pixmapFor(pictures::Name::Pointer, ratio));
    for (int r = 1; r <= game::RowCount; ++r) {
        for (int c = 1; c <= game::ColumnCount; ++c) {
            const game::Mark mark = m_game.picture(game::FeedbackCell(r, c));
            m_board.label(game::FeedbackCell(r, c))->setPixmap(m_pictures[static_cast<std::size_t>(mark)]);
        }
    }
}

void TForm1::setClockColour()
{
    // Black on the light ground the board was drawn for. On a dark desktop
    // theme black would all but vanish, so there the clock takes the theme's
    // own text colour; which ground is dark is the game's one ink rule.
    QPalette clock = Timecounter->palette();
    const game::ColorValue ink = game::InkOn(Panel::toValue(palette().color(QPalette::Window)),
        Panel::toValue(palette().color(QPalette::WindowText)));
    clock.setColor(QPalette::WindowText, Panel::toColor(ink, palette()));
    Timecounter->setPalette(clock);
}

void TForm1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && Timecounter)
        setClockColour();
}

void TForm1::openReviewDialog()
{
    m_reviewForm = new ReviewForm(this);
    m_reviewForm->setAttribute(Qt::WA_DeleteOnClose);
    m_reviewForm->show();
}

void TForm1::showReviewLines(const std::vector<std::string> &lines)
{
    m_reviewForm->showLines(lines);
}

void TForm1::closeReviewDialog()
{
    if (m_reviewForm)
        m_reviewForm->close();
}

bool TForm1::reviewDialogOpen() const
{
    return !m_reviewForm.isNull();
}

void TForm1::postReviewReady(unsigned run)
{
    QMetaObject::invokeMethod(
        this, [this, run] { m_flows.reviewReady(run); }, Qt::QueuedConnection);
}

ReviewForm *TForm1::reviewForm() const
{
    return m_reviewForm.data();
}

void TForm1::closeWindow()
{
    close();
}

void TForm1::enableWindow()
{
    QMainWindow::setEnabled(true);
}

void TForm1::openAbout(std::function<void()> closed)
{
    TForm2 dialog(
        m_urlOpener, [this](const QString &text) { m_prompter.tell(text); }, std::move(closed), this);
    // Its frame centred on the screen, as the window manager draws it.
    centreOnScreen(dialog, this);
    dialog.exec();
}

void TForm1::openStatistics(int numColors)
{
    StatisticsForm dialog(m_store, numColors, m_prompter, this);
    // Its frame centred on the screen, as the About dialog's is.
    centreOnScreen(dialog, this);
    dialog.exec();
}

void TForm1::HiderTimer()
{
    m_game.HiderTimer();
}

void TForm1::ShowerTimer()
{
    m_game.ShowerTimer();
}

void TForm1::Timer1Timer()
{
    m_game.Timer1Timer();
}

void TForm1::TimerTimer()
{
    m_game.TimerTimer();
}

void TForm1::MoveClick()
{
    m_game.MoveClick();
}

int TForm1::outerHeight() const
{
    return frameGeometry().height();
}

void TForm1::showRollStep(int outer)
{
    // No window can be shown with no height at all; for that step it is
    // not shown, so the last thing seen of a roll up is no window.
    if (outer <= 0) {
        hide();
    } else {
        const int frameExtra = frameGeometry().height() - height();
        setFixedHeight(std::max(1, outer - frameExtra));
        repaint();
    }
    // Let the window system show the new height; no input is taken meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TForm1::MoveItTimer()
{
    m_flows.MoveItTimer();
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Shown on a screen at last: its pixel ratio may differ from the one the
    // pictures were made for, and so may the ratio of a screen it moves to.
    loadPictures();
    if (m_flows.FormShow())
        connect(windowHandle(), &QWindow::screenChanged, this, &TForm1::loadPictures);
}

void TForm1::centre()
{
    centreOnScreen(*this, this);
}

void TForm1::writeOptions()
{
    m_flows.sessionEnding();
}

void TForm1::endWithoutAsking()
{
    m_flows.sessionEnded();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (m_flows.FormClose())
        event->accept();
    else
        event->ignore();
}
