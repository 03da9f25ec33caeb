// The bare Qt programs the benchmarks hold Tavimore against, each doing the least its task needs:
//
//   tavimore-bare timer HZ              a repeating timer at HZ that does nothing, until it is killed (idle)
//   tavimore-bare picture FILE W H      paints a W×H pixel picture with a line of text into a PNG, then quits
//
// Run it on the platform Tavimore is run on in the same measurement; the picture wants QT_QPA_PLATFORM=offscreen.

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 2 && args[0] == u"timer") {
        const int hz = args[1].toInt();
        if (hz <= 0 || hz > 1000) {
            std::fputs("tavimore-bare: timer wants a rate from 1 to 1000 Hz\n", stderr);
            return 2;
        }
        // Precise, as the hover poll it stands for.
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &app, [] {});
        timer.start(1000 / hz);
        return app.exec();
    }
    if (args.size() == 4 && args[0] == u"picture") {
        const QSize size(args[2].toInt(), args[3].toInt());
        if (size.isEmpty()) {
            std::fputs("tavimore-bare: picture wants a width and a height in pixels\n", stderr);
            return 2;
        }
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(0x1c, 0x1c, 0x1e));
        painter.setPen(Qt::NoPen);
        const QRectF frame(QPointF(), QSizeF(size) / 2);
        painter.drawRoundedRect(frame.adjusted(4, 4, -4, -4), 16, 16);
        painter.setPen(Qt::white);
        painter.drawText(frame, Qt::AlignCenter, QStringLiteral("London 21:05 · New York 16:05 · Tokyo 06:05"));
        painter.end();
        return image.save(args[1], "PNG") ? 0 : 1;
    }
    std::fputs("usage: tavimore-bare timer HZ | picture FILE WIDTH HEIGHT\n", stderr);
    return 2;
}
