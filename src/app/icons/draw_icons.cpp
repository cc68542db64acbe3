// Draws the toolbar pictures and the program icon as PNG files into the current folder.
// Not part of the build; run once after a change and commit the PNGs:
//   g++ -std=c++20 -fPIC draw_icons.cpp $(pkg-config --cflags --libs Qt6Gui) -o draw_icons
//   QT_QPA_PLATFORM=offscreen ./draw_icons
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>

namespace {

const QColor Outline(60, 60, 60);

// Draws in a 16 by 16 unit space scaled to size pixels, so each picture is written once for every
// size: at size 32 the scale is 2, and a pen of 1 unit paints 2 pixels. The file is name plus
// ".png", in the current folder.
void save(const QString &name, int size, const std::function<void(QPainter &)> &draw)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are not set, so they are cleared to transparent before anything is
    // drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 16.0, size / 16.0);
    draw(painter);
    // Ends the painter so that all of its drawing is in the image before it is written.
    painter.end();
    image.save(name + QStringLiteral(".png"));
}

// Coordinates end in .5 so that a 1-unit pen at size 16 covers whole pixels instead of blurring
// across two.
void page(QPainter &p)
{
    QPainterPath path;
    path.moveTo(3.5, 1.5);
    path.lineTo(9.5, 1.5);
    path.lineTo(12.5, 4.5);
    path.lineTo(12.5, 14.5);
    path.lineTo(3.5, 14.5);
    path.closeSubpath();
    p.setPen(QPen(Outline, 1));
    p.setBrush(Qt::white);
    p.drawPath(path);
    p.setBrush(QColor(220, 220, 220));
    // The grey triangle fills the corner cut off between (9.5, 1.5) and (12.5, 4.5), showing it
    // folded.
    p.drawPolygon(QPolygonF({{9.5, 1.5}, {9.5, 4.5}, {12.5, 4.5}}));
}

void textLines(QPainter &p, double left, double right, double top, int count)
{
    p.setPen(QPen(QColor(120, 140, 170), 1));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(left, top + 2 * i), QPointF(right, top + 2 * i));
}

} // namespace

int main(int argc, char *argv[])
{
    // QPainter needs a QGuiApplication to exist; with the offscreen platform it runs without a
    // display.
    QGuiApplication app(argc, argv);

    save(QStringLiteral("new"), 16, [](QPainter &p) {
        page(p);
        // A small star marks the page as new.
        p.setPen(QPen(QColor(230, 160, 0), 1.4));
        // The four strokes all have their middle at (7, 9.5): across, up and down, and the two
        // diagonals.
        p.drawLine(QPointF(4, 9.5), QPointF(10, 9.5));
        p.drawLine(QPointF(7, 6.5), QPointF(7, 12.5));
        p.drawLine(QPointF(5, 7.5), QPointF(9, 11.5));
        p.drawLine(QPointF(9, 7.5), QPointF(5, 11.5));
    });

    save(QStringLiteral("open"), 16, [](QPainter &p) {
        p.setPen(QPen(QColor(150, 110, 20), 1));
        p.setBrush(QColor(240, 200, 80));
        p.drawPolygon(QPolygonF({{1.5, 3.5}, {6.5, 3.5}, {7.5, 5}, {13.5, 5}, {13.5, 13.5}, {1.5, 13.5}}));
        p.setBrush(QColor(255, 225, 120));
        // The front flap is drawn after the folder's back, so it covers the back's lower part.
        p.drawPolygon(QPolygonF({{1.5, 13.5}, {4, 7.5}, {15.5, 7.5}, {13.5, 13.5}}));
    });

    save(QStringLiteral("save"), 16, [](QPainter &p) {
        p.setPen(QPen(QColor(20, 50, 110), 1));
        p.setBrush(QColor(50, 100, 190));
        p.drawPolygon(QPolygonF({{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}}));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 1.5, 8, 5));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(4.5, 9.5, 7, 5));
        p.fillRect(QRectF(8.5, 2.5, 2, 3), QColor(50, 100, 190));
    });

    save(QStringLiteral("find"), 16, [](QPainter &p) {
        p.setPen(QPen(QColor(90, 60, 30), 2.6, Qt::SolidLine, Qt::RoundCap));
        // The handle is drawn first; its inner end at (9.5, 9.5) is about 4.24 units from the lens
        // centre, within the 4.5 radius, so the lens covers it.
        p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
        p.setPen(QPen(Outline, 1.5));
        p.setBrush(QColor(190, 225, 250));
        p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
    });

    save(QStringLiteral("add"), 16, [](QPainter &p) {
        textLines(p, 1, 9, 2.5, 3);
        p.setPen(QPen(QColor(20, 120, 30), 1));
        p.setBrush(QColor(60, 180, 70));
        // Twelve corners make a plus with arms 2 units wide, centred on (10.5, 10.5).
        p.drawPolygon(QPolygonF({{9.5, 7.5}, {11.5, 7.5}, {11.5, 9.5}, {13.5, 9.5}, {13.5, 11.5},
                                 {11.5, 11.5}, {11.5, 13.5}, {9.5, 13.5}, {9.5, 11.5}, {7.5, 11.5},
                                 {7.5, 9.5}, {9.5, 9.5}}));
    });

    save(QStringLiteral("delete"), 16, [](QPainter &p) {
        textLines(p, 1, 9, 2.5, 3);
        p.setPen(QPen(QColor(200, 30, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 8), QPointF(13.5, 13.5));
        p.drawLine(QPointF(13.5, 8), QPointF(8, 13.5));
    });

    save(QStringLiteral("options"), 16, [](QPainter &p) {
        // A gear: eight teeth around a ring.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(110, 110, 120));
        for (int i = 0; i < 8; ++i) {
            // save and restore keep each tooth's move and turn from adding to the next, and keep
            // the scale set by save().
            p.save();
            p.translate(8, 8);
            p.rotate(45.0 * i);
            // In the turned frame a tooth spans 4 to 7.5 units from the centre, so the body of
            // radius 5 covers its inner unit.
            p.drawRect(QRectF(-1.3, -7.5, 2.6, 3.5));
            p.restore();
        }
        p.setBrush(QColor(140, 140, 150));
        p.drawEllipse(QPointF(8, 8), 5, 5);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 8), 2, 2);
    });

    save(QStringLiteral("about"), 16, [](QPainter &p) {
        p.setPen(QPen(QColor(20, 60, 140), 1));
        p.setBrush(QColor(40, 110, 210));
        p.drawEllipse(QPointF(8, 8), 6.8, 6.8);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 4.6), 1.2, 1.2);
        p.drawRect(QRectF(7, 6.8, 2, 5.6));
    });

    save(QStringLiteral("exit"), 16, [](QPainter &p) {
        // A door and an arrow leaving through it.
        p.setPen(QPen(QColor(90, 60, 30), 1));
        p.setBrush(QColor(170, 120, 70));
        p.drawRect(QRectF(2.5, 1.5, 7, 13));
        p.setBrush(QColor(250, 220, 80));
        p.drawEllipse(QPointF(8, 8), 0.8, 0.8);
        p.setPen(QPen(QColor(200, 30, 30), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(7.5, 8), QPointF(14.5, 8));
        // The two short strokes meet the shaft's end at (14.5, 8) and make the arrow's head.
        p.drawLine(QPointF(12, 5.5), QPointF(14.5, 8));
        p.drawLine(QPointF(12, 10.5), QPointF(14.5, 8));
    });

    // The program icon: a page with text lines and a large T.
    for (int size : {16, 32, 48, 64}) {
        // Each size gives its own file, such as tavro-text-editor-32.png, from the same drawing
        // scaled.
        save(QStringLiteral("tavro-text-editor-%1").arg(size), size, [](QPainter &p) {
            page(p);
            textLines(p, 5, 11, 10.5, 2);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(190, 40, 40));
            p.drawRect(QRectF(5, 3.5, 6, 1.6));
            // The stem runs from 7.2 to 8.8, so it is centred at x = 8 under the 6-unit bar that
            // starts at 5.
            p.drawRect(QRectF(7.2, 3.5, 1.6, 5.5));
        });
    }
    return 0;
}
