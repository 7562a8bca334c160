/*
 * Builds a fixed-size grey About dialog that draws its own picture: a gradient panel, a decaying
 * tone drawn as a glow with a sharp line over it, the owner's icon, the title and a version line.
 * The constructor fixes the size and palette and adds a default OK button that accepts the dialog.
 * showEvent centres the dialog on its owner. paintEvent places everything as fractions of the
 * client size, and VersionText supplies both the window title's and the version line's number.
 */
#include "shell/gui/AboutBox.h"

#include "foundation/gui/OKCancelDialogs.h"
#include "platform/qt/PaintScope.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <cmath>

namespace {

// The OK button is placed from these: x = 355 - 88 = 267 and y = 249 - 36 = 213, so its 75 x 25
// box ends 13 px from the right edge and 11 px from the bottom.
constexpr int ClientWidth = 355;
constexpr int ClientHeight = 249;

// A decaying tone drawn as the waveform a wave window would show.
QPainterPath DecayingTone(const QRectF& area)
{
    QPainterPath path;
    const int steps = 400;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        // Rise times decay: 0 at t = 0, so the trace starts on the centre line, and about
        // exp(-3.2) ≈ 0.04 at t = 1.
        const double envelope = std::exp(-3.2 * t) * (1 - std::exp(-40 * t));
        // Eleven sine periods span the width; subtracting makes positive values go up, and the
        // swing stays within half the area's height.
        const double y = area.center().y() - envelope * std::sin(t * 2 * M_PI * 11) * area.height() / 2;
        const QPointF point(area.left() + t * area.width(), y);
        // 401 points give 400 segments.
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    return path;
}

} // namespace

const char* TAboutBox::VersionText()
{
    return "9.1";
}

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner)
{
    setObjectName("AboutBox");
    SetDialogWindowFlags(this);
    setWindowTitle(QString("About Quarbel ") + VersionText());
    setFixedSize(ClientWidth, ClientHeight);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    OKButton->setGeometry(ClientWidth - 88, ClientHeight - 36, 75, 25);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    // Without a parent widget, the dialog stays where the base class put it.
    QDialog::showEvent(event);
    // Centred on the main window.
    if (QWidget* owner = parentWidget()) {
        QRect frame = frameGeometry();
        frame.moveCenter(owner->frameGeometry().center());
        move(frame.topLeft());
    }
}

void TAboutBox::paintEvent(QPaintEvent*)
{
    TPaintScope painting;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The size is fixed, so the panel is always (14.2, 12.45, 326.6 x 154.38).
    const double w = width(), h = height();

    // A dark panel over the upper part, like a wave window's volume diagram.
    const QRectF panel(w * 0.04, h * 0.05, w * 0.92, h * 0.62);
    QLinearGradient sky(panel.topLeft(), panel.bottomLeft());
    sky.setColorAt(0, QColor(20, 30, 70));
    sky.setColorAt(1, QColor(60, 20, 90));
    painter.fillRect(panel, sky);
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    painter.drawRect(panel);

    // The tone, once as a wide glow and once sharp.
    const QRectF wave = panel.adjusted(w * 0.03, h * 0.20, -w * 0.03, -h * 0.04);
    const QPainterPath tone = DecayingTone(wave);
    // The wide translucent pen goes first, so the thin line lies on top of it.
    painter.setPen(QPen(QColor(255, 0, 255, 70), 6));
    painter.drawPath(tone);
    painter.setPen(QPen(QColor(255, 230, 120), 1.6));
    painter.drawPath(tone);

    // The program icon and the title.
    const QIcon icon = parentWidget() ? parentWidget()->windowIcon() : windowIcon();
    const QRectF iconArea(panel.left() + w * 0.03, panel.top() + h * 0.04, 32, 32);
    if (!icon.isNull())
        icon.paint(&painter, iconArea.toRect());
    QFont title("Helvetica");
    // 0.12 * 249 = 29.88, truncated to 29 px.
    title.setPixelSize(static_cast<int>(h * 0.12));
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(iconArea.right() + w * 0.03, panel.top() + h * 0.02, w * 0.6, h * 0.16),
                     Qt::AlignLeft | Qt::AlignVCenter, "Quarbel");

    // The version line.
    QFont terminal("Terminal", 11);
    // The hint lets font matching fall back to a fixed-pitch font when "Terminal" is absent.
    terminal.setStyleHint(QFont::TypeWriter);
    painter.setFont(terminal);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(w * 0.05, h * 0.80), QString("version ") + VersionText());
}
