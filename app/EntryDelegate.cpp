/*
 * Paints list entries through a cache of pictures keyed by text, size, look bits, palette and
 * pixel format. paint() first checks that a copied picture would match direct drawing; otherwise
 * paintWithStyle() draws the entry, and the same method fills a missing picture. Font and style
 * are not in the key, so forget() has to follow a change of either.
 */
#include "EntryDelegate.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>

namespace {

// The state bits that change how an entry looks; the focus is drawn by the
// list box.
constexpr QStyle::State kLookBits = QStyle::State_Selected | QStyle::State_Enabled | QStyle::State_Active
                                    | QStyle::State_MouseOver;

// A shift by (3, 10) passes; (3.5, 10) or any scaling fails, as a copied picture would no longer
// fall on whole pixels.
bool movedByWholePixels(const QTransform &transform)
{
    return transform.type() <= QTransform::TxTranslate && std::floor(transform.dx()) == transform.dx()
           && std::floor(transform.dy()) == transform.dy();
}

}  // namespace

EntryDelegate::EntryDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void EntryDelegate::forget()
{
    m_kept.clear();
}

void EntryDelegate::paintWithStyle(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    QStyleOptionViewItem entry(option);
    entry.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, entry, index);
}

void EntryDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // What the painter really draws on: for a widget, its window's picture.
    const QPaintDevice *surface = painter->paintEngine() ? painter->paintEngine()->paintDevice() : nullptr;
    const QBrush base = option.palette.brush(QPalette::Base);
    // The order matters: the casts to QImage hold only once devType() has said Image. Entries with
    // a decoration are drawn directly, since Look does not record it.
    if (!surface || surface->devType() != QInternal::Image || surface->devicePixelRatioF() != 1.0
        || !painter->device() || painter->device()->devicePixelRatioF() != 1.0
        || static_cast<const QImage *>(surface)->depth() != 32 || !movedByWholePixels(painter->deviceTransform())
        || base.style() != Qt::SolidPattern || !base.isOpaque()
        || option.rect.isEmpty() || index.data(Qt::DecorationRole).isValid()) {
        paintWithStyle(painter, option, index);
        return;
    }
    const Look look{index.data(Qt::DisplayRole).toString(), option.rect.size(),
                    static_cast<int>(option.state & kLookBits), option.palette.cacheKey(),
                    static_cast<const QImage *>(surface)->format()};
    auto kept = m_kept.constFind(look);
    if (kept == m_kept.constEnd()) {
        // The entry drawn as the style draws it, over the list's background.
        QImage picture(option.rect.size(), static_cast<QImage::Format>(look.format));
        picture.fill(base.color());
        {
            // The inner block ends the painter before the finished picture goes into the hash.
            QPainter onPicture(&picture);
            onPicture.setFont(painter->font());
            QStyleOptionViewItem moved(option);
            // An entry at (0, 40) is drawn at (0, 0) here and copied to (0, 40) below.
            moved.rect.moveTo(0, 0);
            paintWithStyle(&onPicture, moved, index);
        }
        // Emptied before the insert, so that the new picture and its iterator survive.
        if (m_kept.size() >= kMostKept)
            m_kept.clear();
        kept = m_kept.insert(look, picture);
    }
    painter->drawImage(option.rect.topLeft(), *kept);
}
