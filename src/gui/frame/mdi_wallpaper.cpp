// The wallpaper behind the document windows: read from the desktop's own
// setting by gsettings (fixed arguments, never anything from outside), the
// picture laid out as the desktop does and cut where the area lies.
#include "gui/frame/mdi_wallpaper.h"

#include <functional>

#include <QEvent>
#include <QImageReader>
#include <QMdiArea>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "core/frame/desktop_wallpaper.h"

namespace tirn::gui {
namespace {

constexpr int kReadTimeoutMs = 5000;

// The screen as the desktop paints it: the colour, then the picture fitted.
QImage composeScreen(const QString& path, frame::WallpaperFit fit, const QColor& colour, QSize screen) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull() || screen.isEmpty()) return {};
    QImage canvas(screen, QImage::Format_RGB32);
    canvas.fill(colour.isValid() ? colour : QColor(Qt::black));
    QPainter p(&canvas);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const frame::WindowRect r =
        frame::wallpaperRect(fit, picture.width(), picture.height(), screen.width(), screen.height());
    if (fit == frame::WallpaperFit::Tiled) p.drawTiledPixmap(canvas.rect(), QPixmap::fromImage(picture));
    else if (r.width > 0) p.drawImage(QRect(r.x, r.y, r.width, r.height), picture);
    return canvas;
}

// A gsettings run with fixed arguments; `done` hears whether it succeeded
// and what it printed, once, also when it could not start or took too long.
void askGsettings(QObject* owner, const QStringList& args, std::function<void(bool, const QByteArray&)> done) {
    const QString program = QStandardPaths::findExecutable("gsettings");
    if (program.isEmpty()) {
        done(false, {});
        return;
    }
    auto* run = new QProcess(owner);
    QObject::connect(run, &QProcess::finished, owner, [run, done](int code, QProcess::ExitStatus status) {
        done(status == QProcess::NormalExit && code == 0, run->readAllStandardOutput());
        run->deleteLater();
    });
    QObject::connect(run, &QProcess::errorOccurred, owner, [run, done](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart) return;
        done(false, {});
        run->deleteLater();
    });
    run->start(program, args, QIODevice::ReadOnly);
    // A desktop service that never answers must not keep a process forever.
    QTimer::singleShot(kReadTimeoutMs, run, [run] { run->kill(); });
}

}  // namespace

MdiWallpaper::MdiWallpaper(QMdiArea* area, QWidget* frame) : QObject(area), area_(area), frame_(frame) {
    setObjectName("MdiWallpaper");
    area_->viewport()->installEventFilter(this);
    area_->installEventFilter(this);
    frame_->installEventFilter(this);
}

MdiWallpaper::~MdiWallpaper() = default;

void MdiWallpaper::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (on && !asked_) {
        asked_ = true;
        readDesktopSetting();
    }
    area_->viewport()->update();
}

void MdiWallpaper::setScreenPicture(const QImage& picture, QPoint screenOrigin) {
    picture_ = picture;
    origin_ = screenOrigin;
    area_->viewport()->update();
}

void MdiWallpaper::readDesktopSetting() {
    if (!frame::desktopUsesGnomeBackground(qgetenv("XDG_CURRENT_DESKTOP").toStdString())) return;
    askGsettings(this, {"list-recursively", "org.gnome.desktop.background"},
                 [this](bool ok, const QByteArray& listing) {
                     if (ok) readColourScheme(listing);
                 });
}

void MdiWallpaper::readColourScheme(const QByteArray& backgroundListing) {
    // With a dark colour scheme the desktop shows picture-uri-dark; a desktop
    // without the key has no such scheme.
    askGsettings(this, {"get", "org.gnome.desktop.interface", "color-scheme"},
                 [this, backgroundListing](bool ok, const QByteArray& scheme) {
                     loadPicture(backgroundListing, ok && scheme.contains("prefer-dark"));
                 });
}

void MdiWallpaper::loadPicture(const QByteArray& backgroundListing, bool dark) {
    const auto wallpaper = frame::parseGnomeBackground(backgroundListing.toStdString());
    if (!wallpaper || wallpaper->fit == frame::WallpaperFit::None) return;
    const std::string& uri = dark && !wallpaper->pictureUriDark.empty() ? wallpaper->pictureUriDark : wallpaper->pictureUri;
    const QUrl url(QString::fromStdString(uri));
    // Only a picture on this machine: nothing is fetched.
    const QString path = url.isLocalFile() ? url.toLocalFile() : uri.starts_with('/') ? QString::fromStdString(uri) : QString();
    QScreen* screen = frame_->screen();
    if (path.isEmpty() || !screen) return;
    const bool spanned = wallpaper->fit == frame::WallpaperFit::Spanned;
    const QRect on = spanned ? screen->virtualGeometry() : screen->geometry();
    const QColor colour(QString::fromStdString(wallpaper->primaryColour));
    const frame::WallpaperFit fit = wallpaper->fit;
    // Decoding a large picture takes a while: off the window's thread.
    QPointer<MdiWallpaper> self(this);
    QThread* worker = QThread::create([self, path, fit, colour, on] {
        QImage composed = composeScreen(path, fit, colour, on.size());
        if (composed.isNull()) return;
        QMetaObject::invokeMethod(
            self, [self, composed, on] { if (self) self->setScreenPicture(composed, on.topLeft()); },
            Qt::QueuedConnection);
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start(QThread::LowPriority);
}

bool MdiWallpaper::eventFilter(QObject* watched, QEvent* event) {
    QWidget* viewport = area_->viewport();
    const QEvent::Type type = event->type();
    if ((type == QEvent::Move && watched != viewport) || (type == QEvent::Resize && watched == area_)) {
        // Lined up with the screen: a move shows another part of the picture.
        if (enabled_ && !picture_.isNull()) viewport->update();
        return false;
    }
    if (type != QEvent::Paint || watched != viewport || !enabled_ || picture_.isNull()) return false;
    QPainter p(viewport);
    p.fillRect(viewport->rect(), area_->background());
    p.drawImage(origin_ - viewport->mapToGlobal(QPoint(0, 0)), picture_);
    return true;
}

}  // namespace tirn::gui
