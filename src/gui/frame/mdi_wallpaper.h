// The desktop's wallpaper behind the document windows (ShowWall): the part of
// the picture the desktop shows where the document area lies on the screen,
// painted again as the main window moves.
#pragma once

#include <QImage>
#include <QObject>
#include <QPoint>

class QMdiArea;
class QWidget;

namespace tirn::gui {

class MdiWallpaper : public QObject {
    Q_OBJECT
public:
    // Paints in `area`'s viewport; `frame` is the window whose moves matter.
    MdiWallpaper(QMdiArea* area, QWidget* frame);
    ~MdiWallpaper() override;

    // On: the desktop's setting is read (in the background, once) and its
    // picture painted when it arrives. Off: the area's plain background.
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    // The picture as the screen shows it, its top left at `screenOrigin` in
    // global coordinates. The desktop reader sets it; tests set their own.
    void setScreenPicture(const QImage& picture, QPoint screenOrigin);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readDesktopSetting();
    void readColourScheme(const QByteArray& backgroundListing);
    void loadPicture(const QByteArray& backgroundListing, bool dark);

    QMdiArea* area_;
    QWidget* frame_;
    bool enabled_ = false;
    bool asked_ = false;        // the desktop's setting has been asked for
    QImage picture_;
    QPoint origin_;
};

}  // namespace tirn::gui
