// The floor for start-up: a Qt window of Lumidrom's size, centred, that
// writes one line of text in the application's font (what the first use of
// the font system costs) in its paint event.
#include <QApplication>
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
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawText(720, 40, QStringLiteral("Wellenlänge in nm"));
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    MinimalWindow window;
    QRect frame = window.frameGeometry();
    frame.moveCenter(window.screen()->geometry().center());
    window.move(frame.topLeft());
    window.show();
    return app.exec();
}
