#pragma once

#include "render/Picture.h"

#include <QImage>
#include <QWidget>

// A hidden holder of one built-in picture, sized to it, ready to draw.
class ImageHolder : public QWidget
{
    Q_OBJECT

public:
    explicit ImageHolder(const lumidrom::Picture &picture, QWidget *parent = nullptr);

    const lumidrom::Picture &picture() const { return m_picture; }
    // The picture as an image, for showing and comparing.
    QImage image() const;

private:
    lumidrom::Picture m_picture;
};
