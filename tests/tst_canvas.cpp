/*
 * Checks what Canvas draws on a Picture, pixel by pixel. A data slot lists inputs with the
 * expected result as rows of letters; the matching test draws on a small picture, turns it back
 * into letters with art() and compares the two. Where no letters are written out, the expected
 * picture comes from a second way of drawing: a larger picture, a QPainter, or a separate picture
 * laid in place. A canvas keeps its pen position, colours, styles and font between calls, so the
 * order of calls within a test matters. FixtureFont supplies text with known pixels, independent
 * of installed fonts.
 */
#include "TestSupport.h"

#include "QtTextRuns.h"

#include "render/Canvas.h"
#include "render/Scene.h"
#include "render/TextRuns.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <vector>

using namespace lumidrom;
using lumidrom_test::artFromImage;
using lumidrom_test::imageFromArt;

namespace {

// The letters work in both directions: artFromImage() turns colours into them and imageFromArt()
// turns them into colours. Each colour therefore has a single letter, and a new test colour needs
// an entry here before art can show it.
const std::map<QChar, QRgb> kLegend = {
    {QLatin1Char('.'), qRgb(255, 255, 255)}, {QLatin1Char('#'), qRgb(0, 0, 0)},
    {QLatin1Char('r'), qRgb(255, 0, 0)},     {QLatin1Char('g'), qRgb(0, 255, 0)},
    {QLatin1Char('b'), qRgb(0, 0, 255)},     {QLatin1Char('y'), qRgb(255, 255, 0)},
    {QLatin1Char('c'), qRgb(0, 255, 255)},   {QLatin1Char('m'), qRgb(255, 0, 255)},
    {QLatin1Char('p'), qRgb(255, 192, 255)},
};

// Moves the pen to `from` and draws a line with the current pen to `to`.
void line(Canvas &canvas, Point from, Point to)
{
    // moveTo() colours nothing itself. The pixel at `from` is coloured by lineTo(), which leaves
    // out the pixel at `to`.
    canvas.moveTo(from);
    canvas.lineTo(to);
}

Picture white(int width, int height)
{
    // All four bytes are set, the alpha byte included, because whole pixels are compared and a
    // different alpha would make equal colours unequal.
    return Picture(width, height, 0xFFFFFFFFu);
}

QStringList art(const Picture &picture)
{
    return artFromImage(imageView(picture), kLegend);
}

Picture pictureFromArt(const QStringList &rows)
{
    return pictureFromImage(imageFromArt(rows, kLegend));
}

// A font of two texts: "A" has a 3 x 2 cell with ink reaching one pixel left
// of it and below it; "B" has an empty cell and one ink pixel.
class FixtureFont final : public TextRuns
{
public:
    // Returns references to the font's own members, so the font has to outlive each canvas that
    // uses it. An unknown text throws, which textWithoutRun() relies on.
    const TextRun &run(std::string_view text) const override
    {
        if (text == "A")
            return m_a;
        if (text == "B")
            return m_b;
        throw std::runtime_error("no run");
    }

private:
    // The fields are the cell's width and height, the ink's offset from the cell, the ink's width
    // and height, then the ink row by row. Read in threes the ink is "#.#", ".#.", "###". With the
    // cell at (2, 1) and the offset (-1, 0), the ink covers columns 1 to 3 and rows 1 to 3, one
    // row below the two-row cell.
    TextRun m_a{3, 2, -1, 0, 3, 3, {1, 0, 1, 0, 1, 0, 1, 1, 1}};
    TextRun m_b{0, 0, 0, 0, 1, 1, {1}};
};

// Every kind of drawing, each reaching past all four edges of a 6 x 5
// picture: a polygon, rectangles, lines, a text whose ink lies left of and
// above its cell, and a picture combined by AND.
void drawAcrossTheEdges(Canvas &canvas, const TextRuns &font)
{
    // No pen is set before the polygon and the first rectangle, so both are drawn with the pen a
    // new canvas starts with. The caller has to pass a fresh canvas to get the same drawing each
    // time.
    canvas.setBrushColour(kPrismFill);
    const std::array<Point, 3> triangle{Point{2, -2}, Point{-2, 6}, Point{8, 4}};
    canvas.polygon(triangle);
    canvas.setBrushColour(colourWord(0, 0, 255));
    canvas.rectangle({{4, 3}, {9, 7}});
    // With a clear pen this rectangle is plain green with no border. Of its columns -2 to 0,
    // column 0 alone lies on the picture.
    canvas.setPenStyle(Canvas::Style::Clear);
    canvas.setBrushColour(colourWord(0, 255, 0));
    canvas.rectangle({{-2, 1}, {1, 3}});
    // The pen has to be solid again here, or the two lines below would move it without colouring
    // anything.
    canvas.setPenStyle(Canvas::Style::Solid);
    canvas.setPenColour(colourWord(255, 0, 0));
    line(canvas, {-3, 4}, {9, -2});
    line(canvas, {5, -1}, {5, 8});
    canvas.setFont(font);
    canvas.setBrushColour(colourWord(255, 255, 0));
    canvas.textOut({0, 0}, "A");
    canvas.setCopyMode(Canvas::CopyMode::And);
    // The row "m#m" falls on row -1 and is cut off; "ccc" falls on row 0 from column 4. At (5, 0)
    // both red lines have passed, and red AND cyan leaves black, so the result there depends on
    // the picture being drawn last.
    canvas.draw({4, -1}, pictureFromArt({"m#m", "ccc"}));
}

// The drawings of the line table, each on a fresh white 6 x 4 image.
enum class Drawing {
    Horizontal,
    HorizontalBackwards,
    Vertical,
    VerticalUpwards,
    Diagonal,
    Steep,
    Continued,
    ClippedLeft,
    ClippedOutside,
    SinglePoint,
    ClearPen
};

void draw(Canvas &canvas, Drawing drawing)
{
    canvas.setPenColour(kBlack);
    switch (drawing) {
    case Drawing::Horizontal:
        line(canvas, {0, 1}, {4, 1});
        break;
    case Drawing::HorizontalBackwards:
        line(canvas, {4, 1}, {0, 1});
        break;
    case Drawing::Vertical:
        line(canvas, {2, 0}, {2, 3});
        break;
    case Drawing::VerticalUpwards:
        line(canvas, {2, 3}, {2, 0});
        break;
    case Drawing::Diagonal:
        line(canvas, {0, 0}, {3, 3});
        break;
    case Drawing::Steep:
        line(canvas, {0, 0}, {2, 4});
        break;
    case Drawing::Continued:
        line(canvas, {0, 0}, {3, 0});
        // The colour changes between two joined lines to show which of them owns the joint. The
        // black line stops before (3, 0), so the red one, which starts there without a moveTo(),
        // colours it.
        canvas.setPenColour(colourWord(255, 0, 0));
        canvas.lineTo({3, 3});
        break;
    case Drawing::ClippedLeft:
        line(canvas, {-3, 2}, {3, 2});
        break;
    case Drawing::ClippedOutside:
        line(canvas, {-5, -1}, {20, -1});
        break;
    case Drawing::SinglePoint:
        line(canvas, {2, 2}, {2, 2});
        break;
    case Drawing::ClearPen:
        canvas.setPenStyle(Canvas::Style::Clear);
        line(canvas, {0, 1}, {5, 1});
        break;
    }
}

}  // namespace

// QTest needs the enum as a metatype to hold it in a column and fetch it again. The macro has to
// stand at global scope, hence after the namespace is closed.
Q_DECLARE_METATYPE(Drawing)

class TestCanvas : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls a slot ending in _data to fill the table for the slot of the same name, which
    // then runs once for each row. The names have to stay paired.
    void lines_data();
    void lines();
    void lineLeavesPenAtEnd();
    void clippedLineIsTheLineCut_data();
    void clippedLineIsTheLineCut();
    void rectangles_data();
    void rectangles();
    void polygons_data();
    void polygons();
    void text_data();
    void text();
    void textWithoutRun();
    void qtRunsDrawAsThePainter_data();
    void qtRunsDrawAsThePainter();
    void pictures_data();
    void pictures();
    void areaDrawsAsAPicturePlacedThere_data();
    void areaDrawsAsAPicturePlacedThere();
};

void TestCanvas::lines_data()
{
    QTest::addColumn<Drawing>("drawing");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("horizontal, end excluded")
        << Drawing::Horizontal << QStringList{"......", "####..", "......", "......"};
    // Going from x = 4 to x = 0 colours columns 4, 3, 2 and 1. The end left out is the last point
    // given, not the right-hand one, so the same line drawn the other way covers other pixels.
    QTest::newRow("horizontal backwards, end excluded")
        << Drawing::HorizontalBackwards << QStringList{"......", ".####.", "......", "......"};
    QTest::newRow("vertical, end excluded")
        << Drawing::Vertical << QStringList{"..#...", "..#...", "..#...", "......"};
    QTest::newRow("vertical upwards, end excluded")
        << Drawing::VerticalUpwards << QStringList{"......", "..#...", "..#...", "..#..."};
    QTest::newRow("diagonal, end excluded")
        << Drawing::Diagonal << QStringList{"#.....", ".#....", "..#...", "......"};
    // From (0, 0) to (2, 4) x grows by half a pixel a row: 0, 0.5, 1, 1.5. The expected columns 0,
    // 0, 1, 1 show that a half stays on the starting side here.
    QTest::newRow("steep, one pixel a row")
        << Drawing::Steep << QStringList{"#.....", "#.....", ".#....", ".#...."};
    QTest::newRow("continued line colours the joint")
        << Drawing::Continued << QStringList{"###r..", "...r..", "...r..", "......"};
    // Columns -3 to 2 are drawn and 0 to 2 are visible. The excluded end at x = 3 is still left
    // out when the start is cut off.
    QTest::newRow("clipped at the left edge")
        << Drawing::ClippedLeft << QStringList{"......", "......", "###...", "......"};
    QTest::newRow("wholly outside") << Drawing::ClippedOutside
                                    << QStringList{"......", "......", "......", "......"};
    QTest::newRow("zero length draws nothing")
        << Drawing::SinglePoint << QStringList{"......", "......", "......", "......"};
    QTest::newRow("clear pen draws nothing")
        << Drawing::ClearPen << QStringList{"......", "......", "......", "......"};
}

void TestCanvas::lines()
{
    QFETCH(Drawing, drawing);
    QFETCH(QStringList, expected);
    Picture image = white(6, 4);
    {
        Canvas canvas(image);
        draw(canvas, drawing);
    }
    QCOMPARE(art(image), expected);
}

// A line leaves the pen at its end, where the next line starts, also when the
// pen is clear; a polygon leaves the pen where it was.
void TestCanvas::lineLeavesPenAtEnd()
{
    Picture image = white(6, 4);
    Canvas canvas(image);
    // The line starts outside the picture and is clipped, yet the pen has to end at the unclipped
    // end (3, 2), where the next line colours its first pixel.
    line(canvas, {-3, 2}, {3, 2});
    canvas.lineTo({3, 0});
    canvas.setPenStyle(Canvas::Style::Clear);
    // Nothing is coloured, but the pen moves on to (5, 0). If a clear pen stayed at (3, 0), the
    // next line would run slanting to (5, 3) instead of straight down column 5.
    canvas.lineTo({5, 0});
    canvas.setPenStyle(Canvas::Style::Solid);
    canvas.lineTo({5, 3});
    canvas.moveTo({0, 0});
    canvas.setPenStyle(Canvas::Style::Clear);
    // The pen was put at (0, 0) before this polygon. The last line colours just (0, 0), which
    // shows that the polygon's vertices on row 3 did not become the pen's position.
    canvas.polygon(std::array<Point, 2>{Point{0, 3}, Point{5, 3}});
    canvas.setPenStyle(Canvas::Style::Solid);
    canvas.lineTo({1, 0});
    QCOMPARE(art(image), (QStringList{"#....#", "...#.#", "####.#", "......"}));
}

void TestCanvas::clippedLineIsTheLineCut_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    // Every octant, both directions, the axes, and lines that leave the 9 x 7
    // picture.
    QTest::newRow("shallow right down") << QPoint(0, 1) << QPoint(8, 4);
    // Steep lines step by rows and shallow ones by columns, so the rows mix both kinds, with
    // starts, ends or both lying outside.
    QTest::newRow("steep left up") << QPoint(3, 6) << QPoint(1, 0);
    QTest::newRow("diagonal") << QPoint(0, 0) << QPoint(6, 6);
    QTest::newRow("leaves on the right") << QPoint(3, 1) << QPoint(15, 5);
    QTest::newRow("leaves on the left") << QPoint(5, 2) << QPoint(-9, 4);
    QTest::newRow("enters from above") << QPoint(2, -6) << QPoint(5, 5);
    QTest::newRow("steep, enters from below") << QPoint(6, 14) << QPoint(4, 1);
    QTest::newRow("crosses the picture") << QPoint(-4, 7) << QPoint(12, -2);
    QTest::newRow("passes by") << QPoint(-4, -1) << QPoint(12, -3);
}

// A line that leaves the picture colours on it exactly the pixels that the
// same line, drawn wholly inside a larger picture, colours there.
void TestCanvas::clippedLineIsTheLineCut()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    Picture clipped = white(9, 7);
    {
        Canvas canvas(clipped);
        line(canvas, {from.x(), from.y()}, {to.x(), to.y()});
    }
    // The margin has to hold the farthest points of the table. The x values run from -9 to 15 and
    // become 7 to 31 in a width of 41; the y values run from -6 to 14 and become 10 to 30 in a
    // height of 39. A row reaching beyond 16 pixels needs a larger margin, or the reference line
    // would be clipped too.
    constexpr int kMargin = 16;
    Picture whole = white(9 + 2 * kMargin, 7 + 2 * kMargin);
    {
        Canvas canvas(whole);
        line(canvas, {from.x() + kMargin, from.y() + kMargin}, {to.x() + kMargin, to.y() + kMargin});
    }
    // Cutting the margin away brings the shifted line back to the coordinates of the clipped one.
    // A canvas that started the line afresh at the picture's edge could round its steps
    // differently and fail here.
    QCOMPARE(art(clipped), artFromImage(imageView(whole).copy(kMargin, kMargin, 9, 7), kLegend));
}

void TestCanvas::rectangles_data()
{
    QTest::addColumn<bool>("clearPen");
    QTest::addColumn<bool>("clearBrush");
    QTest::addColumn<Rect>("corners");
    QTest::addColumn<QStringList>("expected");

    // The second corner is excluded: {1, 0} to {5, 4} covers columns 1 to 4 and rows 0 to 3. The
    // border takes the outer ring of that area, which leaves two by two pixels for the brush.
    QTest::newRow("pen border, brush inside")
        << false << false << Rect{{1, 0}, {5, 4}}
        << QStringList{".####.", ".#gg#.", ".#gg#.", ".####.", "......"};
    QTest::newRow("clear pen fills the whole extent")
        << true << false << Rect{{1, 0}, {5, 4}}
        << QStringList{".gggg.", ".gggg.", ".gggg.", ".gggg.", "......"};
    QTest::newRow("clear brush leaves the inside")
        << false << true << Rect{{1, 0}, {5, 4}}
        << QStringList{".####.", ".#..#.", ".#..#.", ".####.", "......"};
    QTest::newRow("corners given backwards") << true << false << Rect{{5, 4}, {1, 0}}
                                             << QStringList{".gggg.", ".gggg.", ".gggg.", ".gggg.", "......"};
    // The extent covers -2 to 2 both ways. Its left and top borders fall outside and are not moved
    // to the picture's edge, so green reaches column 0 and row 0, while the borders at column 2
    // and row 2 show.
    QTest::newRow("clipped at the edges") << false << false << Rect{{-2, -2}, {3, 3}}
                                          << QStringList{"gg#...", "gg#...", "###...", "......", "......"};
    // A width of zero draws nothing, not even a border, although the height is 2.
    QTest::newRow("empty extent") << false << false << Rect{{2, 2}, {2, 4}}
                                  << QStringList{"......", "......", "......", "......", "......"};
    QTest::newRow("one pixel wide: the border alone")
        << false << false << Rect{{1, 0}, {2, 4}}
        << QStringList{".#....", ".#....", ".#....", ".#....", "......"};
    // The corners are also given backwards here: {5, 3} and {1, 1} mean columns 1 to 4 and rows 1
    // to 2, so both rows are border and no green remains.
    QTest::newRow("two pixels high: the border alone")
        << false << false << Rect{{5, 3}, {1, 1}}
        << QStringList{"......", ".####.", ".####.", "......", "......"};
}

// The rectangle's own rules, which the canvas and the scene's places rely on.
static_assert(Rect::sized({2, 3}, 4, 5) == Rect{{2, 3}, {6, 8}});
static_assert(Rect{{6, 8}, {2, 3}}.normalized() == Rect{{2, 3}, {6, 8}});
// Width and height are the same whichever corner comes first: 6 and 2 give 4, not -4.
static_assert(Rect{{6, 8}, {2, 3}}.width() == 4 && Rect{{6, 8}, {2, 3}}.height() == 5);
// The right and bottom edges lie outside: (6, 7) fails on x = 6 and (5, 8) fails on y = 8, while
// the top left corner itself is inside.
static_assert(Rect{{2, 3}, {6, 8}}.contains({2, 3}) && !Rect{{2, 3}, {6, 8}}.contains({6, 7})
              && !Rect{{2, 3}, {6, 8}}.contains({5, 8}));
// The second rectangle is put in order before the two are cut: {6, 1}, {2, 3} becomes {2, 1} to
// {6, 3}, and the first one ends it at x = 4.
static_assert(Rect{{0, 0}, {4, 4}}.intersected(Rect{{6, 1}, {2, 3}}) == Rect{{2, 1}, {4, 3}});
// Rectangles that just touch at x = 4 share no pixel, since that column belongs to the right one
// alone.
static_assert(Rect{{0, 0}, {4, 4}}.intersected(Rect{{4, 0}, {8, 4}}).isEmpty());
static_assert(Rect{{0, 0}, {4, 4}}.translated({-1, 2}) == Rect{{-1, 2}, {3, 6}});

void TestCanvas::rectangles()
{
    QFETCH(bool, clearPen);
    QFETCH(bool, clearBrush);
    QFETCH(Rect, corners);
    QFETCH(QStringList, expected);
    Picture image = white(6, 5);
    {
        Canvas canvas(image);
        canvas.setBrushColour(colourWord(0, 255, 0));
        canvas.setPenStyle(clearPen ? Canvas::Style::Clear : Canvas::Style::Solid);
        canvas.setBrushStyle(clearBrush ? Canvas::Style::Clear : Canvas::Style::Solid);
        canvas.rectangle(corners);
    }
    QCOMPARE(art(image), expected);
}

void TestCanvas::polygons_data()
{
    QTest::addColumn<QList<QPoint>>("vertices");
    QTest::addColumn<QStringList>("expected");

    // Each outline edge leaves out its end, but the next edge starts there, and the last edge
    // returns to the first vertex. So the outline has no gap, and the bottom row is black in all
    // nine columns.
    QTest::newRow("triangle: fill, then the closed outline")
        << QList<QPoint>{{4, 0}, {0, 4}, {8, 4}}
        << QStringList{"....#....", "...#p#...", "..#ppp#..", ".#ppppp#.", "#########", "........."};
    // With the outline left out of sight (a clear pen), the fill alone shows
    // the rule: left and top edges in, right and bottom edges out.
    QTest::newRow("square: left and top in, right and bottom out")
        << QList<QPoint>{{1, 1}, {5, 1}, {5, 4}, {1, 4}}
        << QStringList{".........", ".pppp....", ".pppp....", ".pppp....", ".........", "........."};
    // The right edge runs from (3, 0) to (6, 5), so it lies at 3 + 0.6y: 3, 3.6, 4.2, 4.8 and 5.4.
    // Rounded up these give 3, 4, 5, 5 and 6 filled pixels from column 0; row 5 is the excluded
    // bottom.
    QTest::newRow("sloping right edge rounds up")
        << QList<QPoint>{{0, 0}, {3, 0}, {6, 5}, {0, 5}}
        << QStringList{"ppp......", "pppp.....", "ppppp....", "ppppp....", "pppppp...", "........."};
    QTest::newRow("clipped at the edges")
        << QList<QPoint>{{-3, -3}, {20, -3}, {20, 3}, {-3, 3}}
        << QStringList{"ppppppppp", "ppppppppp", "ppppppppp", ".........", ".........", "........."};
    // On row 1 the edges cross at x = 0, 2, 6 and 8. Filling between the first and second and
    // between the third and fourth gives columns 0 to 1 and 6 to 7. On row 2 the inner crossings
    // meet at 4, so the spans join.
    QTest::newRow("crossed: even-odd")
        << QList<QPoint>{{0, 0}, {8, 4}, {8, 0}, {0, 4}}
        << QStringList{".........", "pp....pp.", "pppppppp.", "pp....pp.", ".........", "........."};
    QTest::newRow("two vertices fill nothing")
        << QList<QPoint>{{0, 0}, {8, 4}}
        << QStringList{".........", ".........", ".........", ".........", ".........", "........."};
}

void TestCanvas::polygons()
{
    QFETCH(QList<QPoint>, vertices);
    QFETCH(QStringList, expected);
    // The table holds QPoint, which QTest can store and print; the canvas takes the core's own
    // Point, so the vertices are copied in their given order.
    std::vector<Point> points;
    for (const QPoint &p : vertices)
        points.push_back(Point{p.x(), p.y()});
    Picture image = white(9, 6);
    Canvas canvas(image);
    canvas.setBrushColour(kPrismFill);
    // The triangle shows the outline; the other rows the fill alone.
    canvas.setPenStyle(vertices.size() == 3 ? Canvas::Style::Solid : Canvas::Style::Clear);
    canvas.polygon(points);
    QCOMPARE(art(image), expected);
}

void TestCanvas::text_data()
{
    QTest::addColumn<bool>("clearBrush");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("solid brush fills the cell first")
        << false << QPoint(2, 1) << QStringList{"rrrrrr", "r#.#.r", "rr#..r", "r###rr"};
    QTest::newRow("clear brush: only the ink")
        << true << QPoint(2, 1) << QStringList{"rrrrrr", "r#r#rr", "rr#rrr", "r###rr"};
    // With the cell at (0, -1) the ink's first row and first column are cut off. Row 0 shows the
    // middle dot of ".#." at column 0 on the white cell; row 1 shows two pixels of "###" on the
    // red ground, below the cell.
    QTest::newRow("clipped at the top left")
        << false << QPoint(0, -1) << QStringList{"#..rrr", "##rrrr", "rrrrrr", "rrrrrr"};
    QTest::newRow("clipped at the bottom right")
        << true << QPoint(5, 2) << QStringList{"rrrrrr", "rrrrrr", "rrrr#r", "rrrrr#"};
}

// A text is anchored at the top left of its cell; the ink may reach beyond it.
void TestCanvas::text()
{
    QFETCH(bool, clearBrush);
    QFETCH(QPoint, at);
    QFETCH(QStringList, expected);
    // The ground is red so that the white of the cell can be told from pixels left untouched.
    Picture image = pictureFromArt({"rrrrrr", "rrrrrr", "rrrrrr", "rrrrrr"});
    const FixtureFont font;
    Canvas canvas(image);
    canvas.setFont(font);
    canvas.setBrushColour(kWhite);
    canvas.setBrushStyle(clearBrush ? Canvas::Style::Clear : Canvas::Style::Solid);
    canvas.textOut({at.x(), at.y()}, "A");
    QCOMPARE(art(image), expected);
}

void TestCanvas::textWithoutRun()
{
    Picture image = white(2, 2);
    Canvas canvas(image);
    // Two failures are kept apart: without a font the canvas itself throws a logic_error, while
    // for a text unknown to the font the font's own runtime_error comes through textOut().
    QVERIFY_THROWS_EXCEPTION(std::logic_error, canvas.textOut({0, 0}, "A"));
    const FixtureFont font;
    canvas.setFont(font);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, canvas.textOut({0, 0}, "C"));
    QCOMPARE(art(image), (QStringList{"..", ".."}));
}

void TestCanvas::qtRunsDrawAsThePainter_data()
{
    QTest::addColumn<QString>("text");
    // A string_view need not end in a null character, so the text is copied into a string before
    // it serves as the row's name.
    for (std::string_view text : sceneTexts())
        QTest::newRow(std::string(text).c_str()) << toQString(text);
    QTest::newRow("overhanging glyphs") << QStringLiteral("fjW_/|Äg");
    QTest::newRow("blank") << QStringLiteral(" ");
}

// A run made with a Qt font gives the pixels that drawing the text with the
// painter at the same place gives, solid brush cell included.
void TestCanvas::qtRunsDrawAsThePainter()
{
    QFETCH(QString, text);
    const QFont font = sceneFont();
    const QtTextRuns runs(font);
    // The red ground makes the white cell visible, so a cell of the wrong width or height fails
    // the comparison as well as wrong ink does.
    Picture picture(140, 40, toRgb(colourWord(255, 0, 0)));
    {
        Canvas canvas(picture);
        canvas.setFont(runs);
        canvas.setBrushColour(kWhite);
        canvas.textOut({7, 9}, toUtf8(text));
    }
    QImage painted(140, 40, QImage::Format_RGB32);
    painted.fill(qRgb(255, 0, 0));
    {
        const QFontMetrics metrics(font);
        QPainter painter(&painted);
        painter.fillRect(7, 9, metrics.horizontalAdvance(text), metrics.height(), Qt::white);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // Smoothed edges would add grey pixels, and the comparison below is exact.
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        // drawText() takes the baseline while textOut() takes the top of the cell, so the ascent
        // is added to bring both to the same place.
        painter.drawText(7, 9 + metrics.ascent(), text);
    }
    QCOMPARE(imageView(picture), painted);
}

void TestCanvas::areaDrawsAsAPicturePlacedThere_data()
{
    QTest::addColumn<QRect>("area");
    QTest::newRow("inside") << QRect(2, 1, 6, 5);
    // Four columns and two rows of the area remain on the 10 x 8 picture, so drawings have to be
    // cut at the picture's edges as well as at the area's.
    QTest::newRow("over the top left corner") << QRect(-2, -3, 6, 5);
    QTest::newRow("over the bottom right corner") << QRect(6, 4, 6, 5);
    // The picture ends at column 9 and the area starts at 11, so nothing may be drawn at all.
    QTest::newRow("beside the picture") << QRect(11, 0, 6, 5);
}

// A canvas over a part of a picture draws what a canvas on a picture of the
// part's size draws, laid at the part's place and cut off at its edges.
void TestCanvas::areaDrawsAsAPicturePlacedThere()
{
    QFETCH(QRect, area);
    const FixtureFont font;
    Picture alone = white(area.width(), area.height());
    {
        Canvas canvas(alone);
        drawAcrossTheEdges(canvas, font);
    }
    Picture expected = white(10, 8);
    {
        Canvas canvas(expected);
        canvas.draw({area.x(), area.y()}, alone);
    }
    Picture drawn = white(10, 8);
    {
        // Rect excludes its second corner, so that corner is position plus size: the area at (2,
        // 1) of 6 x 5 becomes {2, 1} to {8, 6}. QRect's right() and bottom() would each be one
        // less.
        Canvas canvas(drawn, Rect{{area.x(), area.y()}, {area.x() + area.width(), area.y() + area.height()}});
        // The same coordinates are used as for the separate picture, so (0, 0) has to mean the
        // area's top left corner and not the picture's.
        drawAcrossTheEdges(canvas, font);
    }
    QCOMPARE(art(drawn), art(expected));
    QVERIFY(drawn == expected);  // also where art() has no letter for a colour
}

void TestCanvas::pictures_data()
{
    QTest::addColumn<bool>("andMode");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QStringList>("expected");

    // The picture "#y" over "m." put on the ground "rgbc", "yyyy", "cccc", "rgbc".
    QTest::newRow("copy replaces") << false << QPoint(1, 1) << QStringList{"rgbc", "y#yy", "cm.c", "rgbc"};
    // AND works on each colour channel: black gives black, yellow on yellow stays yellow, and
    // magenta on cyan keeps the shared blue, hence the "b" in the third row.
    QTest::newRow("and: white keeps, black stays black")
        << true << QPoint(1, 1) << QStringList{"rgbc", "y#yy", "cbcc", "rgbc"};
    // Just the lower right pixel of the small picture, the white one, lands on (0, 0), where
    // copying replaces the red.
    QTest::newRow("copy clipped at the top left")
        << false << QPoint(-1, -1) << QStringList{".gbc", "yyyy", "cccc", "rgbc"};
    QTest::newRow("and clipped at the bottom right")
        << true << QPoint(3, 3) << QStringList{"rgbc", "yyyy", "cccc", "rgb#"};
    QTest::newRow("wholly outside") << false << QPoint(4, 0) << QStringList{"rgbc", "yyyy", "cccc", "rgbc"};
}

void TestCanvas::pictures()
{
    QFETCH(bool, andMode);
    QFETCH(QPoint, at);
    QFETCH(QStringList, expected);
    Picture image = pictureFromArt({"rgbc", "yyyy", "cccc", "rgbc"});
    const Picture picture = pictureFromArt({"#y", "m."});
    {
        Canvas canvas(image);
        canvas.setCopyMode(andMode ? Canvas::CopyMode::And : Canvas::CopyMode::Copy);
        canvas.draw({at.x(), at.y()}, picture);
    }
    QCOMPARE(art(image), expected);
}

// The test class is declared in a source file and not in a header, so moc's output is included
// below, after the class it refers to.
LUMIDROM_GUI_TEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
