// The board built where the core's boxes put each control: the frames, the
// rows, the code cells and the cover, the palette, the pencil, the submit
// button and the clock, and the status panels.

#include "app/bevel.h"
#include "app/clockfont.h"
#include "app/focusframes.h"
#include "app/formparts.h"
#include "app/panel.h"
#include "app/picturelabel.h"
#include "app/tform1.h"
#include "game/boardgeometry.h"
#include "game/controlboxes.h"
#include "game/windowtexts.h"
#include "resources/qtpictures.h"

#include <QLabel>
#include <QPushButton>

using namespace game::layout;
using game::Control;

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
    m_focusFrames = new FocusFrames(client, m_game);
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
    // The clock bar and the rows it holds, for assistive technology.
    auto *clockBar = new QObject(client);
    clockBar->setObjectName(QStringLiteral("ClockBar"));
    auto *rows = new QObject(client);
    rows->setObjectName(QStringLiteral("Rows"));
    m_board.addClockBar(clockBar, rows);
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
