/*
 * A proxy style that keeps each standard icon asked for without an option after its first request,
 * keyed by kind, layout direction and icon theme.
 */
#include "gui/style/KeptIconsStyle.h"

#include <QGuiApplication>

KeptIconsStyle::KeptIconsStyle(const QString &baseStyleName) : QProxyStyle(baseStyleName) {}

QIcon KeptIconsStyle::standardIcon(StandardPixmap kind, const QStyleOption *option, const QWidget *widget) const
{
    // An option can change the picture, so these requests go to the base style each time and are
    // never kept.
    if (option)
        return QProxyStyle::standardIcon(kind, option, widget);
    const QString key = QStringLiteral("%1/%2/%3")
                            .arg(int(kind))
                            .arg(QGuiApplication::isRightToLeft() ? 1 : 0)
                            .arg(QIcon::themeName());
    const auto found = m_icons.constFind(key);
    if (found != m_icons.cend())
        return *found;
    return *m_icons.insert(key, QProxyStyle::standardIcon(kind, nullptr, widget));
}
