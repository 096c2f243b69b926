/*
 * Sizes a hidden widget to its picture.
 */
#include "ImageHolder.h"

#include "QtBridge.h"

ImageHolder::ImageHolder(const lumidrom::Picture &picture, QWidget *parent)
    : QWidget(parent), m_picture(picture)
{
    resize(m_picture.width(), m_picture.height());
    hide();
}

QImage ImageHolder::image() const
{
    // copy() gives the image its own pixels, so it can outlive this holder.
    return lumidrom::imageView(m_picture).copy();
}
