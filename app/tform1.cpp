#include "app/tform1.h"

#include "about/tform2.h"
#include "app/bevel.h"
#include "app/clockfont.h"
#include "app/focusframes.h"
#include "app/panel.h"
#include "app/picturelabel.h"
#include "app/prompter.h"
#include "app/reviewform.h"
#include "app/screenplace.h"
#include "app/statisticsform.h"
#include "game/boardgeometry.h"
#include "game/boardkeys.h"
#include "game/controlboxes.h"
#include "game/menubar.h"
#include "game/windowtexts.h"
#include "resources/qtpictures.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDrag>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <utility>

using namespace game::layout;
using game::Control;
using game::ControlKind;
using game::Menu;

namespace {

// What a palette cell puts on the drag: its number, 1..12.
constexpr auto PaletteCellMime = "application/x-zintaro-palette-cell";

QString qs(const std::string &s)
{
    return QString::fromStdString(s);
}

QKeySequence keySequence(game::Shortcut shortcut)
{
    int key = 0;
    switch (shortcut.key) {
    case game::Key::None:
        return {};
    case game::Key::F1:
        key = Qt::Key_F1;
        break;
    case game::Key::F2:
        key = Qt::Key_F2;
        break;
    case game::Key::F6:
        key = Qt::Key_F6;
        break;
    case game::Key::F8:
        key = Qt::Key_F8;
        break;
    case game::Key::F10:
        key = Qt::Key_F10;
        break;
    case game::Key::F12:
        key = Qt::Key_F12;
        break;
    case game::Key::G:
        key = Qt::Key_G;
        break;
    case game::Key::H:
        key = Qt::Key_H;
        break;
    case game::Key::X:
        key = Qt::Key_X;
        break;
    case game::Key::Delete:
        key = Qt::Key_Delete;
        break;
    }
    if (shortcut.ctrl)
        key |= Qt::CTRL;
    if (shortcut.shift)
        key |= Qt::SHIFT;
    return QKeySequence(key);
}

} // namespace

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
    , m_announcer(*this, m_board, m_game)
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
    m_review.cancel();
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

QRect TForm1::boxOf(Control c) const
{
    const game::layout::Box b = game::layout::ControlBox(m_game, c);
    return {b.left, b.top, b.width, b.height};
}

void TForm1::buildBoard(QWidget *client)
{
    // The frames go in first so that everything else lies on top of them.
    buildFrames(client);
    buildRows(client);
    buildCodeCellsAndCover(client);
    buildPalette(client);
    buildPointerMoveAndClock(client);
    buildStatusPanels(client);
}

void TForm1::nameAfter(QObject *object, Control c)
{
    object->setObjectName(qs(game::ControlName(c)));
}

void TForm1::buildFrames(QWidget *client)
{
    int bevelNumber = 1;
    for (const game::layout::Box &b : BevelBoxes) {
        auto *bevel = new Bevel(Bevel::Shape::Box, client);
        bevel->setObjectName(QStringLiteral("Bevel%1").arg(bevelNumber++));
        bevel->setGeometry(b.left, b.top, b.width, b.height);
    }
    for (int top : SeparatorTops) {
        auto *line = new Bevel(Bevel::Shape::TopLine, client);
        line->setObjectName(QStringLiteral("Bevel%1").arg(bevelNumber++));
        line->setGeometry(SeparatorLeft, top, SeparatorWidth, SeparatorHeight);
    }
    m_focusFrames = new FocusFrames(client);
    m_focusFrames->setObjectName(QStringLiteral("FocusFrames"));
}

void TForm1::buildRows(QWidget *client)
{
    for (int r = 1; r <= game::RowCount; ++r) {
        for (int c = 1; c <= game::ColumnCount; ++c) {
            auto *cell = new Panel(client);
            nameAfter(cell, game::GuessCell(r, c));
            cell->setGeometry(boxOf(game::GuessCell(r, c)));
            cell->setMouseTracking(true);
            cell->setAcceptDrops(true);
            cell->installEventFilter(this);
            m_board.add(game::GuessCell(r, c), cell);

            auto *mark = new PictureLabel(client);
            nameAfter(mark, game::FeedbackCell(r, c));
            mark->setGeometry(boxOf(game::FeedbackCell(r, c)));
            mark->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            mark->setMouseTracking(true);
            mark->installEventFilter(this);
            m_board.add(game::FeedbackCell(r, c), mark);
        }
        auto *label = new QLabel(QString::number(r), client);
        nameAfter(label, game::RowLabel(r));
        label->setGeometry(boxOf(game::RowLabel(r)));
        m_board.add(game::RowLabel(r), label);

        auto *marks = new QObject(client);
        marks->setObjectName(QStringLiteral("Marks%1").arg(r));
        m_board.addMarksRow(r, marks);
    }
    m_board.label(game::FeedbackCell(1, 1))->setToolTip(QLatin1String(game::texts::FeedbackHint));
}

void TForm1::buildCodeCellsAndCover(QWidget *client)
{
    for (int c = 1; c <= game::ColumnCount; ++c) {
        auto *cell = new Panel(client);
        nameAfter(cell, game::CodeCell(c));
        cell->setGeometry(boxOf(game::CodeCell(c)));
        cell->setCursor(Qt::SizeBDiagCursor);
        cell->setMouseTracking(true);
        cell->setAcceptDrops(true);
        cell->installEventFilter(this);
        m_board.add(game::CodeCell(c), cell);
    }

    Cover = new Panel(client);
    nameAfter(Cover, game::Cover);
    Cover->setGeometry(boxOf(game::Cover));
    Cover->setBevelWidth(3);
    Cover->setCaption(QLatin1String(game::texts::CoverCaption));
    // It slides a pixel a millisecond: opaque, so each step repaints the cover
    // and what it uncovers, not the board under it.
    Cover->setAttribute(Qt::WA_OpaquePaintEvent);
    Cover->raise();
    m_board.add(game::Cover, Cover);
}

void TForm1::buildPalette(QWidget *client)
{
    for (int i = 1; i <= game::PaletteSize; ++i) {
        auto *cell = new Panel(client);
        nameAfter(cell, game::PaletteCell(i));
        cell->setGeometry(boxOf(game::PaletteCell(i)));
        cell->setColorValue(game::Palette[static_cast<std::size_t>(i - 1)]);
        cell->installEventFilter(this);
        m_board.add(game::PaletteCell(i), cell);
    }
}

void TForm1::buildPointerMoveAndClock(QWidget *client)
{
    Pointer = new QLabel(client);
    nameAfter(Pointer, game::Pointer);
    Pointer->setGeometry(boxOf(game::Pointer));
    Pointer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Pointer->setCursor(Qt::SizeHorCursor);
    m_board.add(game::Pointer, Pointer);

    Move = new QPushButton(client);
    nameAfter(Move, game::Move);
    Move->setGeometry(boxOf(game::Move));
    Move->setIconSize(QSize(MoveGlyphWidth, MoveGlyphHeight));
    // The tick draws itself at the size and pixel ratio of each paint.
    Move->setIcon(pictures::iconOf(pictures::Name::Tick, pictures::Name::TickDisabled));
    Move->setFocusPolicy(Qt::NoFocus);
    connect(Move, &QPushButton::clicked, this, &TForm1::MoveClick);
    m_board.add(game::Move, Move);

    Timecounter = new QLabel(QStringLiteral("00:00"), client);
    nameAfter(Timecounter, game::Timecounter);
    Timecounter->setGeometry(boxOf(game::Timecounter));
    m_board.add(game::Timecounter, Timecounter);
    Timecounter->setFont(clockFont(font(), TimecounterWidth - 1));
    // Opaque, so its tick every second repaints the label alone, not the board under it.
    Timecounter->setAutoFillBackground(true);
    setClockColour();
}

void TForm1::buildStatusPanels(QWidget *client)
{
    // A plain widget holding the three panels: the toolkit's status bar would
    // build a size grip only to have it taken away again.
    Points = new QWidget(client);
    Points->setObjectName(QStringLiteral("Points"));
    Points->setGeometry(boxOf(game::StatusPanel(0)));
    m_board.add(game::StatusPanel(0), Points);
    for (int p = 0; p < 3; ++p) {
        auto *panel = new QLabel(Points);
        panel->setObjectName(QStringLiteral("Points%1").arg(p + 1));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Each panel is its full width; the sunken frames keep neighbours apart.
        panel->setGeometry(boxOf(game::StatusPanel(p + 1)).translated(-Points->pos()));
        panel->setIndent(2);
        m_board.add(game::StatusPanel(p + 1), panel);
    }
}

void TForm1::buildMenu()
{
    // The menu open at each depth of the table while it is read.
    std::array<QMenu *, 3> open{};
    for (const game::MenuEntry &entry : game::MainMenu()) {
        QMenu *parentMenu = entry.depth > 0 ? open[static_cast<std::size_t>(entry.depth - 1)] : nullptr;
        if (!entry.item) {
            parentMenu->addSeparator()->setObjectName(QLatin1String(entry.separatorName));
            continue;
        }
        const Menu item = *entry.item;
        const QString caption = QString::fromUtf8(entry.caption);
        if (entry.submenu) {
            QMenu *menu = parentMenu ? parentMenu->addMenu(caption) : menuBar()->addMenu(caption);
            menu->setObjectName(qs(game::MenuName(item) + "Menu"));
            menu->menuAction()->setObjectName(qs(game::MenuName(item)));
            m_board.addMenuItem(item, menu->menuAction());
            open[static_cast<std::size_t>(entry.depth)] = menu;
            continue;
        }
        auto *action = parentMenu->addAction(caption);
        action->setObjectName(qs(game::MenuName(item)));
        action->setShortcut(keySequence(entry.shortcut));
        action->setCheckable(entry.checkable);
        connect(action, &QAction::triggered, this, [this, action, item] {
            game::RunMenuCommand(m_game, m_flows, item);
            // A checkable item shows the game's own idea of its check mark,
            // not the toggle the click made on its own.
            if (action->isCheckable())
                action->setChecked(m_game.isMenuChecked(item));
        });
        m_board.addMenuItem(item, action);
    }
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
    m_announcer.colorPicked();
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
    // own text colour.
    QPalette clock = Timecounter->palette();
    const QColor ground = palette().color(QPalette::Window);
    clock.setColor(QPalette::WindowText,
        ground.lightness() >= 128 ? QColor(Qt::black) : palette().color(QPalette::WindowText));
    Timecounter->setPalette(clock);
}

void TForm1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && Timecounter)
        setClockColour();
}

void TForm1::openReview(const game::EndedGame &ended)
{
    cancelReview();
    m_reviewForm = new ReviewForm(this);
    m_reviewForm->setAttribute(Qt::WA_DeleteOnClose);
    m_reviewForm->show();
    m_review.start(ended, m_game, [this](unsigned run) {
        // On the worker: the lines are taken on the window's thread.
        QMetaObject::invokeMethod(
            this, [this, run] { reviewReady(run); }, Qt::QueuedConnection);
    });
}

ReviewForm *TForm1::reviewForm() const
{
    return m_reviewForm.data();
}

void TForm1::cancelReview()
{
    m_review.cancel();
    if (m_reviewForm)
        m_reviewForm->close();
}

void TForm1::reviewReady(unsigned run)
{
    // A dialog closed meanwhile takes nothing, nor a review dropped since.
    if (!m_reviewForm)
        return;
    if (const auto lines = m_review.take(run))
        m_reviewForm->showLines(*lines);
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

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_client ? boardEvent(event) : cellEvent(watched, event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

bool TForm1::boardEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Every key reaches the board first, the menu's shortcuts too:
        // the player is using the keyboard, so the board shows where the keys act.
        m_game.showKeyboardCues();
        return false;
    case QEvent::KeyPress:
        return boardKeyPress(static_cast<QKeyEvent *>(event));
    case QEvent::FocusIn:
        // Qt tells assistive technology of the board's focus right after
        // this event; the cell the keys act on is told after that.
        QTimer::singleShot(0, this, [this] { m_announcer.boardFocused(); });
        return false;
    default:
        return false;
    }
}

bool TForm1::cellEvent(QObject *watched, QEvent *event)
{
    // The cells see every event of theirs go by here, paints and moves and
    // all; only the pointer's and the drags' are looked at.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        const std::optional<Control> cell = m_board.controlOf(watched);
        // Qt shows a disabled widget's mouse events to its filters all the same;
        // a disabled control takes no mouse input, so they go no further here.
        if (!cell || !m_board.control(*cell)->isEnabled())
            return false;
        return cellMouseEvent(*cell, static_cast<QMouseEvent *>(event));
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        const std::optional<Control> cell = m_board.controlOf(watched);
        return cell && cellDropEvent(*cell, static_cast<QDropEvent *>(event));
    }
    default:
        return false;
    }
}

bool TForm1::cellMouseEvent(Control cell, const QMouseEvent *mouse)
{
    switch (mouse->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (cell.kind != ControlKind::PaletteCell || mouse->button() != Qt::LeftButton)
            return false;
        startColorDrag(m_board.panel(cell), cell.column);
        return true;
    case QEvent::MouseButtonRelease:
        if (cell.kind != ControlKind::GuessCell || mouse->button() != Qt::LeftButton
            || !m_board.control(cell)->rect().contains(mouse->position().toPoint()))
            return false;
        m_game.a1Click(cell);
        return true;
    default:
        if (cell.kind == ControlKind::FeedbackCell)
            im121MouseMove(m_board.label(cell));
        else
            m_game.a1MouseMove(cell);
        return false;
    }
}

bool TForm1::cellDropEvent(Control cell, QDropEvent *event)
{
    // A drag over a cell, or its drop, goes no further than the board.
    const QMimeData *mime = event->mimeData();
    if (event->type() != QEvent::Drop) {
        if (mime->hasFormat(QLatin1String(PaletteCellMime)) && m_game.a1DragOver(cell))
            event->acceptProposedAction();
        else
            event->ignore();
        return true;
    }
    bool ok = false;
    const int index = mime->data(QLatin1String(PaletteCellMime)).toInt(&ok);
    if (ok && index >= 1 && index <= game::PaletteSize && m_game.a1DragOver(cell)) {
        m_game.a1DragDrop(cell, index);
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
    return true;
}

void TForm1::startColorDrag(Panel *source, int paletteIndex)
{
    pickColor(paletteIndex);

    auto *mime = new QMimeData;
    mime->setData(QLatin1String(PaletteCellMime), QByteArray::number(paletteIndex));
    auto *drag = new QDrag(source);
    drag->setMimeData(mime);
    const qreal ratio = source->devicePixelRatioF();
    QPixmap image(source->size() * ratio);
    image.setDevicePixelRatio(ratio);
    source->render(&image);
    drag->setPixmap(image);
    drag->setHotSpot(QPoint(source->width() / 2, source->height() / 2));
    drag->exec(Qt::CopyAction);
}

bool TForm1::boardKeyPress(const QKeyEvent *event)
{
    game::KeyPress press;
    switch (event->key()) {
    case Qt::Key_Left:
        press.named = game::KeyPress::Named::Left;
        break;
    case Qt::Key_Right:
        press.named = game::KeyPress::Named::Right;
        break;
    case Qt::Key_Up:
        press.named = game::KeyPress::Named::Up;
        break;
    case Qt::Key_Down:
        press.named = game::KeyPress::Named::Down;
        break;
    case Qt::Key_Space:
        press.named = game::KeyPress::Named::Space;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        press.named = game::KeyPress::Named::Enter;
        break;
    default:
        if (const QString text = event->text(); text.size() == 1)
            press.character = text.at(0).unicode();
        break;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    press.keypad = modifiers.testFlag(Qt::KeypadModifier);
    press.shift = modifiers.testFlag(Qt::ShiftModifier);
    press.control = modifiers.testFlag(Qt::ControlModifier);
    press.alt = modifiers.testFlag(Qt::AltModifier);
    press.meta = modifiers.testFlag(Qt::MetaModifier);
    press.repeat = event->isAutoRepeat();
    const std::optional<game::BoardKey> key = game::BoardKeyOf(press);
    if (!key)
        return false;
    // A box of the window's own keeps the keys off the board, as it keeps the mouse.
    if (const QWidget *modal = QApplication::activeModalWidget(); modal && modal != this)
        return true;
    m_game.keyDown(*key);
    return true;
}

void TForm1::im121MouseMove(QLabel *sender)
{
    sender->setToolTip(m_board.label(game::FeedbackCell(1, 1))->toolTip());
}

void TForm1::setEnabled(Control c, bool enabled)
{
    control(c)->setEnabled(enabled);
}

void TForm1::setVisible(Control c, bool visible)
{
    control(c)->setVisible(visible);
}

void TForm1::setColor(Control c, game::ColorValue color)
{
    m_board.panel(c)->setColorValue(color);
}

void TForm1::setBevelWidth(Control c, int width)
{
    m_board.panel(c)->setBevelWidth(width);
}

void TForm1::setSymbol(Control c, int symbol)
{
    m_board.panel(c)->setSymbol(symbol);
}

void TForm1::setFramed(Control c, bool framed)
{
    std::erase(m_framed, c);
    if (framed)
        m_framed.push_back(c);
    QList<QRect> cells;
    for (const Control cell : m_framed)
        cells << control(cell)->geometry();
    m_focusFrames->setCells(cells);
}

void TForm1::setPicture(Control c, game::Mark picture)
{
    m_board.label(c)->setPixmap(m_pictures[static_cast<std::size_t>(picture)]);
}

void TForm1::setTop(Control c, int)
{
    control(c)->setGeometry(boxOf(c));
}

void TForm1::setHeight(Control c, int)
{
    control(c)->setGeometry(boxOf(c));
}

void TForm1::setText(Control c, const std::string &text)
{
    m_board.label(c)->setText(qs(text));
}

void TForm1::setMenuEnabled(Menu item, bool enabled)
{
    menuItem(item)->setEnabled(enabled);
}

void TForm1::setMenuChecked(Menu item, bool checked)
{
    menuItem(item)->setChecked(checked);
}

void TForm1::setTimerRunning(game::GameTimer t, bool running)
{
    setTimerRunning(game::WindowTimerOf(t), running);
}

void TForm1::setTimerRunning(game::WindowTimer t, bool running)
{
    QTimer *timer = m_timers[static_cast<std::size_t>(t)];
    // A running timer is left alone: restarting it would put its next tick off.
    if (!running)
        timer->stop();
    else if (!timer->isActive())
        timer->start();
}

bool TForm1::isTimerRunning(game::WindowTimer t) const
{
    return m_timers[static_cast<std::size_t>(t)]->isActive();
}

void TForm1::tell(const std::string &text)
{
    m_prompter.tell(qs(text));
}

void TForm1::tellBeside(const std::string &text, Control cell)
{
    const QWidget *w = control(cell);
    const QRect frame = frameGeometry();
    const QPoint inClient = w->mapTo(m_client, QPoint(0, 0));
    m_prompter.tell(
        qs(text), QPoint(frame.x() + inClient.x() + w->width(), frame.y() + inClient.y() + w->height()));
}

bool TForm1::ask(const game::Question &question)
{
    return m_prompter.ask(qs(question.text),
        qs(question.caption),
        question.questionIcon ? Prompter::Icon::Question : Prompter::Icon::None);
}

void TForm1::reportError(const std::string &message)
{
    m_prompter.fail(qs(message));
}
