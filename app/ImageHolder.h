#pragma once

#include <QImage>
#include <QWidget>

// A hidden holder of one built-in picture, sized to it. It keeps the picture
// as stored and ready to draw (32 bits a pixel), converted once.
class ImageHolder : public QWidget
{
    Q_OBJECT

public:
    explicit ImageHolder(const QImage &stored, QWidget *parent = nullptr);

    const QImage &stored() const { return m_stored; }
    const QImage &picture() const { return m_picture; }

private:
    QImage m_stored;
    QImage m_picture;
};
