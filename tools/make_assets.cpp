// Draws the program's pictures and writes them into assets/. Run once when a
// picture changes. The program reads the BMP files compiled in (they keep
// their 16- or 256-colour palettes and load without decompression); the PNG
// icon is for the desktop's icon theme.
//   g++ -std=c++20 -fPIC tools/make_assets.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/make_assets
//   QT_QPA_PLATFORM=offscreen /tmp/make_assets assets
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QVector>
#include <QtMath>

#include <cstdio>

namespace {

// The 16 colours of the classic VGA palette.
QVector<QRgb> vga16()
{
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

// VGA colours, a 6x6x6 colour cube and a grey ramp: 256 entries.
QVector<QRgb> palette256()
{
    // The cube below repeats black, white and other pure colours. With the VGA colours in front,
    // indexOf() finds those among the first 16 entries, because it returns the first match.
    QVector<QRgb> colours = vga16();
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                colours.append(qRgb(r * 51, g * 51, b * 51));
    // The 16 colours and the cube's 216 make 232 entries, so 24 greys follow: 8, 18 and so on up
    // to 8 + 23 * 10 = 238.
    while (colours.size() < 256) {
        const int grey = 8 + (colours.size() - 232) * 10;
        colours.append(qRgb(qBound(0, grey, 255), qBound(0, grey, 255), qBound(0, grey, 255)));
    }
    return colours;
}

// The match is exact, not the nearest colour: one the palette lacks gives -1, which is no valid
// pixel index. Callers must ask only for colours that are in the palette.
int indexOf(const QVector<QRgb> &palette, QRgb colour)
{
    // Palette entries made by qRgb() are opaque, so the alpha bits are set before comparing.
    return static_cast<int>(palette.indexOf(colour | 0xFF000000u));
}

// Needs at least height rows of at least width characters each, and a palette that holds black,
// yellow, magenta and white. A character without a case of its own becomes white.
QImage fromArt(const char *const *rows, int width, int height, const QVector<QRgb> &palette)
{
    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorTable(palette);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            QRgb c = qRgb(255, 255, 255);
            switch (rows[y][x]) {
            case '#':
                c = qRgb(0, 0, 0);
                break;
            case 'y':
                c = qRgb(255, 255, 0);
                break;
            case 'm':
                c = qRgb(255, 0, 255);
                break;
            default:
                break;
            }
            // In an indexed image setPixel() takes a place in the colour table, not a colour.
            image.setPixel(x, y, static_cast<uint>(indexOf(palette, c)));
        }
    }
    return image;
}

QImage bulb()
{
    static const char *const art[20] = {
        "...............", ".....#####.....", "...##yyyyy##...", "..#yyyy#yyyy#..", ".#yyyy#y#yyyy#.",
        ".#yyyy#y#yyyy#.", ".#yyyy#y#yyyy#.", ".#yyyy#y#yyyy#.", "..#yyy#y#yyy#..", "..#yyy#y#yyy#..",
        "...#yy#y#yy#...", "...#yy#y#yy#...", "....#y#y#y#....", "....#######....", "....#######....",
        "....#yy####....", "....#######....", "....#######....", "....#######....", "...............",
    };
    return fromArt(art, 15, 20, palette256());
}

QImage tube()
{
    static const char *const art[30] = {
        "...............", "....#######....", "...#mm###mm#...", "..#mmmm#mmmm#..", ".#mmmmm#mmmmm#.",
        ".#mmmmm#mmmmm#.", ".#mmmmm#mmmmm#.", ".#mmm#####mmm#.", ".#mmmmmmmmmmm#.", ".#mmmmmmmmmmm#.",
        ".#mmmmmmmmmmm#.", ".#mmmmmmmmmmm#.", ".#mmmmmmmmmmm#.", ".#mmmmmmmmmmm#.", ".#mmmmmmmmmmm#.",
        ".#mmmmmmmmmmm#.", ".#mmmmmmmmmmm#.", ".#mmmmmmmmmmm#.", ".#mmmmmmmmmmm#.", ".#mmmmm#mmmmm#.",
        ".#mmmm#m#mmmm#.", ".#mmmm#m#mmmm#.", ".#mmmmm#mmmmm#.", ".#mmmmm#mmmmm#.", ".#mmmm#m#mmmm#.",
        ".#mmm#mmm#mmm#.", "..#mm#mmm#mm#..", "...#m#mmm#m#...", "....#######....", "...............",
    };
    // The art uses black, magenta and white, which the 16-colour palette already holds.
    return fromArt(art, 15, 30, vga16());
}

// Paints in layers on white, later ones over earlier ones: the splash, the spikes with their
// droplets, a red pixel, then the word.
QImage cloud()
{
    const QVector<QRgb> palette = vga16();
    const int white = indexOf(palette, qRgb(255, 255, 255));
    const int grey = indexOf(palette, qRgb(192, 192, 192));
    const int yellow = indexOf(palette, qRgb(255, 255, 0));
    const int black = indexOf(palette, qRgb(0, 0, 0));
    const int red = indexOf(palette, qRgb(255, 0, 0));

    QImage image(99, 93, QImage::Format_Indexed8);
    image.setColorTable(palette);
    image.fill(static_cast<uint>(white));
    // The colour depends on the place alone, so shapes that overlap continue one chequered
    // pattern: (50, 42) is grey, (51, 42) yellow. Points outside the picture are dropped, which
    // the long spikes rely on.
    const auto checker = [&](int x, int y) {
        if (x >= 0 && x < 99 && y >= 0 && y < 93)
            image.setPixel(x, y, static_cast<uint>((x + y) % 2 ? yellow : grey));
    };

    // The splash: an irregular outline around the centre.
    const double cx = 50, cy = 42;
    for (int y = 0; y < 93; ++y) {
        for (int x = 0; x < 99; ++x) {
            const double a = std::atan2(y - cy, x - cx);
            // The waves change the radius 31 by at most 5 + 3 + 2, so the edge stays 21 to 41
            // pixels from the centre. Whole multiples of the angle make the outline close where
            // atan2 jumps from pi to -pi.
            const double r = 31 + 5 * std::sin(3 * a) + 3 * std::cos(5 * a + 1) + 2 * std::sin(9 * a);
            if (std::hypot(x - cx, y - cy) < r)
                checker(x, y);
        }
    }
    // Spikes that radiate outwards, some to the edges, with droplets at their ends.
    for (int k = 0; k < 16; ++k) {
        // Sixteen directions, 22.5 degrees apart before a shift of at most 0.2 radians makes them
        // uneven. The shift is computed from k, not random, so each run draws the same spikes.
        const double a = k * 2 * M_PI / 16 + 0.2 * std::sin(k * 1.7);
        // Every third spike gets 80, more than the roughly 71 pixels from the centre to the
        // farthest corner, so it runs off the picture. The others get 40 to 52: k = 7 gives 40 + 4
        // * 3 = 52.
        const double length = (k % 3 == 0) ? 80 : 40 + 4 * (k % 4);
        // Half-pixel steps leave no gaps after rounding; a pixel met twice gets the same colour
        // again.
        for (double t = 25; t < length; t += 0.5)
            checker(static_cast<int>(std::lround(cx + t * std::cos(a))),
                    static_cast<int>(std::lround(cy + t * std::sin(a))));
        // Only the shorter spikes get a droplet, centred 3 pixels beyond the tip. The test below
        // keeps offsets of at most 1 each way, a block of 3 by 3 pixels.
        if (k % 3 != 0) {
            const double dx = cx + (length + 3) * std::cos(a);
            const double dy = cy + (length + 3) * std::sin(a);
            for (int y = -2; y <= 2; ++y)
                for (int x = -2; x <= 2; ++x)
                    if (x * x + y * y <= 3)
                        checker(static_cast<int>(std::lround(dx)) + x, static_cast<int>(std::lround(dy)) + y);
        }
    }
    image.setPixel(63, 71, static_cast<uint>(red));

    // The word, black bold serif letters in rows 8 to 17 and columns 8 to 69.
    QImage mask(200, 60, QImage::Format_RGB32);
    mask.fill(Qt::white);
    {
        // The block ends the painter before the mask's pixels are read.
        QPainter p(&mask);
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setBold(true);
        font.setPixelSize(24);
        font.setStyleStrategy(QFont::NoAntialias);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(4, 40, QStringLiteral("Gaswolke"));
    }
    // Starts empty and grows to the smallest rectangle around the dark pixels, so the word's exact
    // position in the mask does not matter as long as it fits.
    QRect box;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (qRed(mask.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    // Stretching the tight box to 62 by 10 without regard to its proportions makes the word fill
    // its rows and columns exactly. The fast transformation picks pixels instead of blending them,
    // so the letters stay hard-edged.
    const QImage word = mask.copy(box).scaled(62, 10, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Only dark pixels are copied, so whatever was painted before shows between the letters.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 62; ++x)
            if (qRed(word.pixel(x, y)) < 128)
                image.setPixel(8 + x, 8 + y, static_cast<uint>(black));
    return image;
}

QImage icon()
{
    // Drawn in true colour first, since QPainter cannot paint on an indexed image.
    QImage art(64, 64, QImage::Format_RGB32);
    art.fill(qRgb(16, 16, 32));
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(2, 40), QPointF(26, 30));
    const QColor fan[] = {QColor(255, 0, 0),   QColor(255, 128, 0), QColor(255, 255, 0), QColor(0, 255, 0),
                          QColor(0, 255, 255), QColor(0, 0, 255),   QColor(128, 0, 160)};
    // The seven rays share one start and end 5 pixels apart, at heights 22 to 52.
    for (int i = 0; i < 7; ++i) {
        p.setPen(QPen(fan[i], 3));
        p.drawLine(QPointF(36, 30), QPointF(62, 22 + 5 * i));
    }
    QPainterPath prism;
    prism.moveTo(32, 8);
    prism.lineTo(14, 54);
    prism.lineTo(50, 54);
    prism.closeSubpath();
    p.setPen(QPen(Qt::black, 2));
    // The prism comes after the rays and covers their inner ends; with an alpha of 220 out of 255
    // they still shine through faintly.
    p.setBrush(QColor(255, 192, 255, 220));
    p.drawPath(prism);
    // Painting must be finished before the image is converted.
    p.end();
    // Threshold dithering takes the closest palette colour for each pixel, so smoothed edges do
    // not turn into dot patterns.
    QImage indexed = art.convertToFormat(QImage::Format_Indexed8, palette256(), Qt::ThresholdDither);
    return indexed;
}

bool save(const QImage &image, const QString &path)
{
    // Qt chooses the file format by the path's suffix, so the same image can be saved as BMP and
    // as PNG.
    if (image.save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char **argv)
{
    // Must exist before cloud() draws text, because Qt's fonts need the application object.
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("assets");
    // The chain stops at the first failure: later pictures are neither drawn nor written, files
    // already written stay, and the exit code is 1.
    const bool ok = save(bulb(), dir + "/bulb.bmp") && save(tube(), dir + "/tube.bmp")
                    && save(cloud(), dir + "/cloud.bmp") && save(icon(), dir + "/lumidrom.bmp")
                    && save(icon(), dir + "/lumidrom.png");  // for the desktop's icon theme
    return ok ? 0 : 1;
}
