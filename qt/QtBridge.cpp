#include "QtBridge.h"

#include "catalogue/CatalogueData.h"
#include "catalogue/SubstanceEntries.h"
#include "catalogue/WavelengthList.h"
#include "text/Messages.h"

#include <QFontDatabase>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace lumidrom {

// Qt's 32-bit images hold 0xFFRRGGBB, the desktop's pixel order.
static_assert(!kCanvasPixelOrder, "the desktop build draws in the desktop's byte order");

QImage imageView(const Picture &picture)
{
    return QImage(reinterpret_cast<const uchar *>(picture.pixels().data()), picture.width(), picture.height(),
                  static_cast<qsizetype>(picture.width()) * 4, QImage::Format_RGB32);
}

Picture pictureFromImage(const QImage &image)
{
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    Picture picture(source.width(), source.height(), 0);
    for (int y = 0; y < source.height(); ++y)
        std::memcpy(picture.row(y).data(), source.constScanLine(y), picture.row(y).size_bytes());
    return picture;
}

QString filledPlaces(const QString &pattern, const QStringList &arguments)
{
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(arguments.size()));
    for (const QString &argument : arguments)
        texts.push_back(toUtf8(argument));
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    return toQString(fillPlaces(toUtf8(pattern), views));
}

QStringList substanceEntries()
{
    QStringList entries;
    for (std::string_view text : substanceEntryTexts())
        entries.append(toQString(text));
    return entries;
}

QStringList builtInCatalogueRows()
{
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(kCatalogueRowCount));
    for (std::string_view text : catalogueRowTexts())
        rows.append(toQString(text));
    return rows;
}

QStringList listedWavelengths(const CatalogueRows &rows, const QString &entry,
                              const QString &decimalSeparator)
{
    QStringList texts;
    for (const std::string &text : listedWavelengths(rows, toUtf8(entry), toUtf8(decimalSeparator)))
        texts.append(toQString(text));
    return texts;
}

namespace {

// Similar sans-serif faces that take Verdana's place, best first.
constexpr const char *kVerdanaSubstitutes[]
    = {"DejaVu Sans", "Bitstream Vera Sans", "Liberation Sans", "Sans Serif"};

}  // namespace

QString fontFamily()
{
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        const QString verdana = QStringLiteral("Verdana");
        if (installed.contains(verdana, Qt::CaseInsensitive))
            return verdana;
        for (const char *substitute : kVerdanaSubstitutes)
            if (installed.contains(QLatin1String(substitute), Qt::CaseInsensitive))
                return QString::fromLatin1(substitute);
        return verdana;  // the font system's own replacement
    }();
    return family;
}

QFont sceneFont()
{
    QFont font(fontFamily());
    font.setPixelSize(13);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Asked of the font database alone, which fontFamily() reads anyway: loading
// a font only to test a glyph would cost the start a second font
// engine. Qt's fontconfig database lists the three generic families itself,
// installed fonts or not; any other family is an installed font.
bool sceneFontAvailable()
{
    const QStringList generic{QStringLiteral("Serif"), QStringLiteral("Sans Serif"), QStringLiteral("Monospace")};
    const QStringList installed = QFontDatabase::families(QFontDatabase::Latin);
    return std::any_of(installed.begin(), installed.end(),
                       [&](const QString &family) { return !generic.contains(family, Qt::CaseInsensitive); });
}

void installFontSubstitutes()
{
    QStringList substitutes;
    for (const char *substitute : kVerdanaSubstitutes)
        substitutes.append(QString::fromLatin1(substitute));
    QFont::insertSubstitutions(QStringLiteral("Verdana"), substitutes);
}

}  // namespace lumidrom
