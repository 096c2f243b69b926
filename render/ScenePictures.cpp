#include "ScenePictures.h"

#include <QString>

#include <stdexcept>

namespace lumidrom {

namespace {

QImage loadResource(const char *path)
{
    QImage image(QString::fromLatin1(path));
    if (image.isNull())
        throw std::runtime_error(std::string("Das eingebaute Bild ") + path
                                 + " fehlt oder ist beschädigt.");
    return image;
}

} // namespace

QImage storedBulbPicture() { return loadResource(":/assets/bulb.bmp"); }
QImage storedTubePicture() { return loadResource(":/assets/tube.bmp"); }
QImage storedCloudPicture() { return loadResource(":/assets/cloud.bmp"); }
QImage applicationIconPicture() { return loadResource(":/assets/lumidrom.bmp"); }

ScenePictures builtInScenePictures()
{
    return ScenePictures{storedBulbPicture().convertToFormat(QImage::Format_RGB32),
                         storedTubePicture().convertToFormat(QImage::Format_RGB32),
                         storedCloudPicture().convertToFormat(QImage::Format_RGB32)};
}

} // namespace lumidrom
