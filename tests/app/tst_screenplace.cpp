#include "app/screenplace.h"

#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace {

// Centred as the main window is: when it is first shown.
class CentredWhenShown : public QWidget
{
protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        centreOnScreen(*this, this);
    }
};

} // namespace

// Windows and boxes centred on the screen, and kept in reach on a screen
// smaller than they are: whatever does not fit runs off the right and the
// bottom, never off the top or the left. Run on the offscreen platform and
// on a real X server under a window manager, which frames the windows.
class ScreenPlaceTest : public QObject
{
    Q_OBJECT

private slots:
    void centredOrKeptOnTheScreen_data()
    {
        QTest::addColumn<bool>("whenShown");
        QTest::addColumn<double>("widthPart");
        QTest::addColumn<double>("heightPart");
        // Sizes as parts of the screen's available area.
        for (const bool whenShown : {true, false}) {
            const char *how = whenShown ? "when shown" : "before showing";
            QTest::addRow("%s, fits", how) << whenShown << 0.4 << 0.3;
            QTest::addRow("%s, too wide", how) << whenShown << 1.3 << 0.5;
            QTest::addRow("%s, too tall", how) << whenShown << 0.5 << 1.2;
            QTest::addRow("%s, too large", how) << whenShown << 1.5 << 1.4;
        }
    }

    void centredOrKeptOnTheScreen()
    {
        QFETCH(bool, whenShown);
        QFETCH(double, widthPart);
        QFETCH(double, heightPart);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        std::unique_ptr<QWidget> window
            = whenShown ? std::make_unique<CentredWhenShown>() : std::make_unique<QWidget>();
        window->setFixedSize(qRound(area.width() * widthPart), qRound(area.height() * heightPart));
        if (!whenShown)
            centreOnScreen(*window, nullptr);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The frame as the window system has it; under a window manager the
        // widget's own idea of it may lag behind.
        QRect frame;
        const auto placed = [&] {
            frame = window->windowHandle()->frameGeometry();
            const bool x = frame.width() <= area.width()
                ? std::abs(frame.center().x() - area.center().x()) <= 1
                : frame.left() == area.left();
            const bool y = frame.height() <= area.height()
                ? std::abs(frame.center().y() - area.center().y()) <= 1
                : frame.top() == area.top();
            return x && y;
        };
        QTRY_VERIFY2(placed(),
            qPrintable(QStringLiteral("frame at %1,%2 %3x%4")
                           .arg(frame.x())
                           .arg(frame.y())
                           .arg(frame.width())
                           .arg(frame.height())));
    }
};

QTEST_MAIN(ScreenPlaceTest)
#include "tst_screenplace.moc"
