#include "gui/style/StandardIcons.h"

#include <QCoreApplication>
#include <QHash>

namespace {

using IconsOfStyle = QHash<const QStyle *, QHash<int, QIcon>>;

IconsOfStyle &iconsOfStyle()
{
    static IconsOfStyle icons;
    return icons;
}

} // namespace

QIcon CachedStandardIcon(const QStyle *style, QStyle::StandardPixmap kind)
{
    IconsOfStyle &icons = iconsOfStyle();
    // Gone with the application, before its pictures' resources.
    if (icons.isEmpty())
        qAddPostRoutine([] { iconsOfStyle().clear(); });
    if (!icons.contains(style))
        // Another style may later be made at the same address.
        QObject::connect(style, &QObject::destroyed, [style] { iconsOfStyle().remove(style); });
    QHash<int, QIcon> &ofStyle = icons[style];
    const auto found = ofStyle.constFind(kind);
    if (found != ofStyle.cend())
        return *found;
    return *ofStyle.insert(kind, style->standardIcon(kind));
}
