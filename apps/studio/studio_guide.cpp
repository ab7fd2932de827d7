#include "studio_guide.h"

#include <QImage>
#include <QScrollBar>
#include <QUrl>

namespace molstruct::studio {

StudioGuide::StudioGuide(QWidget* parent) : QTextBrowser(parent) {
    setWindowFlag(Qt::Window);
    setWindowTitle(tr("molstruct studio guide"));
    setOpenExternalLinks(true);
    setSearchPaths({QStringLiteral(":/guide")});
    setSource(QUrl(QStringLiteral("qrc:/guide/studio.md")), QTextDocument::MarkdownResource);
    resize(760, 640);
}

QVariant StudioGuide::loadResource(int type, const QUrl& name) {
    const QVariant resource = QTextBrowser::loadResource(type, name);
    if (type != QTextDocument::ImageResource) {
        return resource;
    }
    QImage picture = qvariant_cast<QImage>(resource);
    if (picture.isNull()) {
        picture.loadFromData(resource.toByteArray());
    }
    if (picture.width() > kPictureWidth) {
        picture = picture.scaledToWidth(kPictureWidth, Qt::SmoothTransformation);
    }
    return picture.isNull() ? resource : QVariant(picture);
}

void StudioGuide::ShowInFront() {
    scrollToAnchor(QString());
    verticalScrollBar()->setValue(0);
    show();
    raise();
    activateWindow();
}

}  // namespace molstruct::studio
