#include "ImageHolder.h"

ImageHolder::ImageHolder(const QImage &stored, QWidget *parent)
    : QWidget(parent),
      m_stored(stored),
      m_picture(stored.convertToFormat(QImage::Format_RGB32))
{
    resize(m_stored.size());
    hide();
}
