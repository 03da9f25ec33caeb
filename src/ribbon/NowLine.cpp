#include "ribbon/NowLine.h"

#include "look/ContinuousRect.h"
#include "look/Veskaran.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>

using NowLine::glowReach;

namespace {

const std::array<qreal, 7>& glowProfile()
{
    // A 2-point line under a Gaussian blur (sigma 2): its opacity 0 … 6 points from the line's middle.
    static const std::array<qreal, 7> profile{0.383, 0.341, 0.242, 0.136, 0.061, 0.021, 0.006};
    return profile;
}

// The line's glow: the line blurred, as a picture made once per height, colour and scale. Across the
// line it is the blur's profile; round the ends the same profile runs out from the caps' middles.
QImage glowPicture(qreal height, const QColor& colour, qreal scale)
{
    static QHash<QString, QImage> pictures;
    const QString key = QStringLiteral("%1/%2/%3").arg(height).arg(colour.rgba64(), 0, 16).arg(scale);
    auto found = pictures.constFind(key);
    if (found != pictures.constEnd())
        return *found;
    if (pictures.size() >= 16)
        pictures.clear();

    const QSizeF size(2 * glowReach, height + 2 * glowReach);
    QImage picture((size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    auto shade = [&](qreal strength) { return withOpacity(colour, 0.7 * strength); };
    const qreal x = glowReach, top = glowReach, bottom = glowReach + height;
    QLinearGradient across(0, 0, 2 * glowReach, 0);
    QRadialGradient round(QPointF(), glowReach);
    for (size_t d = 0; d < glowProfile().size(); ++d) {
        const qreal at = qreal(d) / glowReach;
        across.setColorAt(0.5 + at / 2, shade(glowProfile()[d]));
        across.setColorAt(0.5 - at / 2, shade(glowProfile()[d]));
        round.setColorAt(at, shade(glowProfile()[d]));
    }
    across.setColorAt(0, Qt::transparent);
    across.setColorAt(1, Qt::transparent);
    round.setColorAt(1, Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(0, top, 2 * glowReach, bottom - top), across);
    for (const auto& [end, from] : {std::pair{top, 0.0}, std::pair{bottom, 180.0}}) {
        QPainterPath cap;
        cap.moveTo(x, end);
        cap.arcTo(QRectF(x - glowReach, end - glowReach, 2 * glowReach, 2 * glowReach), from, 180);
        cap.closeSubpath();
        QRadialGradient at = round;
        at.setCenter(x, end);
        at.setFocalPoint(x, end);
        painter.fillPath(cap, at);
    }
    painter.end();
    return *pictures.insert(key, picture);
}

} // namespace

QRectF NowLine::bounds(const QRectF& line)
{
    return line.adjusted(-glowReach - 1, -glowReach - 1, glowReach + 1, glowReach + 1);
}

void NowLine::paint(QPainter& painter, const QRectF& line, const QColor& colour, qreal scale)
{
    // The glow spreads from the middles of the line's round ends.
    const qreal ends = line.width() / 2;
    const QImage glow = glowPicture(line.height() - 2 * ends, colour, scale);
    painter.drawImage(QPointF(line.center().x() - glowReach, line.top() + ends - glowReach), glow);
    fillContinuous(painter, line, CornerRadii::all(line.width() / 2), colour);
}
