// Document windows open inside the document area, and Cascade keeps them
// large; the desktop's wallpaper behind them lines up with the screen.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include "core/commands/command_id.h"
#include "core/frame/app_context.h"
#include "gui/frame/mdi_wallpaper.h"
#include "tests/support/gui_documents.h"

using namespace tirn;

namespace {

// Each sub-window's geometry, which is in viewport coordinates, must fit in a rectangle at (0, 0)
// with the viewport's size; an empty sub-window list passes.
bool allInside(QMdiArea* area) {
    const QRect inside(QPoint(0, 0), area->viewport()->size());
    for (QMdiSubWindow* sub : area->subWindowList())
        if (!inside.contains(sub->geometry())) return false;
    return true;
}

}  // namespace

class FramePlacementTest : public QObject {
    Q_OBJECT
private slots:
    void windowsOpenInsideAndCascadeKeepsThemLarge() {
        testing::GuiDocuments g;
        g.window.resize(1000, 700);
        QMdiArea* area = g.window.mdiArea();
        // Waits until the resize has reached the MDI viewport, so the documents are placed in the
        // full-size area and not in an initial small one.
        QTRY_VERIFY(area->viewport()->width() > 600);
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) QVERIFY(g.open(name, "x\n"));
        // Retried because the sub-windows can take their final positions after the open calls
        // return.
        QTRY_VERIFY(allInside(area));

        g.window.executeCommand(commands::CommandId::Cascade);
        QVERIFY(allInside(area));
        const QSize s = area->viewport()->size();
        for (QMdiSubWindow* sub : area->subWindowList()) {
            // A sub-window passes if it is at least two thirds of the viewport, less about 33
            // pixels. For example, with a 900-pixel-wide viewport, width * 3 must reach 1700, so
            // the window must be at least 567 pixels wide.
            QVERIFY2(sub->width() * 3 >= s.width() * 2 - 100, qPrintable(QString::number(sub->width())));
            QVERIFY2(sub->height() * 3 >= s.height() * 2 - 100, qPrintable(QString::number(sub->height())));
        }
    }

    void wallpaperLinesUpWithTheScreen() {
        qunsetenv("XDG_CURRENT_DESKTOP");   // no desktop setting read: the test's picture only
        testing::GuiDocuments g;
        g.window.move(100, 80);
        auto* wallpaper = g.window.findChild<gui::MdiWallpaper*>("MdiWallpaper");
        QVERIFY(wallpaper);
        QCOMPARE(wallpaper->enabled(), false);   // ShowWall is off by default
        // A picture whose every pixel tells where it is, for a screen starting at (-40, 10).
        QImage screen(1400, 900, QImage::Format_RGB32);
        // Each pixel is unique in this 1400 by 900 picture: red and green hold x and y modulo 256,
        // and blue holds the 256-pixel block numbers. For example, (300, 10) gives (44, 10, 16).
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x) screen.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + y / 256));
        const QPoint origin(-40, 10);
        wallpaper->setScreenPicture(screen, origin);
        QWidget* viewport = g.window.mdiArea()->viewport();
        const QPoint probe(7, 5);
        const auto shown = [&] { return viewport->grab().toImage().pixel(probe); };
        // The expected colour is the picture pixel under the probe's global point, shifted by the
        // screen origin. A probe at global (150, 100) reads picture pixel (190, 90).
        const auto behind = [&] { return screen.pixel(viewport->mapToGlobal(probe) - origin); };
        QVERIFY(shown() != behind());   // off: the plain background

        wallpaper->setEnabled(true);
        QCOMPARE(shown(), behind());
        const QRgb before = shown();
        g.window.move(160, 120);
        // After the move, the probe lies over different screen coordinates, so with unique pixels
        // the colour must change; retried until a repaint shows it.
        QTRY_VERIFY(shown() != before);
        QCOMPARE(shown(), behind());

        wallpaper->setEnabled(false);
        QVERIFY(shown() != behind());
    }

    void wallpaperComesFromTheGnomeSetting() {
        // A stand-in gsettings that names a red picture, stretched over the screen.
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        const QString picture = bin.filePath("red wall.png");
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(picture));
        QFile tool(bin.filePath("gsettings"));
        QVERIFY(tool.open(QIODevice::WriteOnly));
        // The script answers a recursive listing with the picture's file URI and the stretched
        // option, and prints 'default' for any other query. The URI is fully encoded because the
        // file name contains a space.
        tool.write(QString("#!/bin/sh\n"
                           "case \"$1\" in\n"
                           "list-recursively) echo \"org.gnome.desktop.background picture-uri '%1'\"\n"
                           "  echo \"org.gnome.desktop.background picture-options 'stretched'\" ;;\n"
                           "*) echo \"'default'\" ;;\n"
                           "esac\n").arg(QUrl::fromLocalFile(picture).toString(QUrl::FullyEncoded)).toUtf8());
        tool.close();
        // Without the owner's execute bit, the script could not be run by its name.
        tool.setPermissions(tool.permissions() | QFileDevice::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        // Prepended, so this directory is searched before the system's own directories.
        qputenv("PATH", bin.path().toUtf8() + ":" + path);
        // A GNOME desktop value makes the wallpaper ask gsettings for its picture.
        qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");

        testing::GuiDocuments g;
        g.window.move(50, 40);
        auto* wallpaper = g.window.findChild<gui::MdiWallpaper*>("MdiWallpaper");
        QVERIFY(wallpaper);
        wallpaper->setEnabled(true);
        QWidget* viewport = g.window.mdiArea()->viewport();
        // The 8 by 8 red picture, stretched over the screen, makes every viewport pixel red once
        // it has been loaded and painted.
        QTRY_COMPARE(QColor(viewport->grab().toImage().pixel(5, 5)), QColor(Qt::red));
        // Restores PATH and the desktop variable, which are process-wide.
        qputenv("PATH", path);
        qunsetenv("XDG_CURRENT_DESKTOP");
    }
};

QTEST_MAIN(FramePlacementTest)
#include "frame_placement_test.moc"
