#pragma once

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

// The application's style: the same base style, drawing unchanged, but a standard icon asked
// for without an option is made once. The base style reads such an icon's picture files again
// at every call, and every sub-window's title bar and system menu asks for several.
class KeptIconsStyle : public QProxyStyle
{
public:
    explicit KeptIconsStyle(const QString &baseStyleName);

    QIcon standardIcon(StandardPixmap kind, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

private:
    // Such an icon depends on the kind, the layout direction and the icon theme only.
    mutable QHash<QString, QIcon> m_icons;
};
