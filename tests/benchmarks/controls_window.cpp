// A third floor for start-up: Qt's own widgets for what Lumidrom's window
// holds beside the scene, at the same places and in the same fonts and
// colours: the kind selector (a group box with three radio buttons), the two
// bold captions, the substance list with its entries and the empty
// wavelength list, and a white area where the scene would be. What
// Lumidrom's start costs above this window is the scene and its own code.
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QWidget>

#include "catalogue/SubstanceEntries.h"
#include "render/WindowGeometry.h"

#include <string>

namespace {

using namespace lumidrom::window;

QRect toQRect(lumidrom::Rect rect)
{
    return QRect(rect.left(), rect.top(), rect.width(), rect.height());
}

QFont controlFont(bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setBold(bold);
    return font;
}

QLabel *caption(QWidget *parent, const QString &text, lumidrom::Point at)
{
    auto *label = new QLabel(text, parent);
    label->setFont(controlFont(true));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(palette);
    label->setGeometry(at.x, at.y, label->sizeHint().width(), kCaptionHeight);
    return label;
}

QListWidget *list(QWidget *parent, lumidrom::Rect place)
{
    auto *box = new QListWidget(parent);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setLineWidth(kListBorder);
    box->setUniformItemSizes(true);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setGeometry(toQRect(place));
    return box;
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Controls window"));
    window.setFixedSize(kWindow.width(), kWindow.height());
    window.setFont(controlFont(false));
    QPalette grey = window.palette();
    grey.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    grey.setColor(QPalette::Base, QColor(0xF0, 0xF0, 0xF0));
    window.setPalette(grey);
    window.setAutoFillBackground(true);

    auto *area = new QWidget(&window);
    area->setGeometry(toQRect(kDrawingArea));
    QPalette white = area->palette();
    white.setColor(QPalette::Window, Qt::white);
    area->setPalette(white);
    area->setAutoFillBackground(true);

    auto *column = new QWidget(&window);
    column->setGeometry(toQRect(kControlColumn));
    auto *kinds = new QGroupBox(QStringLiteral("Spektralart"), column);
    kinds->setGeometry(toQRect(kKindSelector));
    auto *group = new QButtonGroup(&window);
    const QString names[] = {QStringLiteral("Kontinuum"), QStringLiteral("Absorption"), QStringLiteral("Emission")};
    for (int i = 0; i < 3; ++i) {
        auto *item = new QRadioButton(names[i], kinds);
        item->setGeometry(toQRect(kFirstKindItem.translated({0, kKindItemStep * i})));
        group->addButton(item, i);
    }
    group->button(0)->setChecked(true);

    caption(column, QStringLiteral("Stoffart"), kSubstanceCaption);
    QListWidget *substances = list(column, kSubstanceList);
    for (std::string_view entry : lumidrom::substanceEntryTexts())
        substances->addItem(QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size())));
    substances->setCurrentRow(0);
    caption(column, QStringLiteral("Wellenlänge in nm"), kWavelengthCaption);
    list(column, kWavelengthList);

    QRect frame = window.frameGeometry();
    frame.moveCenter(window.screen()->geometry().center());
    window.move(frame.topLeft());
    window.show();
    group->button(0)->setFocus();
    return app.exec();
}
