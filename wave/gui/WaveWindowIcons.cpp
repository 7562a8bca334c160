/*
 * Builds the 32-pixel window icons by painting into transparent pixmaps. Each icon starts from the
 * same framed square. The stereo icon draws two traces split by a grey line, the mono icon one
 * tall trace, and the volume icon a grid of coloured cells. Any other number gives an empty QIcon.
 */
#include "wave/gui/WaveWindowIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace {

constexpr int WindowIconSize = 32;

QPixmap Blank()
{
    QPixmap pixmap(WindowIconSize, WindowIconSize);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void Frame(QPainter& p)
{
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(250, 250, 245));
    // The frame rect is drawn at half-pixel offsets, so the 1-pixel pen lands on whole pixel rows.
    p.drawRect(QRectF(0.5, 0.5, WindowIconSize - 1, WindowIconSize - 1));
}

// One sine trace around the middle line y, of the given height.
void Trace(QPainter& p, double y, double height, const QColor& color)
{
    QPainterPath path;
    for (int x = 3; x <= WindowIconSize - 3; ++x) {
        // A sine of 0.55 radians per pixel is scaled by an envelope between -0.2 and 1.0. At x 3
        // both sines are 0, so the trace starts on y.
        const double v = y - height * std::sin((x - 3) * 0.55) * (0.4 + 0.6 * std::sin((x - 3) * 0.11));
        if (x == 3)
            path.moveTo(x, v);
        else
            path.lineTo(x, v);
    }
    p.setPen(QPen(color, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

QPixmap StereoIcon()
{
    QPixmap pixmap = Blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    Frame(p);
    p.setPen(QPen(QColor(160, 160, 160), 1));
    // The grey line at y 16 separates the upper channel's trace at y 9 from the lower one's at y
    // 23.
    p.drawLine(QPointF(2, 16), QPointF(WindowIconSize - 2, 16));
    Trace(p, 9, 5.5, QColor(0, 90, 200));
    Trace(p, 23, 5.5, QColor(200, 40, 40));
    return pixmap;
}

QPixmap MonoIcon()
{
    QPixmap pixmap = Blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    Frame(p);
    Trace(p, 16, 11, QColor(0, 90, 200));
    return pixmap;
}

QPixmap VolumeIcon()
{
    QPixmap pixmap = Blank();
    QPainter p(&pixmap);
    Frame(p);
    // Coloured bands: the diagram's cells from quiet (blue) to loud (red).
    for (int column = 0; column < 7; ++column) {
        for (int row = 0; row < 7; ++row) {
            // The level wraps into 0..9 and sets the hue from 240 (level 0) down to 24 (level 9),
            // across 7x7 cells of 4 pixels each.
            const int level = (column * 3 + (6 - row) * 5 + column * row) % 10;
            p.fillRect(3 + column * 4, 3 + row * 4, 4, 4, QColor::fromHsv(240 - level * 24, 200, 230));
        }
    }
    return pixmap;
}

} // namespace

QIcon WaveWindowIcon(int number)
{
    switch (number) {
    case waveIconStereo: return QIcon(StereoIcon());
    case waveIconMono: return QIcon(MonoIcon());
    case waveIconVolume: return QIcon(VolumeIcon());
    default: return QIcon();
    }
}
