#pragma once

#include <QWidget>

// Where no font is installed every text of the window is a row of boxes.
// The notice says so inside the window, drawn from text runs made when the
// program was built, which need no font: a pale box with the lines below,
// laid over the bottom of the drawing area. The lines are kFontNoticeLines,
// in the application's language.
class FontNotice : public QWidget
{
    Q_OBJECT

public:
    explicit FontNotice(QWidget *parent);

    // Whether the runs of every line were made when the program was built
    // (they are not where the build machine had no font either).
    [[nodiscard]] static bool drawable();

protected:
    void paintEvent(QPaintEvent *event) override;
};
