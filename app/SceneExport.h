#pragma once

#include "render/SpectrumKind.h"
#include "text/Language.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>

class QPrinter;
class QWidget;

// What the window does with its scene besides showing it: saves it as the
// PNG file lumidrom-render writes for the same kind and entry (Ctrl+S),
// puts it on the clipboard (Ctrl+C) and prints it on one page (Ctrl+P).
// Every failure is told in a message; a file is written completely or not
// at all. The dialogs are seams: tests put their own answers in.
class SceneExport : public QObject
{
    Q_OBJECT

public:
    // The scene as the window shows it.
    struct Scene
    {
        lumidrom::SpectrumKind kind = lumidrom::SpectrumKind::Kontinuum;
        std::size_t substance = 0;  // its place in lumidrom::substances()
        lumidrom::Language language = lumidrom::Language::German;
        QString kindName;           // as the kind selector writes it
        QString substanceName;      // as the substance list writes it
        QImage picture;             // the drawing area
        QString wavelengthCaption;  // the wavelength list's caption
        QStringList wavelengths;    // the wavelength list's texts
    };

    // Asks for the file to save to: returns it, or nothing when the user
    // cancels. Given the dialog's title and the proposed path.
    using FileChooser = std::function<QString(QWidget *parent, const QString &title, const QString &proposed)>;
    // Lets the user set up the printer; false when the user cancels.
    using PrinterChooser = std::function<bool(QWidget *parent, QPrinter &printer)>;
    // Tells the user that something failed.
    using Messenger = std::function<void(QWidget *parent, const QString &message)>;

    explicit SceneExport(QWidget *window);

    void setFileChooser(FileChooser chooser);
    void setPrinterChooser(PrinterChooser chooser);
    void setMessenger(Messenger messenger);

    // The file name proposed for the scene, in the user's pictures folder:
    // ".../emission-natrium.png".
    [[nodiscard]] static QString proposedPath(const Scene &scene);

    // Each returns whether it did its work (false after a cancel or a failure).
    bool save(const Scene &scene);
    bool copy(const Scene &scene);
    bool print(const Scene &scene);

private:
    void fail(const QString &message);

    QWidget *m_window;
    FileChooser m_chooseFile;
    PrinterChooser m_choosePrinter;
    Messenger m_tell;
};
