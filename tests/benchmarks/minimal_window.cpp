// The floor for start-up: a Qt window of Lumidrom's size, centred, that
// writes one line of text in the same font and copies one picture in its
// paint event.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>

class MinimalWindow : public QWidget
{
public:
    MinimalWindow()
    {
        setWindowTitle(QStringLiteral("Minimal window"));
        setFixedSize(888, 563);
        QFont font(QStringLiteral("Verdana"));
        font.setPixelSize(12);
        setFont(font);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QImage picture(703, 563, QImage::Format_RGB32);
        picture.fill(QColor(255, 0, 255));
        QPainter painter(this);
        painter.drawImage(0, 0, picture);
        painter.drawText(720, 40, QStringLiteral("Wellenlänge in nm"));
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    MinimalWindow window;
    QRect frame = window.frameGeometry();
    frame.moveCenter(window.screen()->geometry().center());
    window.move(frame.topLeft());
    window.show();
    return app.exec();
}
