#pragma once

#include <QHash>
#include <QImage>
#include <QStyledItemDelegate>

// Draws a list box's entries as the style draws them, without the style's
// own focus frame (a faint tint that the list box's dotted rectangle
// replaces), and keeps each entry's drawing: the text of an entry is laid
// out and drawn once for each look it takes (selected or not, active window
// or not), and every later paint of the same look copies the kept picture.
// A key press in a list thus repaints its changed entries without shaping
// their texts again.
//
// Kept pictures are used only where copying gives the very pixels the style
// draws: a painter that is only moved by whole pixels, on a device of pixel
// ratio 1, over a plain background, onto a picture whose pixel format the
// kept picture takes (a window's backing store). Elsewhere (an enlarged or scaled window)
// the style draws every time.
class EntryDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit EntryDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Forgets the kept pictures; after a change of font, palette or style.
    void forget();

private:
    struct Look
    {
        QString text;
        QSize size;
        int state = 0;
        qint64 palette = 0;
        int format = 0;
        friend bool operator==(const Look &, const Look &) = default;
        friend size_t qHash(const Look &look, size_t seed = 0)
        {
            return qHashMulti(seed, look.text, look.size.width(), look.size.height(), look.state, look.palette,
                              look.format);
        }
    };

    // At most this many pictures are kept: two lists' entries in both looks
    // with room to spare; beyond it the pictures are dropped and made anew.
    static constexpr qsizetype kMostKept = 1024;

    void paintWithStyle(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    mutable QHash<Look, QImage> m_kept;
};
