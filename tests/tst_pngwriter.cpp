#include "TestSupport.h"

#include "PngWriter.h"

#include <QImage>

class TestPngWriter : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
};

void TestPngWriter::roundTrip_data()
{
    QTest::addColumn<int>("colours");
    QTest::newRow("one colour") << 1;
    QTest::newRow("256 colours, a full palette") << 256;
    QTest::newRow("257 colours, true colour where the picture has them all") << 257;
}

// Small pictures encoded and decoded again, compared in full; one writer
// for pictures of different sizes and colours after one another, as a
// series of scenes uses it, giving each picture the same bytes as a writer
// that saw nothing before. Rows repeat in the pictures of few colours, so
// copied rows are checked too.
void TestPngWriter::roundTrip()
{
    QFETCH(int, colours);
    PngWriter writer;
    // The second picture's colours are others in part, so that with the
    // first one's kept they are too many for one palette.
    for (const auto &[size, shift] : {std::pair{QSize(23, 17), 0}, {QSize(7, 31), 150}, {QSize(23, 17), 0}}) {
        lumidrom::Picture picture(size.width(), size.height(), 0);
        QImage expected(size, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const int n = (y * picture.width() + x) % colours + shift;
                const auto red = static_cast<std::uint32_t>(n % 256);
                const auto green = static_cast<std::uint32_t>(100 * (n / 256));
                const auto blue = static_cast<std::uint32_t>(255 - (n * 37) % 256);
                picture.setPixel(x, y, lumidrom::pixelOf(red, green, blue));
                expected.setPixel(x, y, qRgb(static_cast<int>(red), static_cast<int>(green), static_cast<int>(blue)));
            }
        const std::string &png = writer.encode(picture);
        // With at most 256 colours in the picture, a palette.
        QCOMPARE(writer.lastWasPalette(), std::min(colours, size.width() * size.height()) <= 256);
        const QImage decoded = QImage::fromData(QByteArray::fromStdString(png), "png");
        QCOMPARE(decoded.convertToFormat(QImage::Format_RGB32), expected);
        PngWriter fresh;
        QVERIFY(fresh.encode(picture) == png);
    }
}

LUMIDROM_GUI_TEST_MAIN(TestPngWriter)

#include "tst_pngwriter.moc"
