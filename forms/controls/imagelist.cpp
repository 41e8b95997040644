#include "forms/controls/imagelist.h"

#include "forms/errors.h"

#include <QBitmap>

namespace forms {

ImageList::ImageList(const ImageListDecl& decl, QObject* parent)
    : QObject(parent)
    , imageSize_(decl.imageSize) {
    setObjectName(decl.name);
    for (const ListImageDecl& image : decl.images) {
        QPixmap picture(image.picture);
        if (picture.size() != imageSize_)
            picture = picture.scaled(imageSize_);
        // Masking follows scaling, so the mask has the picture's final size.
        picture.setMask(picture.createMaskFromColor(toQColor(decl.maskColor), Qt::MaskInColor));
        images_.append({image.key, picture});
    }
}

QString ImageList::key(int index) const {
    // Index 1 maps to position 0; 0 and size + 1 throw.
    if (index < 1 || index > images_.size())
        throw RuntimeError(ErrorKind::InvalidArgument, QStringLiteral("下标越界"));
    return images_.at(index - 1).key;
}

QPixmap ImageList::picture(const QString& key) const {
    // The first match wins when keys repeat.
    for (const Image& image : images_)
        if (image.key == key)
            return image.picture;
    throw RuntimeError(ErrorKind::InvalidArgument, QStringLiteral("在图像列表中找不到关键字“%1”").arg(key));
}

} // namespace forms
