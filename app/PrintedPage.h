#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;

// The scene as one printed page, laid out as the browser page prints it: a
// heading ("Emission: Natrium"), the drawing area across the page's width in
// a thin black frame, and under it the wavelength list as a table of eight
// columns with its caption.
class PrintedPage
{
public:
    static constexpr int kColumns = 8;

    PrintedPage(QString heading, QImage scene, QString caption, QStringList wavelengths);

    // Where the parts lie on a page whose printable area is `page`, at the
    // given resolution in dots per inch.
    struct Layout
    {
        QRect heading;
        QRect scene;
        QRect caption;       // the table's; empty without wavelengths
        QList<QRect> cells;  // one a wavelength, row by row
    };
    [[nodiscard]] Layout layout(const QRect &page, int dpi) const;

    void paint(QPainter &painter, const QRect &page, int dpi) const;

private:
    QString m_heading;
    QImage m_scene;
    QString m_caption;
    QStringList m_wavelengths;
};
