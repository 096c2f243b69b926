#include "TestSupport.h"

#include "render/Canvas.h"
#include <QFontMetrics>
#include "render/Scene.h"

using namespace lumidrom;
using lumidrom_test::artFromImage;
using lumidrom_test::imageFromArt;

namespace {

const std::map<QChar, QRgb> kLegend = {
    {QLatin1Char('.'), qRgb(255, 255, 255)}, {QLatin1Char('#'), qRgb(0, 0, 0)},
    {QLatin1Char('r'), qRgb(255, 0, 0)},     {QLatin1Char('g'), qRgb(0, 255, 0)},
    {QLatin1Char('b'), qRgb(0, 0, 255)},     {QLatin1Char('y'), qRgb(255, 255, 0)},
    {QLatin1Char('c'), qRgb(0, 255, 255)},   {QLatin1Char('m'), qRgb(255, 0, 255)},
    {QLatin1Char('p'), qRgb(255, 192, 255)},
};

QImage white(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The drawings of the line table, each on a fresh white 6 x 4 image.
enum class Drawing {
    Horizontal, HorizontalBackwards, Vertical, VerticalUpwards, Diagonal, Steep,
    Continued, ClippedLeft, ClippedOutside, SinglePoint, ClearPen
};

void draw(Canvas &canvas, Drawing drawing)
{
    canvas.setPenColour(kBlack);
    switch (drawing) {
    case Drawing::Horizontal: DrawLine(canvas, 0, 1, 4, 1); break;
    case Drawing::HorizontalBackwards: DrawLine(canvas, 4, 1, 0, 1); break;
    case Drawing::Vertical: DrawLine(canvas, 2, 0, 2, 3); break;
    case Drawing::VerticalUpwards: DrawLine(canvas, 2, 3, 2, 0); break;
    case Drawing::Diagonal: DrawLine(canvas, 0, 0, 3, 3); break;
    case Drawing::Steep: DrawLine(canvas, 0, 0, 2, 4); break;
    case Drawing::Continued:
        DrawLine(canvas, 0, 0, 3, 0);
        canvas.setPenColour(colourWord(255, 0, 0));
        canvas.lineTo(3, 3);
        break;
    case Drawing::ClippedLeft: DrawLine(canvas, -3, 2, 3, 2); break;
    case Drawing::ClippedOutside: DrawLine(canvas, -5, -1, 20, -1); break;
    case Drawing::SinglePoint: DrawLine(canvas, 2, 2, 2, 2); break;
    case Drawing::ClearPen:
        canvas.setPenStyle(Canvas::Style::Clear);
        DrawLine(canvas, 0, 1, 5, 1);
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(Drawing)

class TestCanvas : public QObject
{
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void lineLeavesPenAtEnd();
    void rectangles_data();
    void rectangles();
    void polygonFillAndOutline();
    void text();
    void pictures_data();
    void pictures();
};

void TestCanvas::lines_data()
{
    QTest::addColumn<Drawing>("drawing");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("horizontal, end excluded") << Drawing::Horizontal
        << QStringList{"......", "####..", "......", "......"};
    QTest::newRow("horizontal backwards, end excluded") << Drawing::HorizontalBackwards
        << QStringList{"......", ".####.", "......", "......"};
    QTest::newRow("vertical, end excluded") << Drawing::Vertical
        << QStringList{"..#...", "..#...", "..#...", "......"};
    QTest::newRow("vertical upwards, end excluded") << Drawing::VerticalUpwards
        << QStringList{"......", "..#...", "..#...", "..#..."};
    QTest::newRow("diagonal, end excluded") << Drawing::Diagonal
        << QStringList{"#.....", ".#....", "..#...", "......"};
    QTest::newRow("steep, one pixel a row") << Drawing::Steep
        << QStringList{"#.....", "#.....", ".#....", ".#...."};
    QTest::newRow("continued line colours the joint") << Drawing::Continued
        << QStringList{"###r..", "...r..", "...r..", "......"};
    QTest::newRow("clipped at the left edge") << Drawing::ClippedLeft
        << QStringList{"......", "......", "###...", "......"};
    QTest::newRow("wholly outside") << Drawing::ClippedOutside
        << QStringList{"......", "......", "......", "......"};
    QTest::newRow("zero length draws nothing") << Drawing::SinglePoint
        << QStringList{"......", "......", "......", "......"};
    QTest::newRow("clear pen draws nothing") << Drawing::ClearPen
        << QStringList{"......", "......", "......", "......"};
}

void TestCanvas::lines()
{
    QFETCH(Drawing, drawing);
    QFETCH(QStringList, expected);
    QImage image = white(6, 4);
    {
        Canvas canvas(image);
        draw(canvas, drawing);
    }
    QCOMPARE(artFromImage(image, kLegend), expected);
}

void TestCanvas::lineLeavesPenAtEnd()
{
    QImage image = white(6, 4);
    Canvas canvas(image);
    DrawLine(canvas, -3, 2, 3, 2);
    QCOMPARE(canvas.penPosition(), QPoint(3, 2));
    canvas.setPenStyle(Canvas::Style::Clear);
    canvas.lineTo(5, 0);
    QCOMPARE(canvas.penPosition(), QPoint(5, 0));
}

void TestCanvas::rectangles_data()
{
    QTest::addColumn<bool>("clearPen");
    QTest::addColumn<bool>("clearBrush");
    QTest::addColumn<QRect>("corners");  // x1, y1 as top left, x2, y2 as width, height
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("pen border, brush inside") << false << false << QRect(1, 0, 5, 4)
        << QStringList{".####.", ".#gg#.", ".#gg#.", ".####.", "......"};
    QTest::newRow("clear pen fills the whole extent") << true << false << QRect(1, 0, 5, 4)
        << QStringList{".gggg.", ".gggg.", ".gggg.", ".gggg.", "......"};
    QTest::newRow("clear brush leaves the inside") << false << true << QRect(1, 0, 5, 4)
        << QStringList{".####.", ".#..#.", ".#..#.", ".####.", "......"};
    QTest::newRow("corners given backwards") << true << false << QRect(5, 4, 1, 0)
        << QStringList{".gggg.", ".gggg.", ".gggg.", ".gggg.", "......"};
    QTest::newRow("clipped at the edges") << false << false << QRect(-2, -2, 3, 3)
        << QStringList{"gg#...", "gg#...", "###...", "......", "......"};
    QTest::newRow("empty extent") << false << false << QRect(2, 2, 2, 4)
        << QStringList{"......", "......", "......", "......", "......"};
}

void TestCanvas::rectangles()
{
    QFETCH(bool, clearPen);
    QFETCH(bool, clearBrush);
    QFETCH(QRect, corners);
    QFETCH(QStringList, expected);
    QImage image = white(6, 5);
    {
        Canvas canvas(image);
        canvas.setBrushColour(colourWord(0, 255, 0));
        canvas.setPenStyle(clearPen ? Canvas::Style::Clear : Canvas::Style::Solid);
        canvas.setBrushStyle(clearBrush ? Canvas::Style::Clear : Canvas::Style::Solid);
        canvas.rectangle(corners.x(), corners.y(), corners.width(), corners.height());
    }
    QCOMPARE(artFromImage(image, kLegend), expected);
}

void TestCanvas::polygonFillAndOutline()
{
    QImage image = white(9, 6);
    Canvas canvas(image);
    canvas.setBrushColour(kPrismFill);
    canvas.moveTo(7, 7);
    const std::array triangle{QPoint(4, 0), QPoint(0, 4), QPoint(8, 4)};
    canvas.polygon(triangle);
    const QStringList expected{
        "....#....",
        "...#p#...",
        "..#ppp#..",
        ".#ppppp#.",
        "#########",
        ".........",
    };
    QCOMPARE(artFromImage(image, kLegend), expected);
    QCOMPARE(canvas.penPosition(), QPoint(7, 7));
}

// With a solid brush the text's cells are filled in the brush colour; with a
// clear brush only the glyphs are drawn. The glyphs are the same either way.
void TestCanvas::text()
{
    const QString word = QStringLiteral("Festkörper");
    QImage solid(120, 30, QImage::Format_RGB32);
    solid.fill(Qt::red);
    QImage clear = solid.copy();
    {
        Canvas canvas(solid);
        canvas.setFont(sceneFont());
        canvas.setBrushColour(kWhite);
        canvas.textOut(5, 6, word);
    }
    {
        Canvas canvas(clear);
        canvas.setFont(sceneFont());
        canvas.setBrushStyle(Canvas::Style::Clear);
        canvas.textOut(5, 6, word);
    }
    const QFontMetrics metrics(sceneFont());
    const QRect cell(5, 6, metrics.horizontalAdvance(word), metrics.height());
    int glyphPixels = 0;
    for (int y = 0; y < solid.height(); ++y) {
        for (int x = 0; x < solid.width(); ++x) {
            const QRgb s = solid.pixel(x, y);
            const QRgb c = clear.pixel(x, y);
            if (!cell.contains(x, y)) {
                QCOMPARE(s, qRgb(255, 0, 0));
                QCOMPARE(c, qRgb(255, 0, 0));
                continue;
            }
            if (s == qRgb(0, 0, 0)) {
                ++glyphPixels;
                QCOMPARE(c, qRgb(0, 0, 0));
            } else {
                QCOMPARE(s, qRgb(255, 255, 255));
                QCOMPARE(c, qRgb(255, 0, 0));
            }
        }
    }
    QVERIFY(glyphPixels > 40);
    // Anchored at the top left: the first glyph row lies in the cell's top half.
    bool inkInTopRows = false;
    for (int x = cell.left(); x <= cell.right(); ++x)
        for (int y = cell.top(); y < cell.top() + metrics.ascent() / 2; ++y)
            inkInTopRows = inkInTopRows || solid.pixel(x, y) == qRgb(0, 0, 0);
    QVERIFY(inkInTopRows);
}

void TestCanvas::pictures_data()
{
    QTest::addColumn<bool>("andMode");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QStringList>("expected");

    // The picture "#y" over "m." put on the ground "rgbc", "yyyy", "cccc", "rgbc".
    QTest::newRow("copy replaces") << false << QPoint(1, 1)
        << QStringList{"rgbc", "y#yy", "cm.c", "rgbc"};
    QTest::newRow("and: white keeps, black stays black") << true << QPoint(1, 1)
        << QStringList{"rgbc", "y#yy", "cbcc", "rgbc"};
    QTest::newRow("copy clipped at the top left") << false << QPoint(-1, -1)
        << QStringList{".gbc", "yyyy", "cccc", "rgbc"};
    QTest::newRow("and clipped at the bottom right") << true << QPoint(3, 3)
        << QStringList{"rgbc", "yyyy", "cccc", "rgb#"};
    QTest::newRow("wholly outside") << false << QPoint(4, 0)
        << QStringList{"rgbc", "yyyy", "cccc", "rgbc"};
}

void TestCanvas::pictures()
{
    QFETCH(bool, andMode);
    QFETCH(QPoint, at);
    QFETCH(QStringList, expected);
    QImage image = imageFromArt({"rgbc", "yyyy", "cccc", "rgbc"}, kLegend);
    const QImage picture = imageFromArt({"#y", "m."}, kLegend);
    {
        Canvas canvas(image);
        canvas.setCopyMode(andMode ? Canvas::CopyMode::And : Canvas::CopyMode::Copy);
        canvas.draw(at.x(), at.y(), picture);
    }
    QCOMPARE(artFromImage(image, kLegend), expected);
}

LUMIDROM_GUI_TEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
