#pragma once
// An image list: keyed pictures of one size from the program's assets (Qt resource paths), in
// declared order. Pixels of the mask colour are transparent. Not shown itself; a toolbar draws
// its buttons from it. A key that is not in the list is an invalid-argument run-time error.

#include "forms/units.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QSize>

namespace forms {

struct ListImageDecl {
    QString key{};
    QString picture{};
};

struct ImageListDecl {
    QString name{};
    QSize imageSize{16, 16};
    Colour maskColor = 0x00C0C0C0;
    QList<ListImageDecl> images{};
};

class ImageList : public QObject {
    Q_OBJECT
public:
    ImageList(const ImageListDecl& decl, QObject* parent);

    int count() const { return int(images_.size()); }
    QSize imageSize() const { return imageSize_; }
    // 1-based, in declared order.
    QString key(int index) const;
    QPixmap picture(const QString& key) const;
    QIcon icon(const QString& key) const { return QIcon(picture(key)); }

private:
    struct Image {
        QString key;
        QPixmap picture;
    };
    QSize imageSize_;
    QList<Image> images_;
};

} // namespace forms
