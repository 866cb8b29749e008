#pragma once

#include <QIcon>
#include <QStyle>

// The style's standard icon of that kind, made once per style: a style reads the icon's
// picture files again at every call, which a screen with such buttons paid at every opening.
QIcon CachedStandardIcon(const QStyle *style, QStyle::StandardPixmap kind);
